#include "screens/update/Updater.h"

namespace Updater
{
int CompletePending()
{
	return 0;
}
}
