#pragma once
// The whole simulated world: every particle, the per-pixel and per-cell maps, the air
// and gravity grids, the 512 element records, the tools, the start-up tables, the
// signs and the options. Element code, tools, the renderer, the save bridge and the
// script host read and write its members directly. It is tens of megabytes: make it
// on the heap, once.
#include <array>
#include <cstddef>
#include <memory>
#include <vector>
#include "simulation/AirGrid.h"
#include "simulation/CoordStack.h"
#include "simulation/DecorationModes.h"
#include "simulation/Element.h"
#include "records/ElementNumbers.h"
#include "simulation/GolRules.h"
#include "simulation/GolTypes.h"
#include "simulation/GravityGrid.h"
#include "simulation/MenuSections.h"
#include "records/ParticleRecord.h"
#include "simulation/PixelsAhead.h"
#include "simulation/PointSample.h"
#include "simulation/PortalStore.h"
#include "records/Sign.h"
#include "simulation/SimulationHooks.h"
#include "simulation/StickmanState.h"
#include "simulation/WallKind.h"
#include "simulation/tools/SimTool.h"

class BrushShape;
class GameSave;
class Snapshot;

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

// A row run of the wall flood or the power spread that still has rows to visit.
struct WallSpan
{
	int y;
	int x1;
	int x2;
	int next;
	int phase;
};

constexpr int WIRELESS_CHANNELS = 1001;
// Room for the particle pass's caches (a static assertion beside their type checks it).
constexpr std::size_t PASS_CACHE_BYTES = 560 * 1024;

// Element numbers kept in particle data (ctype, tmp, tmp2) must pass this before they
// index a table.
constexpr bool IsElementNumber(int n)
{
	return n >= 0 && n < PT_NUM;
}

// The edge modes a simulation has: 0 void, 1 solid, 2 loop.
constexpr int EDGE_MODES = 3;

constexpr bool IsEdgeMode(int mode)
{
	return mode >= 0 && mode < EDGE_MODES;
}

