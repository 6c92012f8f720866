#pragma once
// The element classes. Each only fills the Element record in its constructor;
// behaviour shared with other elements is declared here as static members.
#include "simulation/Element.h"
#include "simulation/ElementNumbers.h"

struct StickmanState;

class Element_NONE : public Element
{
public:
	Element_NONE();
};

class Element_DUST : public Element
{
public:
	Element_DUST();
};

class Element_WATR : public Element
{
public:
	Element_WATR();
	static int Update(UPDATE_FUNC_ARGS);
};

class Element_OIL : public Element
{
public:
	Element_OIL();
};

class Element_FIRE : public Element
{
public:
	Element_FIRE();
	// The burning update; LAVA and PLSM store it too, NEUT, PHOT and SPRK call it.
	static int Update(UPDATE_FUNC_ARGS);
	// The older melting and quenching rules of legacy mode; 1 when the particle itself
	// was removed or changed.
	static int LegacyContact(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
};

class Element_STNE : public Element
{
public:
	Element_STNE();
};

class Element_LAVA : public Element
{
public:
	Element_LAVA();
};

class Element_GUNP : public Element
{
public:
	Element_GUNP();
};

class Element_NITR : public Element
{
public:
	Element_NITR();
};

class Element_CLNE : public Element
{
public:
	Element_CLNE();
};

class Element_GAS : public Element
{
public:
	Element_GAS();
};

class Element_PLEX : public Element
{
public:
	Element_PLEX();
};

class Element_GOO : public Element
{
public:
	Element_GOO();
};

class Element_ICEI : public Element
{
public:
	Element_ICEI();
};

class Element_METL : public Element
{
public:
	Element_METL();
};

class Element_SPRK : public Element
{
public:
	Element_SPRK();
};

class Element_SNOW : public Element
{
public:
	Element_SNOW();
};

class Element_WOOD : public Element
{
public:
	Element_WOOD();
};

class Element_NEUT : public Element
{
public:
	Element_NEUT();
};

class Element_PLUT : public Element
{
public:
	Element_PLUT();
};

class Element_PLNT : public Element
{
public:
	Element_PLNT();
};

class Element_ACID : public Element
{
public:
	Element_ACID();
};

class Element_VOID : public Element
{
public:
	Element_VOID();
};

class Element_WTRV : public Element
{
public:
	Element_WTRV();
	static int Update(UPDATE_FUNC_ARGS);
};

class Element_CNCT : public Element
{
public:
	Element_CNCT();
};

class Element_DSTW : public Element
{
public:
	Element_DSTW();
};

class Element_SALT : public Element
{
public:
	Element_SALT();
};

class Element_SLTW : public Element
{
public:
	Element_SLTW();
};

class Element_DMND : public Element
{
public:
	Element_DMND();
};

class Element_BMTL : public Element
{
public:
	Element_BMTL();
};

class Element_BRMT : public Element
{
public:
	Element_BRMT();
};

class Element_PHOT : public Element
{
public:
	Element_PHOT();
};

class Element_URAN : public Element
{
public:
	Element_URAN();
};

class Element_WAX : public Element
{
public:
	Element_WAX();
};

class Element_MWAX : public Element
{
public:
	Element_MWAX();
};

class Element_PSCN : public Element
{
public:
	Element_PSCN();
};

class Element_NSCN : public Element
{
public:
	Element_NSCN();
};

class Element_LNTG : public Element
{
public:
	Element_LNTG();
};

class Element_INSL : public Element
{
public:
	Element_INSL();
};

class Element_BHOL : public Element
{
public:
	Element_BHOL();
};

class Element_WHOL : public Element
{
public:
	Element_WHOL();
};

class Element_RBDM : public Element
{
public:
	Element_RBDM();
};

class Element_LRBD : public Element
{
public:
	Element_LRBD();
};

class Element_NTCT : public Element
{
public:
	Element_NTCT();
};

class Element_SAND : public Element
{
public:
	Element_SAND();
};

class Element_GLAS : public Element
{
public:
	Element_GLAS();
};

class Element_PTCT : public Element
{
public:
	Element_PTCT();
};

class Element_BGLA : public Element
{
public:
	Element_BGLA();
};

class Element_THDR : public Element
{
public:
	Element_THDR();
};

class Element_PLSM : public Element
{
public:
	Element_PLSM();
};

class Element_ETRD : public Element
{
public:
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

