#include "client/Client.h"
#include <algorithm>
#include <cstdio>
#include <exception>
#include <sstream>
#include <string>
#include <vector>
#include "client/FileReplace.h"
#include "client/RequestBroker.h"
#include "client/http/Http.h"
#include "core/Platform.h"

namespace
{
	constexpr char PreferencesFile[] = "velmo.pref";
	// Settings and a console history take kilobytes; this leaves them room to spare.
	constexpr Platform::FileLimit PreferencesLimit{ std::size_t(16) << 20, "a preferences file" };
	// Makes the broker if nothing has yet, so that shutdown finds it.
	void StopBrokerWorker()
	{
		RequestBroker::Ref().StopWorker();
	}

	void (*brokerStopHook)() = nullptr;

	std::pair<ByteString, ByteString> SplitAtFirstDot(const ByteString &path, std::size_t dot)
	{
		return { path.substr(0, dot), path.substr(dot + 1) };
	}

	// Over a copy of the list, so that a listener may attach or detach listeners from inside
	// its notification: each one attached when the broadcast starts hears it once, unless it
	// was detached before its turn (which it may have been on its way to destruction).
	template <class Notify>
	void NotifyEach(const std::vector<ClientListener *> &listeners, Notify notify)
	{
		const std::vector<ClientListener *> attached = listeners;
		for (ClientListener *listener : attached)
			if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end())
				notify(listener);
	}
}

Client &Client::Instance()
{
	static Client client;
	return client;
}

Client::Client() : messageOfTheDay("Fetching the message of the day...")
{
	std::vector<char> bytes;
	ByteString error;
	const Platform::FileRead read = Platform::ReadFile(PreferencesFile, bytes, error, PreferencesLimit);
	if (read == Platform::FileRead::Missing || read == Platform::FileRead::Failed)
	{
		if (read == Platform::FileRead::Failed)
			std::fprintf(stderr, "Could not read the preferences: %s\n", error.c_str());
		startedWithoutPrefs = true;
		return;
	}
	// Something that is there but no file, or no file of settings, leaves the defaults
	// like a broken file; it is not a first start.
	startedWithoutPrefs = false;
	if (read == Platform::FileRead::NotRegular || read == Platform::FileRead::TooLarge)
	{
		std::fprintf(stderr, "Could not read the preferences: %s\n", error.c_str());
		return;
	}
	try
	{
		// Parsed apart, so that a file broken half-way leaves no half-read settings behind.
		Json::Value parsed;
		std::istringstream file(std::string(bytes.begin(), bytes.end()));
		file >> parsed;
		preferences = std::move(parsed);
		// Read through a const view so that looking at "User" adds nothing to the document.
		const Json::Value &document = preferences;
		const Json::Value &user = document["User"];
		int userId = user["ID"].asInt();
		ByteString username = user["Username"].asString();
		ByteString sessionId = user["SessionID"].asString();
		ByteString sessionKey = user["SessionKey"].asString();
		ByteString elevation = user["Elevation"].asString();
		currentUser.userId = userId;
		currentUser.username = username;
		currentUser.sessionId = sessionId;
		currentUser.sessionKey = sessionKey;
		currentUser.elevation = ElevationFromWord(elevation);
	}
	catch (const std::exception &)
	{
		// A malformed file or a "User" block of the wrong shape: stay signed out.
	}
}

void Client::SetBrokerStopHook(void (*stopWorker)())
{
	brokerStopHook = stopWorker;
}

Client::~Client()
{
	DropStartupRequests();
}

void Client::Close()
{
	(brokerStopHook ? brokerStopHook : StopBrokerWorker)();
	DropStartupRequests();
	Http::Teardown();
	SavePreferences();
}

void Client::BeginClose()
{
	SavePreferences();
	Http::EndAllRequests();
}

void Client::ChangeProxy(const ByteString &proxy)
{
	Http::Teardown();
	Http::Setup(proxy.empty() ? nullptr : proxy.c_str());
}

Json::Value Client::LookUpPref(const Json::Value &node, const ByteString &path, const Json::Value &defaultValue)
{
	try
	{
		auto dot = path.find('.');
		if (dot == ByteString::npos)
			return node.isObject() && node.isMember(path) ? node[path] : defaultValue;
		auto [head, tail] = SplitAtFirstDot(path, dot);
		return LookUpPref(node[head], tail, defaultValue);
	}
	catch (const std::exception &)
	{
		return defaultValue;
	}
}

