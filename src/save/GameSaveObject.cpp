/*
 * Manages the life of a save as two linked states: the stored bytes and the data decoded from
 * them. Construction from bytes decodes at once, discarding drops the bulky decoded part, and
 * decoding rebuilds it from the same bytes. The decoded flag says which state holds, so code that
 * needs particles or maps must decode first.
 */
#include <algorithm>
#include <cstdio>

#include "save/GameSave.h"
#include "save/SaveExceptions.h"

GameSave::GameSave(int widthCells, int heightCells)
{
	ResetScalars();
	decoded = true;
	Allocate(widthCells, heightCells);
}

// A negative size becomes an empty byte list, which decoding then refuses as having no data.
GameSave::GameSave(const char *data, int size) :
	sourceBytes(data, data + std::max(size, 0))
{
	hasSourceBytes = true;
	ParseSourceBytes();
}

GameSave::GameSave(const std::vector<char> &data) :
	sourceBytes(data)
{
	hasSourceBytes = true;
	ParseSourceBytes();
}

GameSave::GameSave(const GameSave &other) :
	saveVersion(other.saveVersion),
	airMapsPresent(other.airMapsPresent),
	heatMapPresent(other.heatMapPresent),
	waterEEnabled(other.waterEEnabled),
	legacyEnable(other.legacyEnable),
	gravityEnable(other.gravityEnable),
	aheatEnable(other.aheatEnable),
	paused(other.paused),
	gravityMode(other.gravityMode),
	airMode(other.airMode),
	edgeMode(other.edgeMode),
	signs(other.signs),
	stkm(other.stkm),
	palette(other.palette),
	authors(other.authors),
	pmapbits(other.pmapbits),
	decoded(other.decoded),
	hasSourceBytes(other.hasSourceBytes),
	subCellShift(other.subCellShift),
	sourceBytes(other.sourceBytes)
{
	// A bytes-only save has no array to copy, so the copy takes just its size and can decode its
	// own bytes later.
	if (other.decoded && other.particles)
	{
		Allocate(other.widthCells, other.heightCells);
		// Slots from particleCount on hold nothing meaningful.
		std::copy_n(other.particles.get(), std::clamp(other.particleCount, 0, NUM_PARTS), particles.get());
		wallMap = other.wallMap;
		fanVelocityX = other.fanVelocityX;
		fanVelocityY = other.fanVelocityY;
		pressMap = other.pressMap;
		vxMap = other.vxMap;
		vyMap = other.vyMap;
		ambientMap = other.ambientMap;
	}
	else
	{
		widthCells = other.widthCells;
		heightCells = other.heightCells;
	}
	// Set last because Allocate puts the count back to zero.
	particleCount = other.particleCount;
}

GameSave::~GameSave()
{
	FreeMaps();
}

void GameSave::ResetScalars()
{
	saveVersion = 0;
	waterEEnabled = false;
	legacyEnable = false;
	gravityEnable = false;
	aheatEnable = false;
	paused = false;
	gravityMode = 0;
	airMode = 0;
	edgeMode = 0;
	subCellShift = { 0, 0 };
	pmapbits = 8;
}

void GameSave::ParseSourceBytes()
{
	try
	{
		Decode();
	}
	catch (const ParseException &error)
	{
		std::printf("%s\n", error.what());
		throw;
	}
}

void GameSave::Decode()
{
	if (!hasSourceBytes || decoded)
		return;
	ResetScalars();
	// The reader appends the fighter lists; the same bytes must give the same lists.
	stkm.rocketBootsFigh.clear();
	stkm.fanFigh.clear();
	decoded = true;
	try
	{
		ParseBytes(sourceBytes.data(), int(std::min<std::size_t>(sourceBytes.size(), 0x7FFFFFFF)));
	}
	catch (...)
	{
		// Back to bytes-only, so that nothing takes a half-read save for a decoded one.
		decoded = false;
		FreeMaps();
		signs.clear();
		throw;
	}
}

// Edits made since decoding are lost here, as Decode starts again from the stored bytes. A save
// built without bytes is left alone because its decoded data is the sole copy.
void GameSave::DiscardDecoded()
{
	if (!decoded || !hasSourceBytes)
		return;
	decoded = false;
	FreeMaps();
	signs.clear();
}
