/*
 * Turns the command line and the stored preferences into window settings, and prepares what
 * reading a save needs. ReadWindowSettings takes the scale as it comes, so ApplyScaleRange has to
 * run after it. ParseSaveLink shares WholeNumber with the scale argument, but lets bad input
 * throw.
 */
#include "Startup.h"
#include <climits>
#include <stdexcept>
#include <vector>
#include "client/Client.h"
#include "client/save/ElementTemperatures.h"
#include "client/save/SaveFile.h"
#include "graphics/Canvas.h"
#include "simulation/ElementList.h"

namespace Startup
{
// With noThrow, a value beyond int gives 0, which ApplyScaleRange later makes 1. A plain cast
// would turn 4294967298 into 2, a valid scale.
int WholeNumber(const ByteString &text, bool noThrow)
{
	long long value = text.ToNumber(noThrow);
	if (value < INT_MIN || value > INT_MAX)
	{
		// Cut to an int it would name another scale or another save.
		if (noThrow)
			return 0;
		throw std::runtime_error("Not a number");
	}
	return int(value);
}

// Returns the proxy to use. An empty argument keeps the stored one, while "false" erases it.
ByteString ReadWindowSettings(const Frontend::ArgumentMap &arguments, Client &client, Frontend::WindowSettings &settings)
{
	settings.scale = client.ReadIntegerPref("Scale", 1);
	settings.resizable = client.ReadBoolPref("Resizable", false);
	settings.fullscreen = client.ReadBoolPref("Fullscreen", false);
	settings.altFullscreen = client.ReadBoolPref("AltFullscreen", false);

	if (arguments.at("kiosk") == "true")
	{
		settings.fullscreen = true;
		client.StorePref("Fullscreen", true);
	}
	const ByteString &scale = arguments.at("scale");
	if (!scale.empty())
	{
		// Stored before the range rule, which then makes anything invalid 1.
		settings.scale = WholeNumber(scale, true);
		client.StorePref("Scale", settings.scale);
	}
	const ByteString &proxy = arguments.at("proxy");
	if (proxy.empty())
		return client.ReadByteStringPref("Proxy", "");
	if (proxy == "false")
	{
		client.StorePref("Proxy", "");
		return "";
	}
	client.StorePref("Proxy", proxy);
	return proxy;
}

void ApplyScaleRange(Frontend::WindowSettings &settings)
{
	if (settings.scale < 1 || settings.scale > 10)
		settings.scale = 1;
}

bool ApplyDoubleSizeRule(Client &client, Frontend::WindowSettings &settings, int usableWidth, int usableHeight)
{
	// Both limits are exclusive: 1289 by 879 is the smallest area that doubles the scale.
	if (!client.StartedWithoutPrefs() || usableWidth <= 1288 || usableHeight <= 878)
		return false;
	settings.scale = 2;
	client.StorePref("Scale", 2);
	return true;
}

void InstallSaveSupport()
{
	InstallThumbnailResizer(Canvas::ResizeFiltered);
	// The engine hands these over when the first simulation is made; a save named on
	// the command line may be read before that.
	if (!ElementTemperaturesInstalled())
	{
		// Filled in list order, so an element's position in the list is its index in the table.
		std::vector<float> temperatures;
		for (const Element &element : CreateElementList())
			temperatures.push_back(element.Temperature);
		InstallElementTemperatures(temperatures.data(), int(temperatures.size()));
	}
}

int ParseSaveLink(const ByteString &link)
{
	auto colon = link.find(':');
	if (colon == ByteString::npos)
		throw std::runtime_error("Invalid save link");
	if (link.substr(0, colon) != "vlsave")
		throw std::runtime_error("Not a vlsave link");
	ByteString id = link.substr(colon + 1);
	// Drops a trailing fragment: "vlsave:123#top" leaves "123". Without a '#', find gives npos and
	// substr keeps the whole text.
	id = id.substr(0, id.find('#'));
	if (id.empty())
		throw std::runtime_error("No Save ID");
	return WholeNumber(id, false);
}
}