Json::Value Client::InsertPref(Json::Value node, const ByteString &path, const Json::Value &value)
{
	auto dot = path.find('.');
	if (dot == ByteString::npos)
	{
		node[path] = value;
		return node;
	}
	auto [head, tail] = SplitAtFirstDot(path, dot);
	Json::Value child = InsertPref(LookUpPref(node, head, Json::Value()), tail, value);
	node[head] = child;
	return node;
}

ByteString Client::ReadByteStringPref(const ByteString &path, const ByteString &defaultValue) const
{
	std::lock_guard<std::mutex> guard(preferencesLock);
	try
	{
		return LookUpPref(preferences, path, Json::Value(defaultValue)).asString();
	}
	catch (const std::exception &)
	{
		return defaultValue;
	}
}

String Client::ReadStringPref(const ByteString &path, const String &defaultValue) const
{
	std::lock_guard<std::mutex> guard(preferencesLock);
	try
	{
		return ByteString(LookUpPref(preferences, path, Json::Value(defaultValue.EncodeUtf8())).asString()).DecodeUtf8(false);
	}
	catch (const std::exception &)
	{
		return defaultValue;
	}
}

double Client::ReadNumberPref(const ByteString &path, double defaultValue) const
{
	std::lock_guard<std::mutex> guard(preferencesLock);
	try
	{
		return LookUpPref(preferences, path, Json::Value(defaultValue)).asDouble();
	}
	catch (const std::exception &)
	{
		return defaultValue;
	}
}

int Client::ReadIntegerPref(const ByteString &path, int defaultValue) const
{
	std::lock_guard<std::mutex> guard(preferencesLock);
	try
	{
		return LookUpPref(preferences, path, Json::Value(defaultValue)).asInt();
	}
	catch (const std::exception &)
	{
		return defaultValue;
	}
}

unsigned int Client::ReadUnsignedPref(const ByteString &path, unsigned int defaultValue) const
{
	std::lock_guard<std::mutex> guard(preferencesLock);
	try
	{
		return LookUpPref(preferences, path, Json::Value(defaultValue)).asUInt();
	}
	catch (const std::exception &)
	{
		return defaultValue;
	}
}

bool Client::ReadBoolPref(const ByteString &path, bool defaultValue) const
{
	std::lock_guard<std::mutex> guard(preferencesLock);
	try
	{
		return LookUpPref(preferences, path, Json::Value(defaultValue)).asBool();
	}
	catch (const std::exception &)
	{
		return defaultValue;
	}
}

// A list is taken whole or not at all.
template<class Item, class Convert>
std::vector<Item> Client::ReadListPref(const ByteString &path, Convert convert) const
{
	std::lock_guard<std::mutex> guard(preferencesLock);
	try
	{
		Json::Value list = LookUpPref(preferences, path, Json::Value());
		std::vector<Item> items;
		for (Json::ArrayIndex i = 0; i < list.size(); i++)
			items.push_back(convert(list[i]));
		return items;
	}
	catch (const std::exception &)
	{
		return {};
	}
}

std::vector<ByteString> Client::ReadByteStringListPref(const ByteString &path) const
{
	return ReadListPref<ByteString>(path, [](const Json::Value &item) { return ByteString(item.asString()); });
}

std::vector<String> Client::ReadStringListPref(const ByteString &path) const
{
	return ReadListPref<String>(path, [](const Json::Value &item) { return ByteString(item.asString()).DecodeUtf8(false); });
}

std::vector<double> Client::ReadNumberListPref(const ByteString &path) const
{
	return ReadListPref<double>(path, [](const Json::Value &item) { return item.asDouble(); });
}

std::vector<int> Client::ReadIntegerListPref(const ByteString &path) const
{
	return ReadListPref<int>(path, [](const Json::Value &item) { return item.asInt(); });
}

std::vector<unsigned int> Client::ReadUnsignedListPref(const ByteString &path) const
{
	return ReadListPref<unsigned int>(path, [](const Json::Value &item) { return item.asUInt(); });
}

std::vector<bool> Client::ReadBoolListPref(const ByteString &path) const
{
	return ReadListPref<bool>(path, [](const Json::Value &item) { return item.asBool(); });
}

