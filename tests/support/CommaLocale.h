#pragma once
// A locale whose decimal point is ',', for the tests of number reading that must not
// follow the locale: one the machine has, or else one made with localedef into a folder
// of the test's own and found through LOCPATH (which glibc reads at each setlocale). The
// process is back in the "C" locale, with LOCPATH as it was, when the object goes.
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include "support/ChildRun.h"

class CommaLocale
{
public:
	// folder: where a locale may be made; it must exist.
	explicit CommaLocale(const std::string &folder)
	{
		if (const char *path = std::getenv("LOCPATH"))
		{
			hadPath = true;
			formerPath = path;
		}
		for (const char *candidate : { "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8", "de_DE" })
			if (Usable(candidate))
			{
				name = candidate;
				return;
			}
		Make(folder);
	}

	~CommaLocale()
	{
		std::setlocale(LC_ALL, "C");
		if (hadPath)
			setenv("LOCPATH", formerPath.c_str(), 1);
		else
			unsetenv("LOCPATH");
	}

	CommaLocale(const CommaLocale &) = delete;
	CommaLocale &operator=(const CommaLocale &) = delete;

	// The name to hand setlocale, "" when no such locale can be had here.
	std::string name;

private:
	bool hadPath = false;
	std::string formerPath;

	static bool Usable(const char *candidate)
	{
		const bool usable =
			std::setlocale(LC_NUMERIC, candidate) && !std::strcmp(std::localeconv()->decimal_point, ",");
		std::setlocale(LC_ALL, "C");
		return usable;
	}

	void Make(const std::string &folder)
	{
		const std::string definition = folder + "/comma.def", made = folder + "/xx_XX";
		std::ofstream(definition) << "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3;3\n"
									 "END LC_NUMERIC\n";
		// Its other categories are missing, which localedef warns of and makes all the same.
		RunChild({ "sh", "-c", "localedef -c -i \"$1\" -f ANSI_X3.4-1968 \"$2\" >/dev/null 2>&1", "sh", definition,
			made });
		struct stat numeric;
		if (stat((made + "/LC_NUMERIC").c_str(), &numeric) != 0)
			return;
		setenv("LOCPATH", folder.c_str(), 1);
		if (Usable("xx_XX"))
			name = "xx_XX";
	}
};
