#pragma once
// The one object through which the program keeps its settings ("velmo.pref") and
// reaches the online service.
#include <json/json.h>
#include <list>
#include <mutex>
#include <utility>
#include <vector>
#include "client/AvailableUpdate.h"
#include "client/ClientListener.h"
#include "client/UserSession.h"
#include "core/String.h"

struct HttpConnection;

class Client
{
public:
	static constexpr int ImageConnectionSlots = 5;

	static Client &Instance();

	// Reads "velmo.pref" from the working directory.
	Client();
	~Client() = default;
	Client(const Client &) = delete;
	Client &operator=(const Client &) = delete;

	void Close();
	void ChangeProxy(const ByteString &proxy);
	// The request broker (built later) registers its StopWorker here; Close runs it first.
	static void SetBrokerStopHook(void (*stopWorker)());

	ByteString ReadByteStringPref(const ByteString &path, const ByteString &defaultValue) const;
	String ReadStringPref(const ByteString &path, const String &defaultValue) const;
	double ReadNumberPref(const ByteString &path, double defaultValue) const;
	int ReadIntegerPref(const ByteString &path, int defaultValue) const;
	unsigned int ReadUnsignedPref(const ByteString &path, unsigned int defaultValue) const;
	bool ReadBoolPref(const ByteString &path, bool defaultValue) const;
	std::vector<ByteString> ReadByteStringListPref(const ByteString &path) const;
	std::vector<String> ReadStringListPref(const ByteString &path) const;
	std::vector<double> ReadNumberListPref(const ByteString &path) const;
	std::vector<int> ReadIntegerListPref(const ByteString &path) const;
	std::vector<unsigned int> ReadUnsignedListPref(const ByteString &path) const;
	std::vector<bool> ReadBoolListPref(const ByteString &path) const;

	void StorePref(const ByteString &path, const Json::Value &value);
	void StoreStringPref(const ByteString &path, const String &value);
	void StoreListPref(const ByteString &path, const std::vector<Json::Value> &values);
	// Writes the whole document through a temporary file renamed over "velmo.pref",
	// so a failed write leaves the old file as it was. False (with one line on
	// standard error) when the file could not be written.
	bool SavePreferences();

	static Json::Value LookUpPref(const Json::Value &node, const ByteString &path, const Json::Value &defaultValue);
	static Json::Value InsertPref(Json::Value node, const ByteString &path, const Json::Value &value);

	void SetCurrentUser(const UserSession &session);
	UserSession CurrentUser() const;

	// The authorship record of the work on the game screen: replaced as a whole when a
	// save is loaded, emptied when the simulation is cleared, never stored in the
	// preferences.
	void SetAuthorship(const Json::Value &record);
	Json::Value Authorship() const;
	void ClearAuthorship();
	bool StartedWithoutPrefs() const;

	void SetMessageOfTheDay(const String &message);
	String CurrentMessageOfTheDay() const;
	void PushNotification(std::pair<String, ByteString> notification);
	std::vector<std::pair<String, ByteString>> Notifications() const;
	AvailableUpdate PendingUpdate() const;

	void AttachListener(ClientListener *listener);
	void DetachListener(ClientListener *listener);
	void BroadcastUpdateAvailable();
	void BroadcastSessionChanged();
	void BroadcastStartupMessage();
	void BroadcastNotification(std::pair<String, ByteString> notification);

	void CloseImageConnections();

	// Sets up HTTP with the proxy (empty: none). The stamp index and the start-up
	// check with the service come with the stamp store and the web API.
	void StartServices(const ByteString &proxy);
	// Called once a second by the main loop, on the main thread. Nothing hands finished
	// work back yet: the request broker and the start-up check come later.
	void Poll();

	// Small file helpers; names are relative to the working directory.
	// 0, or -1 when the folder could not be made (also when it exists); mode 0755.
	static int CreateFolder(const ByteString &path);
	// True when the file can be opened for reading.
	static bool PathExists(const ByteString &path);
	// The whole file; empty when it cannot be opened.
	static std::vector<char> ReadFileBytes(const ByteString &path);
	// Replaces the file through a temporary file in the same folder, so a failed write
	// keeps the old content; new files get the process's ordinary mode (0666 less the
	// umask). 0 on success, 1 on failure (with one line on standard error).
	static int WriteBytesToFile(const std::vector<char> &data, const ByteString &path);
	// Paths (directory, "/", name) of the entries longer than 4 characters that end in
	// the extension and whose lower-cased path holds the lower-cased search text, in
	// the directory's own order; empty when the directory cannot be opened.
	static std::vector<ByteString> FindFiles(const ByteString &directory, const ByteString &search,
		const ByteString &extension);
	// The same with the first matching extension of the list deciding, and the search
	// text compared as given; with no extensions every entry is a candidate and the
	// search runs on the path as it is.
	static std::vector<ByteString> FindFilesWithExtensions(const ByteString &directory, const ByteString &search,
		const std::vector<ByteString> &extensions);

private:
	template<class Item, class Convert>
	std::vector<Item> ReadListPref(const ByteString &path, Convert convert) const;

	String messageOfTheDay;
	std::vector<std::pair<String, ByteString>> notifications;

	// The start-up check with the service (Client::StartServices and Client::Poll)
	// is built later; these are the connections and flags it will own.
	HttpConnection *startupApiRequest = nullptr;
	HttpConnection *startupUpdateRequest = nullptr;
	bool startupRequestsStarted = false;
	bool updateAvailable = false;

	AvailableUpdate pendingUpdate;

	// Written by the web API calls (built later) on whichever thread made them.
	String lastError;
	mutable std::mutex lastErrorLock;

	bool startedWithoutPrefs = false;

	// Kept by the stamp store (built later).
	std::list<ByteString> stampIndex;
	int lastStampTime = 0;
	int lastStampCounter = 0;

	// Worker threads copy the session while the main thread may replace it; the
	// lock keeps a copy from mixing two sessions.
	UserSession currentUser;
	mutable std::mutex currentUserLock;

	// Nothing places connections here yet; Close and the save browser empty the pool.
	HttpConnection *imageConnections[ImageConnectionSlots] = {};
	int imageConnectionTimes[ImageConnectionSlots] = {};
	int imageConnectionUses[ImageConnectionSlots] = {};
	ByteString imageConnectionHosts[ImageConnectionSlots];

	Json::Value preferences;
	// The client is shared by every thread; the record keeps a lock of its own.
	Json::Value authorship;
	mutable std::mutex authorshipLock;
	std::vector<ClientListener *> listeners;
};
