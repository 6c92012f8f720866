#pragma once
// The binary fields of a save document: cell maps ("wallMap", "fanMap", "pressMap",
// "vxMap", "vyMap", "ambientMap"), particles ("parts", "partsPos") and the links between
// SOAP particles ("soapLinks"), with the fix-ups that bring particles of old saves up to date.
#include <vector>

class GameSave;

// A binary field where it lies in the document's bytes; data is null when not taken.
struct BinaryField
{
	const unsigned char *data = nullptr;
	int length = 0;

	bool Taken() const { return data != nullptr; }
};

struct SaveBinaryFields
{
	BinaryField parts;
	BinaryField partsPos;
	BinaryField wallMap;
	BinaryField fanMap;
	BinaryField pressMap;
	BinaryField vxMap;
	BinaryField vyMap;
	BinaryField ambientMap;
	BinaryField soapLinks;
};

struct SaveVersion
{
	int majorVersion = 0;
	int minorVersion = 0;

	// Only ever raises: compares by major, then minor.
	void Raise(int newMajor, int newMinor);
	bool operator==(const SaveVersion &other) const = default;
};

struct EncodedCellMaps
{
	std::vector<unsigned char> wallMap;
	std::vector<unsigned char> fanMap;
	std::vector<unsigned char> pressMap;
	std::vector<unsigned char> vxMap;
	std::vector<unsigned char> vyMap;
	std::vector<unsigned char> ambientMap;
	bool anyWall = false;
};

struct EncodedParticles
{
	std::vector<unsigned char> partsPos;
	std::vector<unsigned char> parts;
	std::vector<unsigned char> soapLinks;
	int recordCount = 0;
	int soapCount = 0;
	// The oldest reader that can load these particles.
	SaveVersion minimumVersion{ 90, 2 };
	// Some element number needs a second byte ("rendermajor" 93 instead of 92).
	bool typeAbove255 = false;
};

// Walls of older saves by their old numbers (122 to 145, 127 and 255 for the fan); any other
// number is returned as it is.
unsigned char ConvertOldWall(unsigned char wall);

// The save must be decoded. Particles outside the save's pixel area are not written.
EncodedCellMaps EncodeCellMaps(const GameSave &save);
EncodedParticles EncodeParticles(const GameSave &save);

// The save's storage must be allocated for its size. Size failures throw ParseException
// (BadData); what was decoded before the failure keeps its values.
void DecodeCellMaps(GameSave &save, const SaveBinaryFields &fields);
void DecodeParticles(GameSave &save, const BinaryField &parts, const BinaryField &partsPos);
void DecodeSoapLinks(GameSave &save, const BinaryField &soapLinks);
// The reader's order: cell maps, particles (only when both of their fields were taken),
// then soap links (only when some particle was read).
void DecodeBinaryFields(GameSave &save, const SaveBinaryFields &fields);
