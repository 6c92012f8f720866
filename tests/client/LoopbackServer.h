#pragma once
// Starts tests/client/loopback_server.py on a free port of 127.0.0.1 and stops it again.
#include <csignal>
#include <cstdio>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

class LoopbackServer
{
public:
	LoopbackServer()
	{
		int toServer[2], fromServer[2];
		if (pipe(toServer) || pipe(fromServer))
			throw std::runtime_error("pipe failed");
		posix_spawn_file_actions_t actions;
		posix_spawn_file_actions_init(&actions);
		posix_spawn_file_actions_adddup2(&actions, toServer[0], 0);
		posix_spawn_file_actions_adddup2(&actions, fromServer[1], 1);
		posix_spawn_file_actions_addclose(&actions, toServer[1]);
		posix_spawn_file_actions_addclose(&actions, fromServer[0]);
		std::string script = VELMORA_SOURCE_DIR "/tests/client/loopback_server.py";
		char *argv[] = { const_cast<char *>("/usr/bin/python3"), script.data(), nullptr };
		if (posix_spawn(&pid, "/usr/bin/python3", &actions, nullptr, argv, environ))
			throw std::runtime_error("could not start the loopback server");
		posix_spawn_file_actions_destroy(&actions);
		close(toServer[0]);
		close(fromServer[1]);
		input = toServer[1];
		FILE *output = fdopen(fromServer[0], "r");
		if (!output || std::fscanf(output, "%d", &port) != 1)
			throw std::runtime_error("the loopback server did not report its port");
		std::fclose(output);
	}

	~LoopbackServer()
	{
		close(input); // the server ends when its standard input closes
		kill(pid, SIGTERM);
		waitpid(pid, nullptr, 0);
	}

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
	pid_t pid = -1;
	int input = -1;
};
