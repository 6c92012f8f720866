#pragma once
// The whole simulated world: every particle, the per-pixel and per-cell maps, the air
// and gravity grids, the 512 element records, the tools, the start-up tables, the
// signs and the options. Element code, tools, the renderer, the save bridge and the
// script host read and write its members directly. It is tens of megabytes: make it
// on the heap, once.
#include <array>
#include <memory>
#include <vector>
#include "simulation/AirGrid.h"
#include "simulation/Element.h"
#include "simulation/ElementNumbers.h"
#include "simulation/GolRules.h"
#include "simulation/GolTypes.h"
#include "simulation/GravityGrid.h"
#include "simulation/MenuSections.h"
#include "simulation/ParticleRecord.h"
#include "simulation/Sign.h"
#include "simulation/StickmanState.h"
#include "simulation/WallKind.h"
#include "simulation/tools/SimTool.h"

// Per pixel, the list of the particles whose rounded position it is, rebuilt each pass.
struct StackHead
{
	int stamp; // frameStamp of the pass that wrote it
	int first;
	int last;
	int count; // particles found after the first
};

// Per particle, its link in its pixel's list.
struct StackLink
{
	int stamp;
	int next;
	int position;
};

// Per pixel, the NBHL particles at it.
struct NbhlTally
{
	int stamp;
	int count;
};

constexpr int PORTAL_CHANNELS = 1001;
constexpr int PORTAL_DIRECTIONS = 8;
constexpr int PORTAL_SLOTS = 80;
constexpr int WIRELESS_CHANNELS = 1001;

// Element numbers kept in particle data (ctype, tmp, tmp2) must pass this before they
// index a table.
constexpr bool IsElementNumber(int n)
{
	return n >= 0 && n < PT_NUM;
}

// The rounded pixel of a particle, (int)(x + 0.5), (int)(y + 0.5); false when it lies
// outside the field (a NaN or huge position included).
inline bool PixelOf(const ParticleRecord &part, int &x, int &y)
{
	float fx = part.x + 0.5f;
	float fy = part.y + 0.5f;
	if (!(fx > -1.0f && fx < float(XRES) && fy > -1.0f && fy < float(YRES)))
		return false;
	x = int(fx);
	y = int(fy);
	return true;
}

constexpr bool InField(int x, int y)
{
	return x >= 0 && x < XRES && y >= 0 && y < YRES;
}

class Simulation
{
public:
	std::unique_ptr<GravityGrid> gravityGrid;
	std::unique_ptr<AirGrid> airGrid;
	std::vector<Sign> signs;
	// Slots beyond the registry's list hold disabled base records.
	std::array<Element, PT_NUM> elements;
	std::vector<std::unique_ptr<SimTool>> tools;
	std::vector<WallKind> wallKinds;
	std::vector<GolTypeInfo> golTypes;
	GolRuleTable golRules{};
	std::vector<MenuSectionInfo> menuSections;

	int frameCount = 0;
	int frameStamp = 0;
	int replaceElement = 0;
	int replaceFlags = 0;
	int blockingCount[YCELLS][XCELLS];
	// [mover][occupant]: 0 blocked, 1 swap, 2 pass, 3 decided per case by TestMove.
	unsigned char MoveKindTable[PT_NUM][PT_NUM];
	// Where a particle-by-particle pass stopped; 0 = the frame is complete.
	int debugIndex = 0;

	int highestIndex = 0;
	int freeHead = 0;
	int liveCount = 0;
	bool recountTypes = true;
	int typeCounts[PT_NUM];

	int wirelessActivity = 0;
	int empFlash = 0;
	int empTrigger = 0;
	bool etrdListValid = false;
	int etrdIdleCount = 0;
	int lightningLimit = 0;
	bool looseSolids = false;

	StickmanState stickman1;
	StickmanState stickman2;
	StickmanState fighters[MAX_FIGHTERS];
	unsigned char fighterCount = 0;
	bool gravityMaskDirty = false;

	ParticleRecord portalStore[PORTAL_CHANNELS][PORTAL_DIRECTIONS][PORTAL_SLOTS];
	int portalDx[PORTAL_DIRECTIONS] = { -1, 0, 1, 1, 1, 0, -1, -1 };
	int portalDy[PORTAL_DIRECTIONS] = { -1, -1, -1, 0, 1, 1, 1, 0 };
	// Per channel the current and the next value.
	int wireless[WIRELESS_CHANNELS][2];

