#pragma once
// Number text never depends on the user's locale: every thread formats and parses
// through its own pair of streams fixed to the classic locale, made once and reused.
#include <sstream>

static_assert(sizeof(wchar_t) == sizeof(char32_t), "String's wide stream needs a 32-bit wchar_t");

class LocaleImpl
{
public:
	std::stringstream narrow;
	std::wstringstream wide;

	// Throws std::system_error when the thread-local slot cannot be made or filled.
	static LocaleImpl &ForThisThread();

	LocaleImpl(const LocaleImpl &) = delete;
	LocaleImpl &operator=(const LocaleImpl &) = delete;

private:
	LocaleImpl();
	static void CreateKey();
	static void DestroyForThread(void *instance);
};
