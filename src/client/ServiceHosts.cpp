/*
 * Fills the host record from build-time macros, in field order.
 */
#include "client/ServiceHosts.h"

ServiceHosts ServiceHosts::Defaults()
{
	return { VELMORA_API_HOST, VELMORA_STATIC_HOST, VELMORA_UPDATE_HOST, VELMORA_SPECIAL_ACCOUNT, VELMORA_WEBSITE_HOST };
}
