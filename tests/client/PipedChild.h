#pragma once
// A child process with its standard input and output on pipes to the test, for the
// scripted servers; the servers end when their standard input closes.
#include <csignal>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

struct PipedChild
{
	pid_t pid = -1;
	int input = -1;  // the child's standard input
	int output = -1; // the child's standard output

	explicit PipedChild(std::vector<std::string> words)
	{
		int toChild[2], fromChild[2];
		if (pipe(toChild) || pipe(fromChild))
			throw std::runtime_error("pipe failed");
		posix_spawn_file_actions_t actions;
		posix_spawn_file_actions_init(&actions);
		posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
		posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
		posix_spawn_file_actions_addclose(&actions, toChild[1]);
		posix_spawn_file_actions_addclose(&actions, fromChild[0]);
		std::vector<char *> argv;
		for (auto &word : words)
			argv.push_back(word.data());
		argv.push_back(nullptr);
		int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
		posix_spawn_file_actions_destroy(&actions);
		close(toChild[0]);
		close(fromChild[1]);
		if (failed)
			throw std::runtime_error("could not start " + words[0]);
		input = toChild[1];
		output = fromChild[0];
	}

	// Closes what is still open of the pipes, stops the child and waits for it.
	void Stop()
	{
		if (input >= 0)
			close(input);
		if (output >= 0)
			close(output);
		input = output = -1;
		kill(pid, SIGTERM);
		waitpid(pid, nullptr, 0);
	}
};