// The rounded pixel of a particle, (int)(x + 0.5), (int)(y + 0.5); false when it lies
// outside the field (a NaN or huge position included).
inline bool PixelOf(const ParticleRecord &part, int &x, int &y)
{
	return RoundedPixelIn<0, XRES, 0, YRES>(part, x, y);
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
	// Slots beyond the registry's list hold disabled base records. Read them freely;
	// write one through SetElement, which keeps what the engine derives from them.
	std::array<Element, PT_NUM> elements;
	std::vector<std::unique_ptr<SimTool>> tools;
	std::vector<WallKind> wallKinds;
	std::vector<GolTypeInfo> golTypes;
	GolRuleTable golRules{};
	std::vector<MenuSectionInfo> menuSections;
	// What the script host fills in for this simulation.
	SimulationHooks hooks;

	int frameCount = 0;
	int frameStamp = 0;
	// The last frameStamp under which any NBHL tally was written: until then no pixel of
	// the pass can be held by an NBHL, and the pass need not look.
	int nbhlTallyStamp = -1;
	// Moves on with every particle created, removed or retyped through the engine's calls.
	unsigned particleEdits = 0;
	// The stack lists a running map rebuild made in its scan, for the pass that follows
	// at once: under frameStamp scanListsStamp, complete for the particles below
	// scanListsEnd, and good while particleEdits is still scanListsEdits. Code that moves
	// particles by hand between BeforeFrame and the pass must clear scanListsStamp.
	int scanListsStamp = -1;
	int scanListsEnd = 0;
	unsigned scanListsEdits = 0;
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
	// Element_PPIP::TriggerPending: PPIP pending bits to hand over at the next frame's start.
	int ppipTriggerPending = 0;
	int lightningLimit = 0;
	bool looseSolids = false;

	StickmanState stickman1;
	StickmanState stickman2;
	StickmanState fighters[MAX_FIGHTERS];
	unsigned char fighterCount = 0;
	bool gravityMaskDirty = false;

	PortalStore portalStore;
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
	// LOVE and LOLZ marks per 9 x 9 block of pixels, set and consumed by BeforeFrame.
	unsigned char loveMarks[YRES / 9 + 1][XRES / 9 + 1] = {};
	unsigned char lolzMarks[YRES / 9 + 1][XRES / 9 + 1] = {};


	// What the particle pass derives from the element records: a PassCaches (the
	// engine's own type, simulation/private/PassCaches.h), kept in place rather than
	// behind a pointer, as the turn of every particle reads it.
	alignas(64) unsigned char passCacheStorage[PASS_CACHE_BYTES];

	Simulation();
	~Simulation();
	Simulation(const Simulation &) = delete;
	Simulation &operator=(const Simulation &) = delete;

	void Clear();
	void RebuildMaps(bool frameStep);
	// What the map rebuild leaves: every map entry names a particle of its type whose
	// pixel it is, and the free list runs through dead slots in index order. A debug
	// build checks it after every rebuild.
	bool MapsAndFreeListAgree() const;

	// A frame: BeforeFrame always, then while running (not paused, or a frame to render)
	// UpdateParticleRange(0, NUM_PARTS) and AfterFrame.
	void BeforeFrame();
	// The particles start to end inclusive, never beyond highestIndex (re-read after
	// each); framesToRender counts down once per call.
	void UpdateParticleRange(int start, int end);
	void AfterFrame();
	// Plasma fusion; nothing unless particle i is PLSM.
	void UpdatePlasmaExtra(int i);
	// Turns crowded pixels into NBHL; no frame step calls it.
	void CheckStacking();
	// An element a ctype may name as a material: 1 to 511 and enabled.
	bool IsEnabledElement(int n) const
	{
		return n > 0 && n < PT_NUM && elements[n].Enabled;
	}
	void AddPressure(int index, int cellX, int cellY, float amount);

	// p: -1 normal, -2 drawing, -3 forced, or the index of a live particle to re-create
	// in place. The index made or touched, or -1.
	int CreateParticle(int p, int x, int y, int type, int variant);
	int CreateParticleAt(int x, int y, int type, int variant);
	void RemoveParticle(int i);
	// The NBHL tally of pixel (x, y) as the current pass counts it. The stack-list phase
	// starts a tally afresh only where an NBHL is listed; any other pixel listed in this
	// pass counts none, whatever its tally still holds from an older pass.
	NbhlTally &PassTally(int x, int y)
	{
		NbhlTally &tally = nbhlTallies[y][x];
		if (tally.stamp != frameStamp && stackHeads[y][x].stamp == frameStamp)
			tally = { frameStamp, 0 };
		if (tally.stamp == frameStamp)
			nbhlTallyStamp = frameStamp;
		return tally;
	}
	void RemoveParticleAt(int x, int y);
	// True when the particle was removed instead.
	bool ChangeType(int i, int x, int y, int type);
	bool ChangeTypeUnchecked(int i, int x, int y, int type);
	void SparkPscnAt(int x, int y);
	int ElementByName(const char *name) const;

	// Element record t (1 to PT_NUM - 1) becomes record, and what is derived from the
	// records (the move table, the turn plans, the refusal rows) follows at once, also
	// in the middle of a pass. False (and nothing written) for any other t.
	bool SetElement(int t, const Element &record);
	// One entry of the move table, and the rows derived from the table follow at once,
	// also in the middle of a pass. False (and nothing written) for a type outside the table.
	bool SetMoveKind(int mover, int occupant, unsigned char kind);
	// 0 blocked, 1 swap, 2 pass for a particle of type (particle index, -1 for none)
	// stepping onto (x, y); occupant receives the pixel's map word with its current type.
	inline int TestMove(int type, int x, int y, unsigned *occupant, int index);
	// TestMove without the field-bounds test, for callers whose pixel is always inside.
	inline int TestMoveBasic(int type, int x, int y, unsigned *occupant, int index);

	// Parts of TestMoveBasic's rules, shared with the movement's refusal rows.
	// A TYPE_SOLID mover or occupant not loosened by tmp2 > 999 (index -1: no particle).
	inline bool IsAnchoredSolid(int type, int index) const;
	// The weight rule: a heavier mover swaps with a lighter occupant, unless either is
	// anchored or the mover is CNCT.
	static constexpr bool MoverCanOutweigh(int type, bool moverAnchored)
	{
		return !moverAnchored && type != PT_CNCT;
	}
	inline bool Outweighs(int weight, int o) const
	{
		return weight > elements[o].Weight;
	}
	// The weight rule's kind once it applies: a swap, except onto CNCT, which only settles
	// a data-dependent kind.
	static constexpr int WeighedKind(int kind, int o)
	{
		return o != PT_CNCT || kind == 3 ? 1 : kind;
	}
	// Swaps (kind 1) that do more than exchange two pixels, by the occupant and by the
	// mover: TryMove's special cases.
	static constexpr bool SwapActsOnOccupant(int o)
	{
		return o == PT_BHOL || o == PT_NBHL || o == PT_VOID || o == PT_PVOD || o == PT_WHOL || o == PT_NWHL ||
			o == PT_DEUT || o == PT_VIBR || o == PT_BVBR;
	}
	static constexpr bool SwapActsOnMover(int type)
	{
		return type == PT_CNCT || type == PT_GBMB || type == PT_NEUT;
	}
	bool IsBlockedByWall(int x, int y, int type) const;
	// Type 0: the pixel is empty in both maps; otherwise the map of that type holds it.
	bool PixelHolds(int x, int y, int type) const;
	// What lies midway between particles i and j (for INSL whatever is there, for any
	// other type that type or 0).
	int MidpointType(int i, int j, int type) const;
	// Four bytes of each word, lowest first, and back.
	static void UnpackOrbitBytes(unsigned a, unsigned b, int outA[4], int outB[4]);
	static void PackOrbitBytes(unsigned *a, unsigned *b, const int inA[4], const int inB[4]);

	// 1: particle i may be placed at (nx, ny); 0: blocked, removed or captured.
	int TryMove(int i, int x, int y, int nx, int ny);
	// 1 moved, 0 not moved, -1 left the field and was removed.
	int MoveParticle(int i, int x, int y, float fx, float fy);
	// MoveParticle for a caller that has made TryMove's tests itself: edge mode not loop,
	// (nx, ny) the rounded (fx, fy), inside the field and not (x, y), (x, y) inside the
	// field, particle i of a valid nonzero type, and kind and occupant from TestMove for
	// it onto (nx, ny).
	int MoveTestedParticle(int i, int x, int y, float fx, float fy, int nx, int ny, int kind, unsigned occupant);
	// The same for a step the refusal rows call StepAnswer::Plain (occupant: pmap's word with the
	// occupant's current type, or 0).
	int MovePlainly(int i, int x, int y, float fx, float fy, int nx, int ny, unsigned occupant);

	// Drawing. typeAndVariant: the element in the low 9 bits, the creation variant above.
	// flags: bit 0 replace mode, (flags & 3) == 2 specific delete, -1 the replaceFlags.
	// 1 when a plain creation was refused.
	int BrushPlaceParticle(int x, int y, int typeAndVariant, int flags);
	// 0, or 1 while LIGH is held back (then the single bolt's own result).
	int PaintParticles(int x, int y, int typeAndVariant, BrushShape *brush, int flags);
	void PaintParticleLine(int x1, int y1, int x2, int y2, int typeAndVariant, BrushShape *brush, int flags);
	void FillParticleBox(int x1, int y1, int x2, int y2, int typeAndVariant, int flags);
	// 1 when no plain creation was refused (also when there was nothing to draw).
	int PaintParticlesRadius(int x, int y, int rx, int ry, int typeAndVariant, int flags);
	void CreateParticleLine(int x1, int y1, int x2, int y2, int typeAndVariant);
	// Refuses a negative midpoint count and a variance below 1.
	void CreateArc(int x1, int y1, int x2, int y2, int midpoints, int variance, int typeAndVariant);
	// w and h are extents: the rectangle is x .. x + w, y .. y + h.
	void ClearRect(int x, int y, int w, int h);

	// Walls; coordinates in pixels. Wall numbers outside 0 .. 255 change nothing.
	int PlaceWall(int x, int y, int wall);
	void FillWallBox(int x1, int y1, int x2, int y2, int wall);
	// A brush's radii replace rx and ry.
	int PaintWalls(int x, int y, int rx, int ry, int wall, BrushShape *brush);
	void PaintWallLine(int x1, int y1, int x2, int y2, int rx, int ry, int wall, BrushShape *brush);
	// boundary -1: the start cell decides. 0 when there is nothing to erase, when the wall
	// number names no wall and when the fill would leave the region as it was (the same
	// wall, STREAMLINE); 1 otherwise, a refused start included.
	int FloodFillWalls(int x, int y, int wall, int boundary);
	// A mode that is not an edge mode is stored as 0.
	void ApplyEdgeMode(int mode);
	// Cell coordinates.
	void ElectrifyWallRegion(int cx, int cy);

	// Sparks the connected idle conductor at (x, y): 1 when refused or something was
	// sparked, 0 when nothing was, -1 when the stack ran full.
	int FloodSpark(int x, int y, int sparkTypeAndVariant, int conductor);
	// The pending-pixel stack the floods share, emptied; null when it cannot be had. One
	// flood at a time: nothing that uses it may start another.
	CoordStack *FloodScratch();
	// Writes value (kinds 0, 2, 3, 4; others nothing) into the 4-byte field at fieldOffset
	// of every particle of the connected body at (x, y); a new type goes through
	// ChangeType. 1 done, 0 no particle there, -1 when a buffer was not to be had, the
	// stack overflowed or the offset names no field.
	int FloodSetProperty(int x, int y, std::size_t fieldOffset, int value, int kind);

	void GravityAt(int x, int y, float g, float n, float *gx, float *gy) const;
	// Lets liquid particle i, whose row is y0, jump to a free pixel on top of the body of
	// liquid around (x, y) that lies lower than itself. parity: the particle's visit bit
	// (flags & 4) when the search starts. false = i was moved.
	bool FloodLiquidLevel(int x, int y, int i, int y0, int parity);

	// Photon optics. type is an element number, or negative for the glass query; index is
	// the particle on whose behalf a test is made.
	static unsigned char DirectionMask(float a, float b);
	bool IsBlockingAt(int type, int x, int y, int index);
	bool IsBoundaryAt(int type, int x, int y, int index);
	bool NextBoundaryStep(int type, int *x, int *y, unsigned char mask, int *lastDirection, int index);
	bool SurfaceNormal(int type, int x, int y, float *nx, float *ny, float dx, float dy, int index);
	// True when a surface was found and a normal written.
	bool TracePhotonPath(int type, float *nx, float *ny, int index, float x, float y, float vx, float vy);
	// The band number (twice its centre wavelength) or -1; may narrow a wide ctype.
	int WavelengthBin(int *ctype);
	void EmitGainPhoton(int i);
	void EmitGlassPhoton(int i);
	// The glass crossing of photon i leaving its pixel (x, y) for a pixel of which exactly
	// one holds glass: bends its velocity, or mirrors it when the light is totally
	// reflected (stays: its target becomes its own position). false when it was removed.
	bool RefractPhoton(int i, int x, int y, bool &stays);
	// The mirroring of particle i of type t whose step onto (nx, ny) was refused, after
	// the neutron's chance and the pipe storage of the movement. false when removed.
	bool ReflectParticle(int i, int t, int nx, int ny);

	// Simulation tools; toolIndex selects an entry of tools. The brush must not be null
	// for the line.
	int ApplyToolAt(int x, int y, int toolIndex, int fromX, int fromY, float strength);
	int ApplyToolWithBrush(int x, int y, int toolIndex, BrushShape *brush, float strength);
	void ApplyToolLine(int x1, int y1, int x2, int y2, int toolIndex, float strength, BrushShape *brush);
	void ApplyToolBox(int x1, int y1, int x2, int y2, int toolIndex, float strength);
	PointSample TakeSample(int x, int y);

	std::unique_ptr<Snapshot> MakeSnapshot();
	void RestoreSnapshot(const Snapshot &snapshot);

	void StepGameOfLife();

	// Decoration colours (r, g, b, a from 0 to 255; mode one of DECO_*). The colour
	// test and fill read the renderer's last frame.
	void DecoratePixel(int x, int y, int r, int g, int b, int a, int mode);
	void DecorateWithBrush(int x, int y, int r, int g, int b, int a, int mode, BrushShape *brush);
	void DecorateLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a, int mode, BrushShape *brush);
	void DecorateBox(int x1, int y1, int x2, int y2, int r, int g, int b, int a, int mode);
	bool IsSimilarColour(Renderer *renderer, int x, int y, int mr, int mg, int mb);
	void FloodFillDecoration(Renderer *renderer, int x, int y, int r, int g, int b, int a, int mr, int mg, int mb);

	// Fills the connected region at (x, y) with typeAndVariant, or deletes the connected
	// body there (type 0). boundary: the region's element, 0 for empty pixels, -1 to take
	// it from the start pixel. 1 when refused or something changed, 0 when nothing did,
	// -1 when the pending pixels ran out of room; deleting where only a wall is gives the
	// wall flood's result.
	int FloodFillParticles(int x, int y, int typeAndVariant, int boundary, int flags);

	// Pastes a save with its top-left corner at (x, y) rounded to whole cells, over what
	// is there; neither clears the simulation nor applies the save's options. 0 when
	// loaded, 1 when nothing was (no save, or one that does not decode).
	int LoadFromSaveAt(int x, int y, GameSave *save, bool includePressure);
	int LoadFromSave(GameSave *save, bool includePressure);
	// A save of the cells covering the rectangle with these pixel corners (either order;
	// corners outside the field are moved onto its edge), with the simulation's options.
	std::unique_ptr<GameSave> SaveArea(int x1, int y1, int x2, int y2, bool includePressure);
	std::unique_ptr<GameSave> SaveWhole(bool includePressure);
	void StoreOptionsInSave(GameSave *save);

