// Registers the program with the desktop: the save type, three desktop entries and
// three icons, handed to the xdg utilities and removed again.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include "client/Client.h"
#include "client/DesktopIcons.h"
#include "client/FileReplace.h"
#include "core/Platform.h"
#include "core/TextHelpers.h"

extern char **environ;

namespace
{
constexpr char MimeFile[] = "velmora-save.xml";
constexpr char LinkEntryFile[] = "velmora-vlm-vlsave.desktop";
constexpr char OpenEntryFile[] = "velmora-vlm-open.desktop";
constexpr char ProgramEntryFile[] = "velmora-vlm.desktop";
constexpr char SaveIcon32File[] = "velmora-save-32.png";
constexpr char SaveIcon16File[] = "velmora-save-16.png";
constexpr char ProgramIconFile[] = "velmora.png";

// The path as one quoted argument of an Exec line, as the desktop-entry format has it:
// in double quotes, '"', '`', '$' and '\\' behind a backslash; '%' doubled, since
// launchers read "%" as a field code.
ByteString ExecutableText(const ByteString &path)
{
	ByteString text = "\"";
	for (char c : path)
	{
		if (c == '"' || c == '`' || c == '$' || c == '\\')
			text += '\\';
		else if (c == '%')
			text += '%';
		text += c;
	}
	return text + "\"";
}

// The words of an Exec line that start the program. GLib looks for the first word as a
// program before it reads "%%" as "%", so it finds none at a path holding "%": such a
// path is started through sh, which receives it as $0 and never reads it as a command.
// (env would read a path holding "=" as a variable.)
ByteString ProgramText(const ByteString &path)
{
	if (path.find('%') == ByteString::npos)
		return ExecutableText(path);
	return R"(/bin/sh -c "exec \"\$0\" \"\$@\"" )" + ExecutableText(path);
}

// A value of the string type: a backslash escapes, so it is written as two. The values
// never hold a control character (the installation refuses those first).
ByteString StringValue(const ByteString &text)
{
	ByteString value;
	for (char c : text)
	{
		if (c == '\\')
			value += '\\';
		value += c;
	}
	return value;
}

// A launcher reads an entry only when every byte of it is UTF-8, an encoded surrogate
// counting as invalid; it then finds no Exec line at all.
bool IsUtf8(const ByteString &text)
{
	try
	{
		for (char32_t c : text.DecodeUtf8(false))
			if (c >= 0xD800 && c <= 0xDFFF)
				return false;
		return true;
	}
	catch (const ConversionError &)
	{
		return false;
	}
}

ByteString FolderText(const ByteString &path)
{
	auto slash = path.rfind('/');
	return slash == ByteString::npos || slash == 0 ? ByteString() : ByteString(path.substr(0, slash));
}

// The Exec and Path lines of an entry, each value escaped as a string value.
ByteString LaunchLines(const ByteString &exec, const ByteString &folder)
{
	return "Exec=" + StringValue(exec) + "\nPath=" + StringValue(folder) + "\n";
}

ByteString HiddenEntry(const char *mimeType, const ByteString &exec, const ByteString &folder)
{
	return ByteString("[Desktop Entry]\nType=Application\nName=Velmora\nComment=Physics sandbox game\nMimeType=") +
		mimeType + ";\nNoDisplay=true\nCategories=Game;Simulation\nIcon=velmora.png\n" + LaunchLines(exec, folder);
}

// A planted link under a staging name is replaced, not followed.
bool Stage(const char *name, const char *data, std::size_t size)
{
	ByteString error;
	if (ReplaceFile(name, data, size, OrdinaryFileMode(), error))
		return true;
	std::fprintf(stderr, "WriteFile: %s: %s\n", name, error.c_str());
	return false;
}

bool Stage(const char *name, const ByteString &text)
{
	return Stage(name, text.data(), text.size());
}

// The environment with XDG_UTILS_INSTALL_MODE=user in place of any value it had, so
// that the utilities install for this user alone.
std::vector<ByteString> UserInstallEnvironment()
{
	std::vector<ByteString> variables;
	for (char **variable = environ; variable && *variable; variable++)
		if (std::strncmp(*variable, "XDG_UTILS_INSTALL_MODE=", 23))
			variables.push_back(*variable);
	variables.push_back("XDG_UTILS_INSTALL_MODE=user");
	return variables;
}

