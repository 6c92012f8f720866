#include "simulation/ElementList.h"
#include "simulation/ElementClasses.h"

namespace
{
template<class T>
Element MakeRecord()
{
	// The class only fills the record; the list keeps plain copies.
	return T();
}

using RecordMaker = Element (*)();

// Position n makes element number n.
constexpr RecordMaker elementMakers[PT_DEFINED] = {
	&MakeRecord<Element_NONE>, &MakeRecord<Element_DUST>, &MakeRecord<Element_WATR>, &MakeRecord<Element_OIL>,
	&MakeRecord<Element_FIRE>, &MakeRecord<Element_STNE>, &MakeRecord<Element_LAVA>, &MakeRecord<Element_GUNP>,
	&MakeRecord<Element_NITR>, &MakeRecord<Element_CLNE>, &MakeRecord<Element_GAS>, &MakeRecord<Element_PLEX>,
	&MakeRecord<Element_GOO>, &MakeRecord<Element_ICEI>, &MakeRecord<Element_METL>, &MakeRecord<Element_SPRK>,
	&MakeRecord<Element_SNOW>, &MakeRecord<Element_WOOD>, &MakeRecord<Element_NEUT>, &MakeRecord<Element_PLUT>,
	&MakeRecord<Element_PLNT>, &MakeRecord<Element_ACID>, &MakeRecord<Element_VOID>, &MakeRecord<Element_WTRV>,
	&MakeRecord<Element_CNCT>, &MakeRecord<Element_DSTW>, &MakeRecord<Element_SALT>, &MakeRecord<Element_SLTW>,
	&MakeRecord<Element_DMND>, &MakeRecord<Element_BMTL>, &MakeRecord<Element_BRMT>, &MakeRecord<Element_PHOT>,
	&MakeRecord<Element_URAN>, &MakeRecord<Element_WAX>, &MakeRecord<Element_MWAX>, &MakeRecord<Element_PSCN>,
	&MakeRecord<Element_NSCN>, &MakeRecord<Element_LNTG>, &MakeRecord<Element_INSL>, &MakeRecord<Element_BHOL>,
	&MakeRecord<Element_WHOL>, &MakeRecord<Element_RBDM>, &MakeRecord<Element_LRBD>, &MakeRecord<Element_NTCT>,
	&MakeRecord<Element_SAND>, &MakeRecord<Element_GLAS>, &MakeRecord<Element_PTCT>, &MakeRecord<Element_BGLA>,
	&MakeRecord<Element_THDR>, &MakeRecord<Element_PLSM>, &MakeRecord<Element_ETRD>, &MakeRecord<Element_NICE>,
	&MakeRecord<Element_NBLE>, &MakeRecord<Element_BTRY>, &MakeRecord<Element_LCRY>, &MakeRecord<Element_STKM>,
	&MakeRecord<Element_SWCH>, &MakeRecord<Element_SMKE>, &MakeRecord<Element_DESL>, &MakeRecord<Element_COAL>,
	&MakeRecord<Element_LO2>, &MakeRecord<Element_O2>, &MakeRecord<Element_INWR>, &MakeRecord<Element_YEST>,
	&MakeRecord<Element_DYST>, &MakeRecord<Element_THRM>, &MakeRecord<Element_GLOW>, &MakeRecord<Element_BRCK>,
	&MakeRecord<Element_CFLM>, &MakeRecord<Element_FIRW>, &MakeRecord<Element_FUSE>, &MakeRecord<Element_FSEP>,
	&MakeRecord<Element_AMTR>, &MakeRecord<Element_BCOL>, &MakeRecord<Element_PCLN>, &MakeRecord<Element_HSWC>,
	&MakeRecord<Element_IRON>, &MakeRecord<Element_MORT>, &MakeRecord<Element_LIFE>, &MakeRecord<Element_DLAY>,
	&MakeRecord<Element_CO2>, &MakeRecord<Element_DRIC>, &MakeRecord<Element_CBNW>, &MakeRecord<Element_STOR>,
	&MakeRecord<Element_PVOD>, &MakeRecord<Element_CONV>, &MakeRecord<Element_CAUS>, &MakeRecord<Element_LIGH>,
	&MakeRecord<Element_TESC>, &MakeRecord<Element_DEST>, &MakeRecord<Element_SPNG>, &MakeRecord<Element_RIME>,
	&MakeRecord<Element_FOG>, &MakeRecord<Element_BCLN>, &MakeRecord<Element_LOVE>, &MakeRecord<Element_DEUT>,
	&MakeRecord<Element_WARP>, &MakeRecord<Element_PUMP>, &MakeRecord<Element_FWRK>, &MakeRecord<Element_PIPE>,
	&MakeRecord<Element_FRZZ>, &MakeRecord<Element_FRZW>, &MakeRecord<Element_GRAV>, &MakeRecord<Element_BIZR>,
	&MakeRecord<Element_BIZRG>, &MakeRecord<Element_BIZRS>, &MakeRecord<Element_INST>,
	&MakeRecord<Element_ISOZ>, &MakeRecord<Element_ISZS>, &MakeRecord<Element_PRTI>, &MakeRecord<Element_PRTO>,
	&MakeRecord<Element_PSTE>, &MakeRecord<Element_PSTS>, &MakeRecord<Element_ANAR>, &MakeRecord<Element_VINE>,
	&MakeRecord<Element_INVIS>, &MakeRecord<Element_116>, &MakeRecord<Element_SPAWN2>,
	&MakeRecord<Element_SPAWN>, &MakeRecord<Element_SHLD1>, &MakeRecord<Element_SHLD2>,
	&MakeRecord<Element_SHLD3>, &MakeRecord<Element_SHLD4>, &MakeRecord<Element_LOLZ>,
	&MakeRecord<Element_WIFI>, &MakeRecord<Element_FILT>, &MakeRecord<Element_ARAY>, &MakeRecord<Element_BRAY>,
	&MakeRecord<Element_STKM2>, &MakeRecord<Element_BOMB>, &MakeRecord<Element_C5>, &MakeRecord<Element_SING>,
	&MakeRecord<Element_QRTZ>, &MakeRecord<Element_PQRT>, &MakeRecord<Element_EMP>, &MakeRecord<Element_BREC>,
	&MakeRecord<Element_ELEC>, &MakeRecord<Element_ACEL>, &MakeRecord<Element_DCEL>, &MakeRecord<Element_BANG>,
	&MakeRecord<Element_IGNT>, &MakeRecord<Element_BOYL>, &MakeRecord<Element_GEL>, &MakeRecord<Element_TRON>,
	&MakeRecord<Element_TTAN>, &MakeRecord<Element_EXOT>, &MakeRecord<Element_146>, &MakeRecord<Element_EMBR>,
	&MakeRecord<Element_H2>, &MakeRecord<Element_SOAP>, &MakeRecord<Element_NBHL>, &MakeRecord<Element_NWHL>,
	&MakeRecord<Element_MERC>, &MakeRecord<Element_PBCN>, &MakeRecord<Element_GPMP>, &MakeRecord<Element_CLST>,
	&MakeRecord<Element_WIRE>, &MakeRecord<Element_GBMB>, &MakeRecord<Element_FIGH>, &MakeRecord<Element_FRAY>,
	&MakeRecord<Element_RPEL>, &MakeRecord<Element_PPIP>, &MakeRecord<Element_DTEC>, &MakeRecord<Element_DMG>,
	&MakeRecord<Element_TSNS>, &MakeRecord<Element_VIBR>, &MakeRecord<Element_BVBR>, &MakeRecord<Element_CRAY>,
	&MakeRecord<Element_PSTN>, &MakeRecord<Element_FRME>, &MakeRecord<Element_GOLD>, &MakeRecord<Element_TUNG>,
	&MakeRecord<Element_PSNS>, &MakeRecord<Element_PROT>, &MakeRecord<Element_VIRS>, &MakeRecord<Element_VRSS>,
	&MakeRecord<Element_VRSG>, &MakeRecord<Element_GRVT>, &MakeRecord<Element_DRAY>, &MakeRecord<Element_CRMC>,
	&MakeRecord<Element_HEAC>, &MakeRecord<Element_SAWD>, &MakeRecord<Element_POLO>, &MakeRecord<Element_RFRG>,
	&MakeRecord<Element_RFGL>, &MakeRecord<Element_LSNS>, &MakeRecord<Element_LDTC>,
	&MakeRecord<Element_GASEOUS>, &MakeRecord<Element_RWASTE>, &MakeRecord<Element_LIQUID>,
	&MakeRecord<Element_GAMMA>, &MakeRecord<Element_SOLID>, &MakeRecord<Element_ASPR>,
};
}

std::vector<Element> CreateElementList()
{
	std::vector<Element> list;
	list.reserve(PT_DEFINED);
	for (RecordMaker make : elementMakers)
		list.push_back(make());
	return list;
}
