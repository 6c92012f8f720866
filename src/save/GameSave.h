#pragma once
// The in-memory form of a save: a rectangle of the world in 4 x 4-pixel cells with its
// particles, cell maps, signs, options, stick-figure flags, palette and authorship data.
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <json/json.h>

#include "save/CellMap.h"
#include "core/MathHelpers.h"
#include "core/String.h"
#include "records/ParticleRecord.h"
#include "records/Sign.h"

class BsonDocument;
class BsonIterator;
struct BinaryField;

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
	// An empty save of that size, decoded, with storage. The size is not checked.
	GameSave(int widthCells, int heightCells);
	// Keeps a copy of the bytes and decodes them at once. A ParseException is printed to
	// standard output and passed on.
	GameSave(const char *data, int size);
	explicit GameSave(const std::vector<char> &data);
	GameSave(const GameSave &other);
	GameSave &operator=(const GameSave &) = delete;
	~GameSave();

	bool NeedsDecode() const { return !decoded; }
	// Rebuilds the decoded data of a save that keeps its bytes; exceptions pass through,
	// and a save whose decoding failed is left bytes-only again.
	void Decode();
	// Drops the decoded data of a save that can rebuild it from its bytes.
	void DiscardDecoded();

	// Fills a freshly reset save from bytes of any format; throws ParseException.
	void ParseBytes(const char *data, int size);

	// The save as "SVF1" bytes: a new[] array of `length` bytes owned by the caller.
	// The save must be decoded; throws BuildException.
	char *BuildMain(unsigned &length);
	// BuildMain, or null after printing the BuildException's text to standard output.
	char *Encode(unsigned &length);
	std::vector<char> EncodeToVector();

	// The codec's failure hooks while reading and writing: they throw.
	[[noreturn]] static void OnBsonReadError(const char *message);
	[[noreturn]] static void OnBsonWriteError(const char *message);

	// Rotates or flips the save (t: extra translation), resizing it to the turned box.
	void ApplyLinearMap(Mat2 m, Vec2 t);
	// Shifts the content by v, growing the save by whole cells where it would leave it;
	// the caller moves its placement point by the result.
	Vec2 Offset(Vec2 v);
	// Moves particles, signs and every cell map into a new grid of newWidth x newHeight
	// pixels; step is the pixel shift this transform adds to subCellShift.
	void ApplyLinearMapSized(int newWidth, int newHeight, Mat2 m, Vec2 translate, Vec2 step);

	// Stores the size, empties the particle count, and makes the particle array (not
	// cleared) and the seven cell maps (cleared).
	void Allocate(int newWidthCells, int newHeightCells);
	// Releases the particle array and the maps; particleCount is left as it is.
	void FreeMaps();

	// Authorship data <-> the "authors" object of a save document. Link arrays are
	// kept down to records of this depth (the save's own record is depth 0); the
	// records they link are the last level kept.
	static constexpr int DeepestAuthorsLevel = 4;
	static void WriteAuthors(BsonDocument *document, const Json::Value &value, int depth);
	static void ReadAuthors(const BsonIterator &object, Json::Value &out, int depth);
	static std::set<int> CollectLinkedIds(const Json::Value &value);

private:
	// The scalars that every decoding starts from.
	void ResetScalars();
	// Decodes the source bytes; a ParseException is printed to standard output and passed on.
	void ParseSourceBytes();
	void ParseMain(const char *data, int size);
	void ParseLegacy(const char *data, int size);

	// Each takes the element when its key is the one given and returns whether it was:
	// a binary field of the user subtype and some length, a bool or an int32; another
	// type is reported on standard error and leaves the value as it was.
	static bool CheckBinaryField(const char *key, BinaryField &field, const BsonIterator &it);
	static bool CheckBoolField(const char *key, bool &value, const BsonIterator &it);
	static bool CheckIntField(const char *key, int &value, const BsonIterator &it);
};

// Zeroed rows of floats for the cell maps of a transformed save, indexed [y][x].
CellMap<float> AllocateFloatRows(int width, int height);
