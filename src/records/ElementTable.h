// The one list of elements, in number order; the numbers (ElementNumbers.h), the
// element classes (ElementClasses.h) and the registry (ElementList.cpp) are all made
// from it. No include guard: each user defines ELEMENT(tag, number, ...) before
// including it and undefines it after.
//
// An entry gives the element's tag (its class is Element_<tag>, written in
// elements/<tag>.cpp), its number, and after that the class's members besides its
// constructor: its static update and graphics functions, and the functions and tables
// it shares with other elements.
// Numbers are stored by saves and scripts, so an existing one never changes; a new
// element takes the next number at the end.
#ifndef ELEMENT
#error "define ELEMENT(tag, number, ...) before including the element list"
#endif

ELEMENT(NONE, 0,
	// The eraser's menu icon, a red cross; the caller owns the picture.
	static PixelImage *MakeIcon(int element, int width, int height);
)
ELEMENT(DUST, 1)
ELEMENT(WATR, 2,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(OIL, 3)
ELEMENT(FIRE, 4,
	// The burning update; LAVA and PLSM store it too, NEUT, PHOT and SPRK call it.
	static int Update(UPDATE_FUNC_ARGS);
	// The older melting and quenching rules of legacy mode; 1 when the particle itself
	// was removed or changed.
	static int LegacyContact(UPDATE_FUNC_ARGS);
	// Sets fire to the particle n of the flammable type at (nx, ny) beside a burner at
	// (x, y), with the chance its fuel and its cell's pressure give; refused, it draws its
	// chance and stays as it is. An explosive one raises the pressure of the burner's
	// cell. LIGH calls it too. True when it caught.
	static bool IgniteNeighbour(Simulation *sim, int n, int type, int nx, int ny, int x, int y, bool refused);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(STNE, 5)
ELEMENT(LAVA, 6,
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(GUNP, 7)
ELEMENT(NITR, 8)
ELEMENT(CLNE, 9,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(GAS, 10)
ELEMENT(PLEX, 11)
ELEMENT(GOO, 12,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(ICEI, 13,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(METL, 14)
ELEMENT(SPRK, 15,
	// The whole conduction rule set: what a spark does to its carrier and passes on.
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(SNOW, 16,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(WOOD, 17,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(NEUT, 18,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
	// Deuterium of the given strength bursting at (x, y): strength / 50 particles of
	// type (at least 1, at most 340) at that temperature, and their pressure on the cell.
	static void DeuteriumBurst(Simulation *sim, int strength, int x, int y, int type, float temperature);
)
ELEMENT(PLUT, 19,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(PLNT, 20,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(ACID, 21,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(VOID, 22)
ELEMENT(WTRV, 23,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(CNCT, 24)
ELEMENT(DSTW, 25,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(SALT, 26)
ELEMENT(SLTW, 27,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(DMND, 28)
ELEMENT(BMTL, 29,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(BRMT, 30,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(PHOT, 31,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(URAN, 32,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(WAX, 33)
ELEMENT(MWAX, 34)
ELEMENT(PSCN, 35)
ELEMENT(NSCN, 36)
ELEMENT(LNTG, 37)
ELEMENT(INSL, 38)
ELEMENT(BHOL, 39)
ELEMENT(WHOL, 40)
ELEMENT(RBDM, 41)
ELEMENT(LRBD, 42)
ELEMENT(NTCT, 43,
	// The semiconductors' cooling; PTCT stores it too, and SPRK calls it for the sparks
	// they carry.
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(SAND, 44)
ELEMENT(GLAS, 45,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(PTCT, 46)
ELEMENT(BGLA, 47)
ELEMENT(THDR, 48,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(PLSM, 49,
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(ETRD, 50,
	struct SearchOffset
	{
		int dx;
		int dy;
		int distance; // |dx| + |dy|
	};
	static constexpr int SearchReach = 12;
	static constexpr std::size_t SearchOffsetCount = 313;
	// Every offset within SearchReach, nearest first.
	static std::vector<SearchOffset> SearchOffsets;
	static void BuildSearchOffsets();
	static bool CloserOffset(const SearchOffset &a, const SearchOffset &b);
	// The nearest idle electrode to particle i by Manhattan distance, or -1.
	static int FindNearestIdle(Simulation *sim, int i);
)
ELEMENT(NICE, 51)
ELEMENT(NBLE, 52)
ELEMENT(BTRY, 53,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(LCRY, 54,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(STKM, 55,
	static int Update(UPDATE_FUNC_ARGS);
	// One frame of the figure whose particle is i and whose state is figure, for the
	// players and the fighters alike; 1 when the particle was removed.
	static int StepFigure(StickmanState *figure, UPDATE_FUNC_ARGS);
	// What the particle at pixel (x, y) does to figure i.
	static void TouchParticle(Simulation *sim, StickmanState *figure, int i, int x, int y);
	// Puts the legs of figure at rest under particle i.
	static void ResetLegs(Simulation *sim, StickmanState *figure, int i);
	// Offers the figure an element to carry; it takes only what it can throw.
	static void ChooseElement(Simulation *sim, StickmanState *figure, int element);
	// Shared with STKM2 and FIGH.
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(SWCH, 56,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
	// Whether (x, y) holds a BRAY of the kind that toggles a switch it crosses (tmp 2).
	static bool IsToggleRayAt(const ParticleRecord *parts, const PositionMap *pmap, int x, int y);
)
ELEMENT(SMKE, 57,
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(DESL, 58)
ELEMENT(COAL, 59,
	// Shared with BCOL, its broken form.
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(LO2, 60)
ELEMENT(O2, 61,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(INWR, 62)
ELEMENT(YEST, 63,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(DYST, 64)
ELEMENT(THRM, 65)
ELEMENT(GLOW, 66,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(BRCK, 67,
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(CFLM, 68,
	static int Graphics(GRAPHICS_FUNC_ARGS);
	// 200 colours of three bytes (red, green, blue), black to pale blue, by life / 2.
	static const unsigned char ColourTable[600];
)
ELEMENT(FIRW, 69,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
	// The 200 red, green, blue triples of the rainbow a burst takes its colour from.
	static const unsigned char *ColourTable();
	// 40 embers of colour c (0xRRGGBB) from particle i at (x, y), which is removed; 1.
	static int Burst(Simulation *sim, int i, int x, int y, int colour);
	// The gravity a rocket of element type feels at (x, y), for it to fly against; where
	// there is none, a random pull. False when that is no direction at all (the
	// element's Gravity is 0 and no Newtonian field is there): nothing launches then.
	static bool LaunchDirection(Simulation *sim, int type, int x, int y, float &gx, float &gy);
)
ELEMENT(FUSE, 70,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(FSEP, 71,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(AMTR, 72,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(BCOL, 73)
ELEMENT(PCLN, 74,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(HSWC, 75,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(IRON, 76,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(MORT, 77,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(LIFE, 78,
	static int Graphics(GRAPHICS_FUNC_ARGS);
	// One colour (0xRRGGBB) per Game-of-Life type, filled by the first constructor.
	static unsigned TypeColours[24];
)
ELEMENT(DLAY, 79,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(CO2, 80,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(DRIC, 81)
ELEMENT(CBNW, 82,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(STOR, 83,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(PVOD, 84,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(CONV, 85,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(CAUS, 86,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(LIGH, 87,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
	// A straight line of bolt particles from (x1, y1) to (x2, y2), both ends included,
	// the last one the next head; it ends early where PlaceSegment says so.
	static void DrawBolt(Simulation *sim, int x1, int y1, int x2, int y2, int type, int temperature, int life,
		int angle, int stage);
	// One point of a bolt: 1 when the bolt ends there (the field's edge, a black hole, a
	// void that would swallow it), else 0.
	static int PlaceSegment(Simulation *sim, int x, int y, int type, int temperature, int life, int angle,
		int stage, int isLast);
	// The nearest particle to i below limit (722 for -1) that lives and is no bolt or
	// energy particle; -1 when none.
	static int NearestTarget(Simulation *sim, int i, int limit);
	// The first particle of type in the 5 x 5 block around particle i; -1 when none.
	static int FindTypeNearby(Simulation *sim, int i, int type);
)
ELEMENT(TESC, 88)
ELEMENT(DEST, 89,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(SPNG, 90,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(RIME, 91,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(FOG, 92,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(BCLN, 93,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(LOVE, 94)
ELEMENT(DEUT, 95,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(WARP, 96,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(PUMP, 97,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(FWRK, 98,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(PIPE, 99,
	// Shared by PIPE and PPIP.
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
	// Hands the store of pipe i on; hops counts the hand-ons so far, origin is the pipe
	// whose update started the chain.
	static void ForwardContents(Simulation *sim, int i, int hops, int origin);
	// The held particle of a store back as a particle; typeFromTmp for STOR's layout,
	// which keeps the held type in tmp. The store's type field is emptied.
	static void UnpackParticle(Simulation *sim, ParticleRecord &from, ParticleRecord &out, bool typeFromTmp);
	static void PackParticle(const ParticleRecord &p, ParticleRecord &pipe);
	// Moves a store; the source's type field is emptied.
	static void PassContents(ParticleRecord &from, ParticleRecord &to, bool typeFromTmp);
	// The flow marks (tmp bits 18-19) after and before the mark of tmp.
	static int NextFlowMark(int tmp);
	static int PreviousFlowMark(int tmp);
)
ELEMENT(FRZZ, 100,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(FRZW, 101,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(GRAV, 102,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(BIZR, 103,
	// Shared by BIZR, BIZRG and BIZRS.
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(BIZRG, 104)
ELEMENT(BIZRS, 105)
ELEMENT(INST, 106)
ELEMENT(ISOZ, 107,
	// The decay into photons under negative pressure; ISZS stores it too.
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(ISZS, 108)
ELEMENT(PRTI, 109,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(PRTO, 110,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(PSTE, 111)
ELEMENT(PSTS, 112)
ELEMENT(ANAR, 113,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(VINE, 114,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(INVIS, 115,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(116, 116)
ELEMENT(SPAWN2, 117)
ELEMENT(SPAWN, 118)
ELEMENT(SHLD1, 119,
	static int Update(UPDATE_FUNC_ARGS);
	// The update of every shield level (1 to 4), from one table of rules.
	static int UpdateLevel(UPDATE_FUNC_ARGS, int level);
)
ELEMENT(SHLD2, 120,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(SHLD3, 121,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(SHLD4, 122,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(LOLZ, 123)
ELEMENT(WIFI, 124,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(FILT, 125,
	// The filter's own wavelength set: its ctype, or five bands chosen by its temperature.
	static int EffectiveWavelengths(const ParticleRecord &filt);
	// The light's new set after passing the filter, by the filter's mode (tmp).
	static int TransformWavelengths(const ParticleRecord &filt, int w);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(ARAY, 126,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(BRAY, 127,
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(STKM2, 128,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(BOMB, 129,
	static int Update(UPDATE_FUNC_ARGS);
	// The flare, which DMG shows too.
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(C5, 130,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(SING, 131,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(QRTZ, 132,
	// Shared with PQRT, its powdered form.
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(PQRT, 133)
ELEMENT(EMP, 134,
	// n pulses over the whole field, all triggered in one frame; always 0.
	static int Discharge(Simulation *sim, int n);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(BREC, 135,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(ELEC, 136,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(ACEL, 137,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(DCEL, 138,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(BANG, 139,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(IGNT, 140,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(BOYL, 141,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(GEL, 142,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(TRON, 143,
	// Head colours (0xRRGGBB) by the top five bits of the hue, filled by the constructor.
	static unsigned HeadColours[32];
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
	// Whether a head may count on entering a pixel whose position-map entry is r within
	// allowance frames.
	static bool CellPassable(const Simulation *sim, unsigned r, int allowance);
	// The room a head at (x, y) has in direction d (0 left, 1 up, 2 right, 3 down),
	// looking len pixels ahead and to the sides.
	static int ScoreDirection(const Simulation *sim, int x, int y, int d, int len);
	// The next head of head i at (x, y), one pixel on in direction d; false when the pixel
	// would not take it.
	static bool SpawnHead(Simulation *sim, int i, int x, int y, int d);
)
ELEMENT(TTAN, 144)
ELEMENT(EXOT, 145,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(146, 146)
ELEMENT(EMBR, 147,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(H2, 148,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(SOAP, 149,
	// Detaches particle i from its bubble chain; called whenever a SOAP particle is
	// removed, re-created in place or changes type.
	static void Unlink(Simulation *sim, int i);
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
	// Joins a to a free end of b.
	static void Link(ParticleRecord *parts, int a, int b);
)
ELEMENT(NBHL, 150,
	static int Update(UPDATE_FUNC_ARGS);
	// The mass an NBHL of this strength adds to its cell each frame, and an NWHL takes.
	static float GravityMass(int strength);
)
ELEMENT(NWHL, 151,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(MERC, 152,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(PBCN, 153,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(GPMP, 154,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(CLST, 155,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(WIRE, 156,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(GBMB, 157,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(FIGH, 158,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(FRAY, 159,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(RPEL, 160,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(PPIP, 161,
	// Marks the PPIP body connected to pixel (x, y) with the pending bit of the spark's
	// source (PSCN, NSCN or INST).
	static void MarkConnected(Simulation *sim, int x, int y, int sparkType);
	// Non-zero while some PPIP may carry pending bits for the next frame's start. Each
	// simulation has its own: the thumbnail renderer loads saves into another one.
	static int &TriggerPending(Simulation &sim);
)
ELEMENT(DTEC, 162,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(DMG, 163,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(TSNS, 164,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(VIBR, 165,
	// Shared with BVBR.
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(BVBR, 166)
ELEMENT(CRAY, 167,
	static int Update(UPDATE_FUNC_ARGS);
	// An opaque 0xAARRGGBB colour of a wavelength set, each channel capped at 255.
	static unsigned WavelengthColour(int wavelengths);
)
ELEMENT(PSTN, 168,
	// The pixels of one scanned row, nearest first: -1 for a free one, otherwise the index
	// of the particle there. Each call that moves things brings its own.
	static constexpr int MoveListLength = 611;
	struct MoveList
	{
		int entry[MoveListLength];
	};
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
	// Scans the row from (x, y) along (dx, dy) into list: the free pixels found in the
	// high 32 bits, the particles recorded in the low 32 bits. amount is above 0.
	static std::int64_t CountFreeCells(Simulation *sim, MoveList &list, int x, int y, int dx, int dy,
		int maxParticles, int amount, bool retract, int stopType);
	// Moves the row from (x, y), and the whole frame when (x, y) holds FRME and singleRow
	// is false; how far the row moved.
	static int ShiftFrame(Simulation *sim, MoveList &list, int x, int y, int dx, int dy, int maxParticles,
		int amount, bool retract, int stopType, bool pullAll, bool singleRow);
)
ELEMENT(FRME, 169,
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(GOLD, 170,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(TUNG, 171,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(PSNS, 172,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(PROT, 173,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
	// Deuterium of the given life bursting into protons at (x, y), as NEUT's burst but
	// drawing its cell's air down; the pressure taken.
	static float DeuteriumBurst(Simulation *sim, int life, int x, int y, int type, float temp);
)
ELEMENT(VIRS, 174,
	// Shared by VIRS, VRSS and VRSG.
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(VRSS, 175,
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(VRSG, 176,
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(GRVT, 177,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(DRAY, 178,
	static int Update(UPDATE_FUNC_ARGS);
	static bool InBounds(int x, int y);
)
ELEMENT(CRMC, 179,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(HEAC, 180,
	static int Update(UPDATE_FUNC_ARGS);
	// Whether the straight line from (x1, y1) to (x2, y2), both ends inside the field,
	// crosses anything that stops heat: an element that conducts none, or an HSWC that is
	// not on. Energy particles never do.
	static bool InsulatorOnLine(Simulation *sim, int x1, int y1, int x2, int y2);
)
ELEMENT(SAWD, 181)
ELEMENT(POLO, 182,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(RFRG, 183,
	// Shared with RFGL, its liquid form.
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(RFGL, 184)
ELEMENT(LSNS, 185,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(LDTC, 186,
	static int Update(UPDATE_FUNC_ARGS);
	// Whether a position-map entry is a conductor that takes a sensor's spark now.
	static bool AcceptsSpark(Simulation *sim, unsigned entry);
	static bool IsPhotonCarrier(int type);
)
ELEMENT(GASEOUS, 187,
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(RWASTE, 188,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(LIQUID, 189,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(GAMMA, 190,
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
)
ELEMENT(SOLID, 191,
	static int Update(UPDATE_FUNC_ARGS);
)
ELEMENT(ASPR, 192,
	static int Update(UPDATE_FUNC_ARGS);
)