	int golStepCounter = 0;
	int golSpeed = 1;
	unsigned char golTypeMap[YRES][XRES];
	GolNeighbourRecord golNeighbours[YRES][XRES];

	// Handles into the air grid.
	float (*velocityX)[XCELLS] = nullptr;
	float (*velocityY)[XCELLS] = nullptr;
	float (*pressure)[XCELLS] = nullptr;
	float (*ambientHeatMap)[XCELLS] = nullptr;
	// Ambient heat of each cell before this frame's air step.
	float previousHeat[YCELLS][XCELLS];

	// Handles into the gravity grid, refreshed after every exchange with its worker.
	float (*forceX)[XCELLS] = nullptr;
	float (*forceY)[XCELLS] = nullptr;
	float (*magnitude)[XCELLS] = nullptr;
	float (*mass)[XCELLS] = nullptr;

	unsigned char walls[YCELLS][XCELLS];
	unsigned char electricWalls[YCELLS][XCELLS];
	float fanVx[YCELLS][XCELLS];
	float fanVy[YCELLS][XCELLS];

	ParticleRecord parts[NUM_PARTS];
	StackLink stackLinks[NUM_PARTS];
	NbhlTally nbhlTallies[YRES][XRES];
	// The particle at each pixel, energy particles excepted: (index << 9) | type.
	unsigned pmap[YRES][XRES];
	StackHead stackHeads[YRES][XRES];
	// The energy particle at each pixel.
	unsigned photons[YRES][XRES];
	float pendingPressure[NUM_PARTS];
	int pixelCounts[YRES][XRES];

	// 0 void (particles leaving the field vanish), 1 solid (WALL on the border cells), 2 loop.
	int edgeMode = 0;
	// 0 down, 1 off, 2 toward the centre.
	int gravityMode = 0;
	int legacyMode = 0;
	int ambientHeat = 0;
	int waterEqualisation = 0;
	int paused = 0;
	int framesToRender = 0;
	int sandEffect = 0;
	int sandColour = 0; // -20 to 20
	int sandPhase = 0; // degrees

	Simulation();
	~Simulation();
	Simulation(const Simulation &) = delete;
	Simulation &operator=(const Simulation &) = delete;

	void Clear();
	void RebuildMaps(bool frameStep);
	void AddPressure(int index, int cellX, int cellY, float amount);

	// p: -1 normal, -2 drawing, -3 forced, or the index of a live particle to re-create
	// in place. The index made or touched, or -1.
	int CreateParticle(int p, int x, int y, int type, int variant);
	int CreateParticleAt(int x, int y, int type, int variant);
	void RemoveParticle(int i);
	void RemoveParticleAt(int x, int y);
	// True when the particle was removed instead.
	bool ChangeType(int i, int x, int y, int type);
	bool ChangeTypeUnchecked(int i, int x, int y, int type);
	void SparkPscnAt(int x, int y);
	int ElementByName(const char *name) const;

	void BuildMoveTable();
	int TestMove(int type, int x, int y, unsigned *occupant, int index);
	// TestMove without the field-bounds test, for callers whose pixel is always inside.
	int TestMoveBasic(int type, int x, int y, unsigned *occupant, int index);
	bool IsBlockedByWall(int x, int y, int type) const;

	void GravityAt(int x, int y, float g, float n, float *gx, float *gy) const;

private:
	// The fighter record a FIGH particle's tmp names, or null when tmp is not 0..99.
	StickmanState *FighterRecord(int tmp);
	// Frees the fighter record numbered tmp when it is one and in use.
	void ReleaseFighter(int tmp);
	// Undoes what particle i's element keeps outside the particle: figure, spawn point,
	// fighter, electrode and soap records.
	void ReleaseBookkeeping(int i);
	bool IsAnchoredSolid(int type, int index) const;
	int SparkAt(int p, int x, int y);
	void DrawOnto(int occupant, int type, int variant);
	// Returns -1 when the set-up refused the particle, otherwise the slot.
	int SetUpParticle(int slot, int x, int y, int type, int variant);
	void TintPowder(ParticleRecord &part, int type);
};