void Client::StorePref(const ByteString &path, const Json::Value &value)
{
	// Every step that can refuse (a value along the path that is not an object)
	// runs before the document is touched, so a refused store changes nothing.
	std::lock_guard<std::mutex> guard(preferencesLock);
	try
	{
		auto dot = path.find('.');
		if (dot == ByteString::npos)
		{
			preferences[path] = value;
			return;
		}
		auto [head, tail] = SplitAtFirstDot(path, dot);
		Json::Value child = InsertPref(LookUpPref(preferences, head, Json::Value()), tail, value);
		preferences[head] = child;
	}
	catch (const std::exception &)
	{
	}
}

void Client::StoreStringPref(const ByteString &path, const String &value)
{
	try
	{
		StorePref(path, Json::Value(value.EncodeUtf8()));
	}
	catch (const ConversionError &)
	{
	}
}

void Client::StoreListPref(const ByteString &path, const std::vector<Json::Value> &values)
{
	Json::Value list;
	for (auto &value : values)
		list.append(value);
	StorePref(path, list);
}

bool Client::SavePreferences()
{
	// The "User" block has nowhere to go in a document that is not an object; the
	// file is then left as it is rather than losing what it holds.
	std::lock_guard<std::mutex> guard(preferencesLock);
	if (!preferences.isNull() && !preferences.isObject())
	{
		std::fprintf(stderr, "Could not save %s: its top level is not a JSON object\n", PreferencesFile);
		return false;
	}
	UserSession user = CurrentUser();
	if (user.userId)
	{
		Json::Value block(Json::objectValue);
		block["ID"] = user.userId;
		block["SessionID"] = user.sessionId;
		block["SessionKey"] = user.sessionKey;
		block["Username"] = user.username;
		block["Elevation"] = ElevationWord(user.elevation);
		preferences["User"] = block;
	}
	else
		preferences["User"] = Json::Value();

	Json::StreamWriterBuilder writer;
	std::string text = Json::writeString(writer, preferences);
	ByteString error;
	// The file holds the session key: owner-only, whatever the old file's mode was.
	if (!ReplaceFile(PreferencesFile, text.data(), text.size(), 0600, error))
	{
		std::fprintf(stderr, "Could not save %s: %s\n", PreferencesFile, error.c_str());
		return false;
	}
	return true;
}

void Client::SetCurrentUser(const UserSession &session)
{
	{
		std::lock_guard<std::mutex> lock(currentUserLock);
		currentUser = session;
	}
	BroadcastSessionChanged();
}

UserSession Client::CurrentUser() const
{
	std::lock_guard<std::mutex> lock(currentUserLock);
	return currentUser;
}

bool Client::StartedWithoutPrefs() const
{
	return startedWithoutPrefs;
}

void Client::SetMessageOfTheDay(const String &message)
{
	messageOfTheDay = message;
	BroadcastStartupMessage();
}

String Client::CurrentMessageOfTheDay() const
{
	return messageOfTheDay;
}

void Client::PushNotification(std::pair<String, ByteString> notification)
{
	notifications.push_back(notification);
	BroadcastNotification(std::move(notification));
}

std::vector<std::pair<String, ByteString>> Client::Notifications() const
{
	return notifications;
}

AvailableUpdate Client::PendingUpdate() const
{
	return pendingUpdate;
}

void Client::AttachListener(ClientListener *listener)
{
	listeners.push_back(listener);
}

void Client::DetachListener(ClientListener *listener)
{
	auto found = std::find(listeners.begin(), listeners.end(), listener);
	if (found != listeners.end())
		listeners.erase(found);
}

void Client::BroadcastUpdateAvailable()
{
	NotifyEach(listeners, [this](ClientListener *listener) { listener->NotifyUpdateAvailable(this); });
}

void Client::BroadcastSessionChanged()
{
	NotifyEach(listeners, [this](ClientListener *listener) { listener->NotifySessionChanged(this); });
}

void Client::BroadcastStartupMessage()
{
	NotifyEach(listeners, [this](ClientListener *listener) { listener->NotifyStartupMessage(this); });
}

void Client::BroadcastNotification(std::pair<String, ByteString> notification)
{
	NotifyEach(listeners, [&](ClientListener *listener) { listener->NotifyNewNotification(this, notification); });
}