private:
	// The move table from the records.
	void BuildMoveTable();
	// The LOVE and LOLZ step of BeforeFrame.
	void LayPatterns();
	// The fighter record a FIGH particle's tmp names, or null when tmp is not 0..99.
	StickmanState *FighterRecord(int tmp);
	// Frees the fighter record numbered tmp when it is one and in use.
	void ReleaseFighter(int tmp);
	// Undoes what particle i's element keeps outside the particle: figure, spawn point,
	// fighter, electrode and soap records.
	void ReleaseBookkeeping(int i);
	// The kind for a kind-3 pair (other than SWCH) without the weight rule.
	int OccupantDecidesKind(int type, int o, int occupantIndex, int x, int y) const;
	// The kind a move of the given kind keeps in a cell with a wall.
	int WallFiltersKind(int wall, int kind, int type, int x, int y, bool anchored) const;
	// The per-pixel drawing rule with the flags already resolved.
	int PlaceAtPixel(int x, int y, int typeAndVariant, int flags);
	// False while LIGH is held back; otherwise books the pause and gives the bolt's value.
	bool StartLightning(int rx, int ry, int &typeAndVariant);
	bool StreamlineNear(int cx, int cy) const;
	void PlaceWallInCell(int cx, int cy, int wall);
	bool WallConducts(int cx, int cy) const;
	// Changes particle i in place; false when it was removed instead.
	bool BecomesInPlace(int i, int x, int y, int type);
	void PassEffects(int i, int x, int y, int nx, int ny, unsigned occupant);
	// TryMove after its tests and TestMove.
	int ResolveMove(int i, int x, int y, int nx, int ny, int kind, unsigned occupant);
	// A swap's exchange: the occupant takes the mover's pixel.
	void SwapOccupant(int x, int y, int nx, int ny, unsigned occupant);
	// MoveParticle after TryMove gave kind.
	int FinishMove(int i, int x, int y, float fx, float fy, int nx, int ny, int kind);
	void PhotonMeets(int i, int x, int y, int nx, int ny, unsigned occupant);
	void PhotonMeetsC5(int i, int x, int y, int c);
	int CaptureInPortal(int i, int x, int y, int nx, int ny, int portal);
	int SparkAt(int p, int x, int y);
	void DrawOnto(int occupant, int type, int variant);
	// Returns -1 when the set-up refused the particle, otherwise the slot.
	int SetUpParticle(int slot, int x, int y, int type, int variant);
	void TintPowder(ParticleRecord &part, int type);

	// A horizontal run of a levelling search waiting on its explicit stack: a channel of
	// liquid can wind through tens of thousands of runs, too deep for recursion.
	struct LevelRun
	{
		short x1;
		short x2;
		short y;
		short next; // the column whose neighbour is tested next
		bool downward; // the rows below are being searched
	};
	std::vector<LevelRun> levelRuns;
	// Marks the run through (x, y) visited and lets particle i jump on top of it; true
	// when it jumped.
	bool EnterLevelRun(int x, int y, int i, int y0, int parity);
	// Whether (x, y) holds liquid whose visit bit still equals parity.
	bool UnvisitedLiquid(int x, int y, int parity) const;
	// The glass query of the optics: (x, y) lies in the field and holds GLAS or BGLA.
	bool GlassAt(int x, int y) const;

	// The pending runs of the wall flood and the power spread. Each run takes at least
	// one cell for good, so the grid bounds their number and nothing is allocated.
	std::array<WallSpan, XCELLS * YCELLS> wallSpans;
	// Scratch of the spark and property floods, made on first use and kept: the particle
	// loop starts floods (SPRK on INST, BANG arming), and it allocates nothing per frame.
	std::unique_ptr<CoordStack> floodStack;
	std::unique_ptr<unsigned char[]> floodVisited;
	// The flood scratch, made when missing; false when it cannot be had.
	bool ReadyFloodScratch(bool visitedMap);
};

