#pragma once
// Starts tests/client/loopback_server.py on a free port of 127.0.0.1 and stops it again.
#include <cstdio>
#include <stdexcept>
#include <string>
#include "client/PipedChild.h"

class LoopbackServer
{
public:
	LoopbackServer() : child({ "/usr/bin/python3", VELMORA_SOURCE_DIR "/tests/client/loopback_server.py" })
	{
		FILE *output = fdopen(child.output, "r");
		child.output = -1;
		if (!output || std::fscanf(output, "%d", &port) != 1)
			throw std::runtime_error("the loopback server did not report its port");
		std::fclose(output);
	}

	~LoopbackServer() { child.Stop(); }

	// "http://127.0.0.1:<port>" followed by the path.
	std::string Url(const std::string &path) const
	{
		return "http://" + HostAndPort() + path;
	}

	std::string HostAndPort() const
	{
		return "127.0.0.1:" + std::to_string(port);
	}

	int port = 0;

private:
	PipedChild child;
};
