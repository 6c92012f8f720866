#pragma once
// The one object through which the program keeps its settings ("velmo.pref") and
// reaches the online service.
#include <ctime>
#include <functional>
#include <json/json.h>
#include <list>
#include <mutex>
#include <utility>
#include <vector>
#include "client/AvailableUpdate.h"
#include "client/ClientListener.h"
#include "client/ServiceHosts.h"
#include "client/UserSession.h"
#include "core/Platform.h"
#include "core/String.h"

struct HttpConnection;
struct UserInfo;
class APIRequest;
class WebRequest;
class GameSave;
class OnlineSave;
class SaveFile;

class Client
{
public:
	static Client &Instance();

	// Reads "velmo.pref" from the working directory.
	Client();
	// Drops a start-up check still waiting for its replies.
	~Client();
	Client(const Client &) = delete;
	Client &operator=(const Client &) = delete;

	// At exit, before the screens close: writes the preferences, then ends every request
	// under way and refuses new ones (Http::EndAllRequests), so that no worker of a screen
	// keeps the exit waiting on a server. Close still follows.
	void BeginClose();
	void Close();
	void ChangeProxy(const ByteString &proxy);
	// What Close runs first: the request broker's StopWorker unless a test sets its own
	// (null restores it).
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
	// Links the work in progress into a new record (a stamp, a local save, a copy, an
	// upload): as a link when another user made it, else by passing its links on.
	void CopyAuthorshipInto(Json::Value &record) const;
	// Merges the record of a pasted save into the work in progress.
	void MergePastedAuthorship(const Json::Value &pasted);
	// Appends the records of the list to the work's links, each once, stopping at the
	// work's own record.
	void AppendAuthorLinks(const Json::Value &list);
	// A copy of the record whose link tree goes no deeper than a save keeps it; deeper
	// links are dropped without being walked.
	static Json::Value CutAuthorship(const Json::Value &record);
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

	// The service's hosts; tests point them at a fake service.
	ServiceHosts Hosts() const;
	void SetHosts(const ServiceHosts &hosts);

	// Blocking calls to the online service: 0 or a result on success, 1 or null (an
	// empty vector) on failure with the reason in the last error. Results are the
	// caller's. Calls that need a user send nothing when nobody is signed in.
	int CastVote(int saveID, int direction);
	// The body as a malloc'd buffer the caller frees, or null.
	char *DownloadSaveRaw(int saveID, int saveDate, int &length);
	std::vector<char> DownloadSave(int saveID, int saveDate);
	int PostComment(int saveID, const String &comment);
	int ChangeFavourite(int saveID, bool favourite);
	// The save's id is 0 while it goes out and the new id once the service took it.
	int SendSave(OnlineSave &save);
	int DeleteOnlineSave(int saveID);
	int FileReport(int saveID, const String &reason);
	int MakeSavePublic(int saveID);
	int MakeSavePrivate(int saveID);
	// Fills user (it does not install it) and hands the reply's notifications on.
	int SignIn(const ByteString &username, const ByteString &password, UserSession &user);
	OnlineSave *FetchSaveInfo(int saveID, int saveDate);
	std::list<ByteString> *AddSaveTag(int saveID, const ByteString &tag);
	std::list<ByteString> *DropSaveTag(int saveID, const ByteString &tag);
	std::vector<std::pair<ByteString, int>> *FetchPopularTags(int start, int count, const String &query, int &resultCount);
	std::vector<OnlineSave *> *QuerySaves(int start, int count, const String &query, const ByteString &sort,
		const ByteString &category, int &resultCount);
	// Calls of the API server built for the request broker: each returns a new request,
	// not yet submitted, whose result reaches the listener given to RequestBroker::Submit.
	// Results: a UserInfo, an OnlineSave, a std::vector<SaveComment *>, the status sentinel.
	APIRequest *GetUserInfoAsync(const ByteString &username);
	APIRequest *GetSaveAsync(int saveID, int saveDate);
	APIRequest *GetCommentsAsync(int saveID, int start, int count);
	// Sends the location and the biography alone.
	APIRequest *SaveUserInfoAsync(const UserInfo &info);
	// The save's data from the static-content server, as a std::vector<char>.
	WebRequest *RequestSaveDataAsync(int saveID, int saveDate);

	// 0 when the reply counts as success; otherwise the reason goes to the last error.
	int CheckServerReply(const char *body, int status, bool json);
	String GetLastError() const;

	// Stamps: save files in "stamps" and their index "stamps/stamps.def", newest first.
	// An empty id when the stamp could not be made; nothing is then left behind.
	ByteString StoreStamp(GameSave *save);
	// A stamp, or (for callers naming a file) the file of that name; never null.
	SaveFile *LoadStamp(const ByteString &id);
	void RemoveStamp(const ByteString &id);
	void BringStampToFront(const ByteString &id);
	void ReindexStamps();
	// False when the index could not be written; the old file then stays.
	bool SaveStampIndex();
	void LoadStampIndex();
	std::vector<ByteString> StampIdRange(int start, int count) const;
	int StampCount() const;
	// An id names a file in "stamps" only when it is not empty and holds no "/", no ".."
	// and no control character.
	static bool IsStampId(const ByteString &id);
	// True when the id passes that check and its stamp file is in "stamps".
	static bool StampFileExists(const ByteString &id);
	// The clock of stamp ids and records; time() unless a test sets its own.
	void SetStampClock(std::time_t (*clock)());