// The move tests run several times for every particle of every frame: inline, with the
// rare cases (kind 3 occupants, walls) out of line.
inline bool Simulation::IsAnchoredSolid(int type, int index) const
{
	if (!(elements[type].Properties & TYPE_SOLID))
		return false;
	return index < 0 || parts[index].tmp2 <= 999;
}


inline int Simulation::TestMove(int type, int x, int y, unsigned *occupant, int index)
{
	if (unsigned(x) >= unsigned(XRES) || unsigned(y) >= unsigned(YRES))
	{
		if (occupant)
			*occupant = 0;
		return 0;
	}
	return TestMoveBasic(type, x, y, occupant, index);
}

[[gnu::always_inline]] inline int Simulation::TestMoveBasic(int type, int x, int y, unsigned *occupant, int index)
{
	unsigned entry = pmap[y][x];
	int occupantIndex = -1;
	int o = 0;
	if (entry)
	{
		occupantIndex = ID(entry);
		o = parts[occupantIndex].type;
		// A type written into a record outside the element table blocks everything.
		if (!IsElementNumber(o))
		{
			if (occupant)
				*occupant = entry;
			return 0;
		}
		entry = PMAP(occupantIndex, o);
	}
	if (occupant)
		*occupant = entry;
	if (!IsElementNumber(type) || (index >= NUM_PARTS))
		return 0;

	int kind = MoveKindTable[type][o];
	if (type == PT_NEUT && entry && parts[occupantIndex].ctype == PT_GOLD)
		kind = 0;

	const bool moverAnchored = IsAnchoredSolid(type, index);
	const bool occupantAnchored = entry && IsAnchoredSolid(o, occupantIndex);
	if (MoverCanOutweigh(type, moverAnchored) && Outweighs(elements[type].Weight, o) && !occupantAnchored)
		kind = WeighedKind(kind, o);
	else if (kind == 3)
	{
		if (o == PT_SWCH)
			return parts[occupantIndex].life > 9 ? 2 : 0;
		kind = OccupantDecidesKind(type, o, occupantIndex, x, y);
	}

	// The pixel is inside the field: the cell is a plain shift away.
	const int wall = walls[unsigned(y) / CELL][unsigned(x) / CELL];
	if (wall == WL_ERASE)
		return kind;
	return WallFiltersKind(wall, kind, type, x, y, moverAnchored || occupantAnchored);
}