	Element_ETRD();
	static void BuildSearchOffsets();
	static bool CloserOffset(const SearchOffset &a, const SearchOffset &b);
};

class Element_NICE : public Element
{
public:
	Element_NICE();
};

class Element_NBLE : public Element
{
public:
	Element_NBLE();
};

class Element_BTRY : public Element
{
public:
	Element_BTRY();
	static int Update(UPDATE_FUNC_ARGS);
};

class Element_LCRY : public Element
{
public:
	Element_LCRY();
};

class Element_STKM : public Element
{
public:
	Element_STKM();
	// Puts the legs of figure at rest under particle i.
	static void ResetLegs(Simulation *sim, StickmanState *figure, int i);
	// Shared with STKM2 and FIGH.
	static int Graphics(GRAPHICS_FUNC_ARGS);
};

class Element_SWCH : public Element
{
public:
	Element_SWCH();
};

class Element_SMKE : public Element
{
public:
	Element_SMKE();
};

class Element_DESL : public Element
{
public:
	Element_DESL();
};

class Element_COAL : public Element
{
public:
	Element_COAL();
	// Shared with BCOL, its broken form.
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
};

class Element_LO2 : public Element
{
public:
	Element_LO2();
};

class Element_O2 : public Element
{
public:
	Element_O2();
};

class Element_INWR : public Element
{
public:
	Element_INWR();
};

class Element_YEST : public Element
{
public:
	Element_YEST();
};

class Element_DYST : public Element
{
public:
	Element_DYST();
};

class Element_THRM : public Element
{
public:
	Element_THRM();
};

class Element_GLOW : public Element
{
public:
	Element_GLOW();
};

class Element_BRCK : public Element
{
public:
	Element_BRCK();
};

class Element_CFLM : public Element
{
public:
	Element_CFLM();
};

class Element_FIRW : public Element
{
public:
	Element_FIRW();
};

class Element_FUSE : public Element
{
public:
	Element_FUSE();
};

class Element_FSEP : public Element
{
public:
	Element_FSEP();
};

class Element_AMTR : public Element
{
public:
	Element_AMTR();
};

class Element_BCOL : public Element
{
public:
	Element_BCOL();
};

class Element_PCLN : public Element
{
public:
	Element_PCLN();
};

class Element_HSWC : public Element
{
public:
	Element_HSWC();
};

class Element_IRON : public Element
{
public:
	Element_IRON();
};

class Element_MORT : public Element
{
public:
	Element_MORT();
};

class Element_LIFE : public Element
{
public:
	Element_LIFE();
	// One colour (0xRRGGBB) per Game-of-Life type, filled by the first constructor.
	static unsigned TypeColours[24];
};

class Element_DLAY : public Element
{
public:
	Element_DLAY();
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
};

class Element_CO2 : public Element
{
public:
	Element_CO2();
};

class Element_DRIC : public Element
{
public:
	Element_DRIC();
};

class Element_CBNW : public Element
{
public:
	Element_CBNW();
};

class Element_STOR : public Element
{
public:
	Element_STOR();
};

class Element_PVOD : public Element
{
public:
	Element_PVOD();
};

class Element_CONV : public Element
{
public:
	Element_CONV();
};

class Element_CAUS : public Element
{
public:
	Element_CAUS();
};

class Element_LIGH : public Element
{
public:
	Element_LIGH();
};

class Element_TESC : public Element
{
public:
	Element_TESC();
};

class Element_DEST : public Element
{
public:
	Element_DEST();
};

class Element_SPNG : public Element
{
public:
	Element_SPNG();
};

class Element_RIME : public Element
{
public:
	Element_RIME();
};

class Element_FOG : public Element
{
public:
	Element_FOG();
};

class Element_BCLN : public Element
{
public:
	Element_BCLN();
};

class Element_LOVE : public Element
{
public:
	Element_LOVE();
};

class Element_DEUT : public Element
{
public:
	Element_DEUT();
};

class Element_WARP : public Element
{
public:
	Element_WARP();
};

class Element_PUMP : public Element
{
public:
	Element_PUMP();
};

class Element_FWRK : public Element
{
public:
	Element_FWRK();
};

class Element_PIPE : public Element
{
public:
	Element_PIPE();
	// Shared by PIPE and PPIP.
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
};

class Element_FRZZ : public Element
{
public:
	Element_FRZZ();
};

class Element_FRZW : public Element
{
public:
	Element_FRZW();
};

class Element_GRAV : public Element
{
public:
	Element_GRAV();
};

class Element_BIZR : public Element
{
public:
	Element_BIZR();
	// Shared by BIZR, BIZRG and BIZRS.
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
};

class Element_BIZRG : public Element
{
public:
	Element_BIZRG();
};

class Element_BIZRS : public Element
{
public:
	Element_BIZRS();
};

class Element_INST : public Element
{
public:
	Element_INST();
};

class Element_ISOZ : public Element
{
public:
	Element_ISOZ();
};

class Element_ISZS : public Element
{
public:
	Element_ISZS();
};

class Element_PRTI : public Element
{
public:
	Element_PRTI();
};

class Element_PRTO : public Element
{
public:
	Element_PRTO();
};

class Element_PSTE : public Element
{
public:
	Element_PSTE();
};

class Element_PSTS : public Element
{
public:
	Element_PSTS();
};

class Element_ANAR : public Element
{
public:
	Element_ANAR();
};

class Element_VINE : public Element
{
public:
	Element_VINE();
};

class Element_INVIS : public Element
{
public:
	Element_INVIS();
};

class Element_116 : public Element
{
public:
	Element_116();
};

class Element_SPAWN2 : public Element
{
public:
	Element_SPAWN2();
};

class Element_SPAWN : public Element
{
public:
	Element_SPAWN();
};

class Element_SHLD1 : public Element
{
public:
	Element_SHLD1();
};

class Element_SHLD2 : public Element
{
public:
	Element_SHLD2();
};

class Element_SHLD3 : public Element
{
public:
	Element_SHLD3();
};

class Element_SHLD4 : public Element
{
public:
	Element_SHLD4();
};

class Element_LOLZ : public Element
{
public:
	Element_LOLZ();
};

class Element_WIFI : public Element
{
public:
	Element_WIFI();
};

class Element_FILT : public Element
{
public:
	Element_FILT();
	// The filter's own wavelength set: its ctype, or five bands chosen by its temperature.
	static int EffectiveWavelengths(const ParticleRecord &filt);
	// The light's new set after passing the filter, by the filter's mode (tmp).
	static int TransformWavelengths(const ParticleRecord &filt, int w);
	static int Graphics(GRAPHICS_FUNC_ARGS);
};

class Element_ARAY : public Element
{
public:
	Element_ARAY();
	static int Update(UPDATE_FUNC_ARGS);
};

class Element_BRAY : public Element
{
public:
	Element_BRAY();
	static int Graphics(GRAPHICS_FUNC_ARGS);
};

class Element_STKM2 : public Element
{
public:
	Element_STKM2();
};

class Element_BOMB : public Element
{
public:
	Element_BOMB();
};

class Element_C5 : public Element
{
public:
	Element_C5();
};

class Element_SING : public Element
{
public:
	Element_SING();
};

class Element_QRTZ : public Element
{
public:
	Element_QRTZ();
	// Shared with PQRT, its powdered form.
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
};

class Element_PQRT : public Element
{
public:
	Element_PQRT();
};

class Element_EMP : public Element
{
public:
	Element_EMP();
	// n pulses over the whole field, all triggered in one frame; always 0.
	static int Discharge(Simulation *sim, int n);
	static int Graphics(GRAPHICS_FUNC_ARGS);
};

class Element_BREC : public Element
{
public:
	Element_BREC();
};

class Element_ELEC : public Element
{
public:
	Element_ELEC();
};

class Element_ACEL : public Element
{
public:
	Element_ACEL();
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
};

class Element_DCEL : public Element
{
public:
	Element_DCEL();
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
};

class Element_BANG : public Element
{
public:
	Element_BANG();
};

class Element_IGNT : public Element
{
public:
	Element_IGNT();
};

class Element_BOYL : public Element
{
public:
	Element_BOYL();
};

class Element_GEL : public Element
{
public:
	Element_GEL();
};

class Element_TRON : public Element
{
public:
	Element_TRON();
	// Head colours (0xRRGGBB) by the top five bits of the hue, filled by the constructor.
	static unsigned HeadColours[32];
};

class Element_TTAN : public Element
{
public:
	Element_TTAN();
};

class Element_EXOT : public Element
{
public:
	Element_EXOT();
};

class Element_146 : public Element
{
public:
	Element_146();
};

class Element_EMBR : public Element
{
public:
	Element_EMBR();
};

class Element_H2 : public Element
{
public:
	Element_H2();
};

class Element_SOAP : public Element
{
public:
	Element_SOAP();
	// Detaches particle i from its bubble chain; called whenever a SOAP particle is
	// removed, re-created in place or changes type.
	static void Unlink(Simulation *sim, int i);
};

class Element_NBHL : public Element
{
public:
	Element_NBHL();
};

class Element_NWHL : public Element
{
public:
	Element_NWHL();
};

class Element_MERC : public Element
{
public:
	Element_MERC();
};

class Element_PBCN : public Element
{
public:
	Element_PBCN();
};

class Element_GPMP : public Element
{
public:
	Element_GPMP();
};

class Element_CLST : public Element
{
public:
	Element_CLST();
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
};

class Element_WIRE : public Element
{
public:
	Element_WIRE();
};

class Element_GBMB : public Element
{
public:
	Element_GBMB();
};

class Element_FIGH : public Element
{
public:
	Element_FIGH();
};

class Element_FRAY : public Element
{
public:
	Element_FRAY();
};

class Element_RPEL : public Element
{
public:
	Element_RPEL();
};

class Element_PPIP : public Element
{
public:
	Element_PPIP();
};

class Element_DTEC : public Element
{
public:
	Element_DTEC();
};

class Element_DMG : public Element
{
public:
	Element_DMG();
};

class Element_TSNS : public Element
{
public:
	Element_TSNS();
};

class Element_VIBR : public Element
{
public:
	Element_VIBR();
	// Shared with BVBR.
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
};

class Element_BVBR : public Element
{
public:
	Element_BVBR();
};

class Element_CRAY : public Element
{
public:
	Element_CRAY();
	static int Update(UPDATE_FUNC_ARGS);
	// An opaque 0xAARRGGBB colour of a wavelength set, each channel capped at 255.
	static unsigned WavelengthColour(int wavelengths);
};

class Element_PSTN : public Element
{
public:
	Element_PSTN();
};

class Element_FRME : public Element
{
public:
	Element_FRME();
};

class Element_GOLD : public Element
{
public:
	Element_GOLD();
};

class Element_TUNG : public Element
{
public:
	Element_TUNG();
};

class Element_PSNS : public Element
{
public:
	Element_PSNS();
};

class Element_PROT : public Element
{
public:
	Element_PROT();
};

class Element_VIRS : public Element
{
public:
	Element_VIRS();
	// Shared by VIRS, VRSS and VRSG.
	static int Update(UPDATE_FUNC_ARGS);
};

class Element_VRSS : public Element
{
public:
	Element_VRSS();
};

class Element_VRSG : public Element
{
public:
	Element_VRSG();
};

class Element_GRVT : public Element
{
public:
	Element_GRVT();
};

class Element_DRAY : public Element
{
public:
	Element_DRAY();
	static int Update(UPDATE_FUNC_ARGS);
	static bool InBounds(int x, int y);
};

class Element_CRMC : public Element
{
public:
	Element_CRMC();
	static int Update(UPDATE_FUNC_ARGS);
	static int Graphics(GRAPHICS_FUNC_ARGS);
};

class Element_HEAC : public Element
{
public:
	Element_HEAC();
};

class Element_SAWD : public Element
{
public:
	Element_SAWD();
};

class Element_POLO : public Element
{
public:
	Element_POLO();
};

class Element_RFRG : public Element
{
public:
	Element_RFRG();
	// Shared with RFGL, its liquid form.
	static int Update(UPDATE_FUNC_ARGS);
};

class Element_RFGL : public Element
{
public:
	Element_RFGL();
};

class Element_LSNS : public Element
{
public:
	Element_LSNS();
};

class Element_LDTC : public Element
{
public:
	Element_LDTC();
};

class Element_GASEOUS : public Element
{
public:
	Element_GASEOUS();
};

class Element_RWASTE : public Element
{
public:
	Element_RWASTE();
};

class Element_LIQUID : public Element
{
public:
	Element_LIQUID();
};

class Element_GAMMA : public Element
{
public:
	Element_GAMMA();
};

class Element_SOLID : public Element
{
public:
	Element_SOLID();
};

class Element_ASPR : public Element
{
public:
	Element_ASPR();
	static int Update(UPDATE_FUNC_ARGS);
};
