#pragma once
// Where the online service lives. The built-in values are set when the program is
// built; the client keeps a copy that can be changed while it runs.
#include "core/String.h"

struct ServiceHosts
{
	ByteString api;           // the web API
	ByteString staticContent; // save data, thumbnails and avatars
	ByteString update;        // update files
	// The service's own account, whose comments are shown in light blue.
	ByteString specialAccount;
	// The web site (its registration page, for one), reached over https.
	ByteString website;

	static ServiceHosts Defaults();
};
