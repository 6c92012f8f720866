#include "ui/Frontend.h"
#include <stdexcept>

namespace Frontend
{
namespace
{
// Set once on the main thread before the interface runs; only the main thread reads it.
Services installed;
}

void Install(const Services &services)
{
	installed = services;
}

void ClipboardWrite(const ByteString &text)
{
	if (installed.clipboardWrite)
		installed.clipboardWrite(text);
}

ByteString ClipboardRead()
{
	return installed.clipboardRead ? installed.clipboardRead() : ByteString();
}

void RunMainLoop()
{
	if (!installed.runMainLoop)
		throw std::logic_error("No main loop is running to wait in");
	installed.runMainLoop();
}
}