// Runs the utility found on the search path with the words as they are, no shell;
// true when it ran and exited with 0.
bool RunUtility(const std::vector<ByteString> &words)
{
	std::vector<char *> argv;
	for (auto &word : words)
		argv.push_back(const_cast<char *>(word.c_str()));
	argv.push_back(nullptr);
	std::vector<ByteString> environment = UserInstallEnvironment();
	std::vector<char *> envp;
	for (auto &variable : environment)
		envp.push_back(const_cast<char *>(variable.c_str()));
	envp.push_back(nullptr);
	pid_t child;
	if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
		return false;
	int status = 0;
	while (waitpid(child, &status, 0) < 0)
		if (errno != EINTR)
			return false;
	return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}

bool Client::InstallDesktopIntegration()
{
	return InstallDesktopIntegration(Platform::ExecutableName());
}

bool Client::InstallDesktopIntegration(const ByteString &executable)
{
	if (executable.empty())
		return false;
	// A line break would add lines of its own to the entries, a zero byte cut the path,
	// and a launcher reads no entry that is not UTF-8: no entry can name such a path, so
	// nothing is written.
	const char *refused = nullptr;
	if (HasControlCharacter(executable))
		refused = "holds a control character";
	else if (!IsUtf8(executable))
		refused = "is not valid UTF-8";
	if (refused)
	{
		std::fprintf(stderr, "Desktop integration: the program's path %s, which no desktop entry can name; nothing "
							 "was installed.\n", refused);
		return false;
	}
	ByteString exec = ProgramText(executable);
	ByteString folder = FolderText(executable);
	bool anySucceeded = false;
	auto run = [&anySucceeded](const std::vector<ByteString> &words) { anySucceeded |= RunUtility(words); };

	if (!Stage(MimeFile, "<?xml version=\"1.0\"?>\n"
						 "\t<mime-info xmlns='http://www.freedesktop.org/standards/shared-mime-info'>\n"
						 "\t<mime-type type=\"application/vnd.velmora.save\">\n"
						 "\t\t<comment>Velmora save</comment>\n"
						 "\t\t<glob pattern=\"*.svf\"/>\n"
						 "\t\t<glob pattern=\"*.stm\"/>\n"
						 "\t</mime-type>\n"
						 "</mime-info>\n"))
		return false;
	if (!Stage(LinkEntryFile, HiddenEntry("x-scheme-handler/vlsave", exec + " vlsave %u", folder)))
		return false;
	run({ "xdg-desktop-menu", "install", LinkEntryFile });
	if (!Stage(OpenEntryFile, HiddenEntry("application/vnd.velmora.save", exec + " open %f", folder)))
		return false;
	run({ "xdg-mime", "install", MimeFile });
	run({ "xdg-desktop-menu", "install", OpenEntryFile });
	if (!Stage(ProgramEntryFile, "[Desktop Entry]\nVersion=1.0\nEncoding=UTF-8\nName=Velmora\nType=Application\n"
								 "Comment=Physics sandbox game\nCategories=Game;Simulation\nIcon=velmora.png\n" +
			LaunchLines(exec, folder)))
		return false;
	run({ "xdg-desktop-menu", "install", ProgramEntryFile });
	if (!Stage(SaveIcon32File, reinterpret_cast<const char *>(DesktopIcons::SaveIcon32), sizeof(DesktopIcons::SaveIcon32)) ||
		!Stage(SaveIcon16File, reinterpret_cast<const char *>(DesktopIcons::SaveIcon16), sizeof(DesktopIcons::SaveIcon16)) ||
		!Stage(ProgramIconFile, reinterpret_cast<const char *>(DesktopIcons::ProgramIcon48),
			sizeof(DesktopIcons::ProgramIcon48)))
		return false;
	run({ "xdg-icon-resource", "install", "--noupdate", "--context", "mimetypes", "--size", "32", SaveIcon32File,
		"application-vnd.velmora.save" });
	run({ "xdg-icon-resource", "install", "--noupdate", "--context", "mimetypes", "--size", "16", SaveIcon16File,
		"application-vnd.velmora.save" });
	run({ "xdg-icon-resource", "install", "--noupdate", "--novendor", "--size", "48", ProgramIconFile });
	run({ "xdg-icon-resource", "forceupdate" });
	run({ "xdg-mime", "default", OpenEntryFile, "application/vnd.velmora.save" });
	run({ "xdg-mime", "default", LinkEntryFile, "x-scheme-handler/vlsave" });

	for (const char *name : { ProgramIconFile, SaveIcon32File, SaveIcon16File, MimeFile, ProgramEntryFile, OpenEntryFile,
			 LinkEntryFile })
		unlink(name);
	return anySucceeded;
}
