#pragma once
// The update announced by the service's start-up reply.
#include "core/String.h"

struct AvailableUpdate
{
	ByteString file; // path of the update file on the update server
	String changelog;
	int major = 0;
	int minor = 0;
	int build = 0;
	int snapshot = 0; // 0 for stable and beta updates
	int channel = 0;  // 0 stable, 1 beta, 2 snapshot
};
