#pragma once
// Starts tests/client/fake_service.py on a free port of 127.0.0.1, talks to it over
// its standard input and output, and stops it again. Requests reach it through the
// HTTP client's proxy (so the hosts keep their names) or at 127.0.0.1 directly.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <json/json.h>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>
#include "client/PipedChild.h"
#include "client/http/Http.h"

class FakeService
{
public:
	// The host names the service answers as the API, static-content and update servers.
	FakeService(const std::string &api, const std::string &staticContent, const std::string &update) :
		child({ "/usr/bin/python3", VELMORA_SOURCE_DIR "/tests/client/fake_service.py", "--api", api, "--static",
			staticContent, "--update", update })
	{
		input = fdopen(child.input, "w");
		output = fdopen(child.output, "r");
		child.input = child.output = -1;
		if (!input || !output || (port = std::atoi(ReadLine().c_str())) <= 0)
			throw std::runtime_error("the fake service did not report its port");
	}

	~FakeService()
	{
		std::fclose(input); // the service ends when its standard input closes
		std::fclose(output);
		child.Stop();
	}

	// One fake for a whole test program, reached through the HTTP client's proxy: a
	// proxy, once set, stays for the process, and so does the fake behind it. A suite
	// that starts after another (or the same suite run again) takes the running fake
	// over; the test program's end stops it.
	static FakeService *StartBehindProxy(const std::string &api, const std::string &staticContent,
		const std::string &update)
	{
		static std::unique_ptr<FakeService> kept;
		static std::string keptHosts;
		const std::string hosts = api + " " + staticContent + " " + update;
		if (!kept)
		{
			kept = std::make_unique<FakeService>(api, staticContent, update);
			keptHosts = hosts;
		}
		else if (hosts != keptHosts)
			throw std::logic_error("the proxy's fake already answers as " + keptHosts + ", not " + hosts);
		Http::Setup(kept->HostAndPort().c_str());
		return kept.get();
	}

	// The suite lets go of the fake. The HTTP client stays set up: its downloads, once
	// torn down, stay stopped for the process, and a later suite still needs them.
	static void StopBehindProxy(FakeService *&fake) { fake = nullptr; }

	FakeService(const FakeService &) = delete;
	FakeService &operator=(const FakeService &) = delete;

	std::string HostAndPort() const { return "127.0.0.1:" + std::to_string(port); }

	// One command (an object with "command" and its arguments); the service's answer.
	Json::Value Command(const Json::Value &order)
	{
		Json::StreamWriterBuilder writer;
		writer["indentation"] = "";
		std::string line = Json::writeString(writer, order) + "\n";
		std::fputs(line.c_str(), input);
		std::fflush(input);
		Json::Value answer;
		std::istringstream(ReadLine()) >> answer;
		return answer;
	}

	Json::Value Command(const char *name)
	{
		Json::Value order;
		order["command"] = name;
		return Command(order);
	}

	void Reset() { Command("reset"); }
	Json::Value Requests() { return Command("log")["requests"]; }
	// Those of one path, in order.
	std::vector<Json::Value> RequestsOf(const std::string &path)
	{
		std::vector<Json::Value> found;
		for (const Json::Value &request : Requests())
			if (request["path"].asString() == path)
				found.push_back(request);
		return found;
	}
	Json::Value Saves() { return Command("world")["saves"]; }

	// An account; signedIn also opens its session, as if it had signed in before.
	void AddAccount(const std::string &username, const std::string &password, int id, const std::string &session,
		const std::string &key, const std::string &elevation = "None", bool signedIn = false,
		const Json::Value &notifications = Json::Value(Json::arrayValue))
	{
		Json::Value order;
		order["command"] = "account";
		order["username"] = username;
		order["password"] = password;
		order["id"] = id;
		order["session"] = session;
		order["key"] = key;
		order["elevation"] = elevation;
		order["signed_in"] = signedIn;
		order["notifications"] = notifications;
		Command(order);
	}

	// A save's record as the service keeps it, with its data when given.
	void AddSave(const Json::Value &info, const std::vector<char> &data = {})
	{
		Json::Value order;
		order["command"] = "save";
		order["info"] = info;
		if (!data.empty())
			order["data"] = Base64(data);
		Command(order);
	}

	// A save's comments, newest first, as the service keeps them.
	void SetComments(int id, const Json::Value &comments)
	{
		Json::Value order;
		order["command"] = "comments";
		order["id"] = id;
		order["comments"] = comments;
		Command(order);
	}

	// How the service answers one path (on one role, or "*" for all): mode "status"
	// (with "status" and "body"), "redirect", "body", "slow", "cut", "hold" (until
	// Release), "oversized", "unsized", or one of the replies that never end: "trickle",
	// "endless-headers", "endless-continue" (fake_service.md).
	void Behave(const std::string &path, const std::string &mode, const Json::Value &extra = Json::Value(Json::objectValue))
	{
		Json::Value order = extra;
		order["command"] = "behave";
		order["path"] = path;
		order["mode"] = mode;
		Command(order);
	}

	// Lets the replies held for the path go: a request that was still running ends.
	void Release(const std::string &path)
	{
		Json::Value order;
		order["command"] = "release";
		order["path"] = path;
		Command(order);
	}

	static std::string Base64(const std::vector<char> &data)
	{
		static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
		std::string out;
		for (std::size_t i = 0; i < data.size(); i += 3)
		{
			unsigned value = (unsigned char)data[i] << 16;
			if (i + 1 < data.size())
				value |= (unsigned char)data[i + 1] << 8;
			if (i + 2 < data.size())
				value |= (unsigned char)data[i + 2];
			out += digits[value >> 18];
			out += digits[(value >> 12) & 63];
			out += i + 1 < data.size() ? digits[(value >> 6) & 63] : '=';
			out += i + 2 < data.size() ? digits[value & 63] : '=';
		}
		return out;
	}

	static std::string FromBase64(const std::string &text)
	{
		std::string out;
		unsigned value = 0;
		int bits = 0;
		for (char c : text)
		{
			const char *digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
			const char *at = c ? std::strchr(digits, c) : nullptr;
			if (!at)
				continue;
			value = (value << 6) | unsigned(at - digits);
			bits += 6;
			if (bits >= 8)
			{
				bits -= 8;
				out += char((value >> bits) & 0xFF);
			}
		}
		return out;
	}

	int port = 0;

private:
	std::string ReadLine()
	{
		std::string line;
		for (int c; (c = std::fgetc(output)) != EOF && c != '\n';)
			line += char(c);
		return line;
	}

	PipedChild child;
	FILE *input = nullptr;
	FILE *output = nullptr;
};
