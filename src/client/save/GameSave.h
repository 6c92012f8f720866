#pragma once
// The in-memory form of a save: a rectangle of the world in 4 x 4-pixel cells with its
// particles, cell maps, signs, options, stick-figure flags, palette and authorship data.
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <json/json.h>

#include "client/save/CellMap.h"
#include "core/MathHelpers.h"
#include "core/String.h"
#include "simulation/ParticleRecord.h"
#include "simulation/Sign.h"

class BsonDocument;
class BsonIterator;

struct StickmanFlags
{
	bool rocketBoots1 = false;
	bool rocketBoots2 = false;
	bool fan1 = false;
	bool fan2 = false;
	std::vector<int> rocketBootsFigh;
	std::vector<int> fanFigh;
};

class GameSave
{
public:
	int widthCells = 0;
	int heightCells = 0;
	bool madeByNewerVersion = false;
	int saveVersion = 0;
	bool airMapsPresent = false;
	bool heatMapPresent = false;

	// Slots from particleCount on are unused and hold anything.
	int particleCount = 0;
	std::unique_ptr<ParticleRecord[]> particles;

	CellMap<unsigned char> wallMap;
	CellMap<float> fanVelocityX;
	CellMap<float> fanVelocityY;
	CellMap<float> pressMap;
	CellMap<float> vxMap;
	CellMap<float> vyMap;
	CellMap<float> ambientMap;

	bool waterEEnabled = false;
	bool legacyEnable = false;
	bool gravityEnable = false;
	bool aheatEnable = false;
	bool paused = false;
	int gravityMode = 0;
	int airMode = 0;
	int edgeMode = 0;

	// Positions in pixels relative to the save's top-left corner.
	std::vector<Sign> signs;
	StickmanFlags stkm;
	// Element identifier -> the number this save's particles use for it.
	std::vector<std::pair<ByteString, int>> palette;
	Json::Value authors;
	// Bits of the element number inside packed values (CONV, CRAY, DRAY ctype; STOR tmp).
	int pmapbits = 8;

	bool decoded = false;
	bool hasSourceBytes = false;
	Vec2 subCellShift{ 0, 0 };
	std::vector<char> sourceBytes;

	// An empty record of no size and no storage; Allocate gives it both.
	GameSave() = default;

	// Stores the size, empties the particle count, and makes the particle array (not
	// cleared) and the seven cell maps (cleared).
	void Allocate(int newWidthCells, int newHeightCells);
	// Releases the particle array and the maps; particleCount is left as it is.
	void FreeMaps();

	// Authorship data <-> the "authors" object of a save document.
	static void WriteAuthors(BsonDocument *document, const Json::Value &value, int depth);
	static void ReadAuthors(const BsonIterator &object, Json::Value &out, int depth);
	static std::set<int> CollectLinkedIds(const Json::Value &value);
};
