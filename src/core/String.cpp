#include "core/String.h"