	// Registers the program with the desktop through the xdg utilities, for this user
	// alone; true when every file was written and at least one utility succeeded.
	bool InstallDesktopIntegration();
	// The same for the executable given; false before anything is written when its path is
	// empty, holds a control character or is not UTF-8, none of which an entry can name.
	bool InstallDesktopIntegration(const ByteString &executable);

	// Once, before the window opens: finishes an update the previous run installed, sets
	// up HTTP with the proxy (empty: none), reads the stamp index and asks the service
	// whether the stored sign-in holds and what it has to say (answers come at Poll).
	void StartServices(const ByteString &proxy);
	// Called once a second by the main loop, on the main thread: the request broker
	// hands its finished requests to their listeners and the start-up replies are
	// advanced and, once complete, applied.
	void Poll();
	// One step of a start-up reply's connection; true when it is done with (and released).
	bool CheckStartupResponse(HttpConnection *connection, bool fromApiServer);
	// Applies a complete start-up reply's body (zero-terminated) as far as it reads.
	void ApplyStartupReply(const char *body, bool fromApiServer);
	// What finishes an installed update; the program installs it, the client links no
	// screen. Called with "version.update" true at start-up.
	static void SetCompletePendingHook(int (*completePending)());
	// The start-up connections still being waited for.
	bool StartupPending() const;

	// Small file helpers; names are relative to the working directory.
	// 0, or -1 when the folder could not be made (also when it exists); mode 0755.
	static int CreateFolder(const ByteString &path);
	// True when a regular file is there that may be read (a FIFO, device or folder is not
	// one; nothing is opened to find out).
	static bool PathExists(const ByteString &path);
	// True when anything at all is at the path, the path itself not followed: also a file
	// nobody may read and a link whose target is gone, which a write would replace.
	static bool AnythingAtPath(const ByteString &path);
	// True when a name given for a file under a folder stays inside it and names the
	// file it says: no ".." segment, no leading "/" and no control character (a zero
	// byte would cut the path short). Sub-folders are allowed; empty names are the
	// caller's to refuse.
	static bool IsNameInsideFolder(const ByteString &name);
	// The same for a name the user typed for a save, which also holds no "\".
	static bool IsSafeSaveName(const ByteString &name);
	// The whole file; empty when it cannot be read, is no regular file or is larger than
	// any save can be (then with one line on standard error that says why; a missing
	// file is not reported).
	static std::vector<char> ReadFileBytes(const ByteString &path);
	// The same for a file of another kind, which may have no more than the limit.
	static std::vector<char> ReadFileBytesUpTo(const ByteString &path, Platform::FileLimit limit);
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

	// The start-up check: each connection is dropped once its reply was applied.
	HttpConnection *startupApiRequest = nullptr;
	// The session the start-up check asked about: its verdict applies to that one only,
	// not to a user who signed in while it was on its way.
	int startupUserId = 0;
	ByteString startupSessionId;
	HttpConnection *startupUpdateRequest = nullptr;
	void DropStartupRequests();
	bool updateAvailable = false;

	AvailableUpdate pendingUpdate;

	// Written by the web API calls on whichever thread made them.
	String lastError;
	mutable std::mutex lastErrorLock;
	void SetLastError(const String &text);
	// Sets "Not authenticated" and gives false when nobody is signed in.
	bool NeedsUser(const UserSession &user);
	ByteString ApiUrl(const ByteString &pathAndQuery) const;
	// A JSON-checked call that needs a user and returns a status.
	int UserCall(bool post, const std::function<ByteString(const UserSession &)> &pathAndQuery,
		const std::vector<std::pair<ByteString, ByteString>> &parts);
	std::list<ByteString> *EditTag(const char *operation, int saveID, const ByteString &tag);

	bool startedWithoutPrefs = false;

	// Kept by the stamp store, on the main thread (or a task while a modal window holds it).
	std::list<ByteString> stampIndex;
	int lastStampTime = 0;
	int lastStampCounter = 0;
	std::time_t (*stampClock)() = nullptr;
	std::time_t StampTime() const;
	// Puts a new stamp at the front of the index; when the index cannot be written the
	// stamp is removed again.
	bool IndexNewStamp(const ByteString &id);

	// Worker threads copy the session while the main thread may replace it; the
	// lock keeps a copy from mixing two sessions.
	UserSession currentUser;
	mutable std::mutex currentUserLock;

	ServiceHosts hosts = ServiceHosts::Defaults();
	mutable std::mutex hostsLock;

	// Task threads store and write preferences while the main thread reads and stores its
	// own: every use of the document holds the lock.
	Json::Value preferences;
	mutable std::mutex preferencesLock;
	// The client is shared by every thread; the record keeps a lock of its own.
	Json::Value authorship;
	mutable std::mutex authorshipLock;
	std::vector<ClientListener *> listeners;
};
