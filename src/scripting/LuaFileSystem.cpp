// The fs and plat modules. Scripts act with the user's rights: paths are taken as given
// (relative ones from the data folder), and failures are results, not errors. A path
// or link with a zero byte in it is refused rather than cut short at that byte.
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include "client/Client.h"
#include "core/Platform.h"
#include "scripting/private/LuaHelpers.h"
#include "ui/Frontend.h"

namespace
{
// The path argument at index; null when it holds a zero byte.
const char *PathArgument(lua_State *L, int index)
{
	std::size_t length = 0;
	const char *path = luaL_checklstring(L, index, &length);
	return std::strlen(path) == length ? path : nullptr;
}

int PushResult(lua_State *L, bool result)
{
	lua_pushboolean(L, result);
	return 1;
}

int List(lua_State *L)
{
	const char *path = PathArgument(L, 1);
	DIR *directory = path ? opendir(path) : nullptr;
	if (!directory)
	{
		lua_pushnil(L);
		return 1;
	}
	const std::unique_ptr<DIR, int (*)(DIR *)> closer(directory, &closedir);
	lua_newtable(L);
	int count = 0;
	while (const dirent *entry = readdir(directory))
	{
		if (!std::strcmp(entry->d_name, ".") || !std::strcmp(entry->d_name, ".."))
			continue;
		lua_pushstring(L, entry->d_name);
		lua_rawseti(L, -2, ++count);
	}
	return 1;
}

bool Examine(lua_State *L, struct stat &status)
{
	const char *path = PathArgument(L, 1);
	return path && stat(path, &status) == 0;
}

int Exists(lua_State *L)
{
	struct stat status;
	return PushResult(L, Examine(L, status));
}

int IsFile(lua_State *L)
{
	struct stat status;
	return PushResult(L, Examine(L, status) && S_ISREG(status.st_mode));
}

int IsDirectory(lua_State *L)
{
	struct stat status;
	return PushResult(L, Examine(L, status) && S_ISDIR(status.st_mode));
}

int MakeDirectory(lua_State *L)
{
	const char *path = PathArgument(L, 1);
	return PushResult(L, path && Client::CreateFolder(path) == 0);
}

int RemoveDirectory(lua_State *L)
{
	const char *path = PathArgument(L, 1);
	return PushResult(L, path && rmdir(path) == 0);
}

int RemoveFile(lua_State *L)
{
	const char *path = PathArgument(L, 1);
	return PushResult(L, path && unlink(path) == 0);
}

int Move(lua_State *L)
{
	const char *from = PathArgument(L, 1);
	const char *to = PathArgument(L, 2);
	return PushResult(L, from && to && std::rename(from, to) == 0);
}

// The source opens first, so a source that cannot be read leaves the destination as
// it was; the destination being the source itself (by any name) is refused, since
// opening it for writing would empty both.
bool CopyFile(const char *from, const char *to)
{
	FILE *source = std::fopen(from, "rb");
	if (!source)
		return false;
	const std::unique_ptr<FILE, int (*)(FILE *)> sourceCloser(source, &std::fclose);
	struct stat sourceStatus, targetStatus;
	if (fstat(fileno(source), &sourceStatus) != 0 || S_ISDIR(sourceStatus.st_mode))
		return false;
	if (stat(to, &targetStatus) == 0 && targetStatus.st_dev == sourceStatus.st_dev &&
		targetStatus.st_ino == sourceStatus.st_ino)
		return false;
	FILE *target = std::fopen(to, "wb");
	if (!target)
		return false;
	char buffer[65536];
	bool failed = false;
	std::size_t count;
	while ((count = std::fread(buffer, 1, sizeof(buffer), source)) > 0)
		if (std::fwrite(buffer, 1, count, target) != count)
		{
			failed = true;
			break;
		}
	if (std::ferror(source))
		failed = true;
	if (std::fclose(target) != 0)
		failed = true;
	return !failed;
}

int Copy(lua_State *L)
{
	const char *from = PathArgument(L, 1);
	const char *to = PathArgument(L, 2);
	return PushResult(L, from && to && CopyFile(from, to));
}

int PlatformName(lua_State *L)
{
	lua_pushliteral(L, "LIN64");
	return 1;
}

int BuildName(lua_State *L)
{
	lua_pushliteral(L, "SSE2");
	return 1;
}

int ReleaseType(lua_State *L)
{
	lua_pushliteral(L, "R");
	return 1;
}

int ExeName(lua_State *L)
{
	const ByteString name = Platform::ExecutableName();
	if (name.empty())
		return luaL_error(L, "Error, could not get executable name");
	lua_pushlstring(L, name.data(), name.size());
	return 1;
}

int Restart(lua_State *)
{
	Platform::RestartSelf();
}

// The opener gets the link as its one argument word; it never passes through a shell,
// and one that would read as an option is refused there.
int OpenLink(lua_State *L)
{
	std::size_t length = 0;
	const char *link = luaL_checklstring(L, 1, &length);
	if (std::strlen(link) != length || link[0] == '-')
		return PushResult(L, false);
	Platform::OpenInBrowser(ByteString(link, length));
	return 0;
}
}

namespace lua
{
int ClipboardCopy(lua_State *L)
{
	const ByteString text = Frontend::ClipboardRead();
	lua_pushlstring(L, text.data(), text.size());
	return 1;
}

int ClipboardPaste(lua_State *L)
{
	luaL_checktype(L, 1, LUA_TSTRING);
	std::size_t length = 0;
	const char *text = lua_tolstring(L, 1, &length);
	Frontend::ClipboardWrite(ByteString(text, length));
	return 0;
}

void RegisterFileSystem(lua_State *L, int table)
{
	SetFunctions(L, table, {
		{ "list", Guarded<List> },
		{ "exists", Guarded<Exists> },
		{ "isFile", Guarded<IsFile> },
		{ "isDirectory", Guarded<IsDirectory> },
		{ "makeDirectory", Guarded<MakeDirectory> },
		{ "removeDirectory", Guarded<RemoveDirectory> },
		{ "removeFile", Guarded<RemoveFile> },
		{ "move", Guarded<Move> },
		{ "copy", Guarded<Copy> },
	});
}

void RegisterPlatform(lua_State *L, int table)
{
	SetFunctions(L, table, {
		{ "platform", PlatformName },
		{ "build", BuildName },
		{ "releaseType", ReleaseType },
		{ "exeName", Guarded<ExeName> },
		{ "restart", Restart },
		{ "openLink", Guarded<OpenLink> },
		{ "clipboardCopy", Guarded<ClipboardCopy> },
		{ "clipboardPaste", Guarded<ClipboardPaste> },
	});
}
}
