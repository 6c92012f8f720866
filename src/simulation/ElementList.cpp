#include "simulation/ElementList.h"
#include "simulation/ElementClasses.h"

namespace
{
template<class T>
Element MakeRecord()
{
	return T();
}

using RecordMaker = Element (*)();

// Element tag of every number; 68 (CFLM) keeps its historical identifier.
constexpr const char *elementTags[PT_DEFINED] = {
	"NONE", "DUST", "WATR", "OIL", "FIRE", "STNE", "LAVA", "GUNP", "NITR", "CLNE", "GAS", "PLEX", "GOO", "ICEI",
	"METL", "SPRK", "SNOW", "WOOD", "NEUT", "PLUT", "PLNT", "ACID", "VOID", "WTRV", "CNCT", "DSTW", "SALT",
	"SLTW", "DMND", "BMTL", "BRMT", "PHOT", "URAN", "WAX", "MWAX", "PSCN", "NSCN", "LNTG", "INSL", "BHOL",
	"WHOL", "RBDM", "LRBD", "NTCT", "SAND", "GLAS", "PTCT", "BGLA", "THDR", "PLSM", "ETRD", "NICE", "NBLE",
	"BTRY", "LCRY", "STKM", "SWCH", "SMKE", "DESL", "COAL", "LO2", "O2", "INWR", "YEST", "DYST", "THRM", "GLOW",
	"BRCK", "HFLM", "FIRW", "FUSE", "FSEP", "AMTR", "BCOL", "PCLN", "HSWC", "IRON", "MORT", "LIFE", "DLAY",
	"CO2", "DRIC", "CBNW", "STOR", "PVOD", "CONV", "CAUS", "LIGH", "TESC", "DEST", "SPNG", "RIME", "FOG",
	"BCLN", "LOVE", "DEUT", "WARP", "PUMP", "FWRK", "PIPE", "FRZZ", "FRZW", "GRAV", "BIZR", "BIZRG", "BIZRS",
	"INST", "ISOZ", "ISZS", "PRTI", "PRTO", "PSTE", "PSTS", "ANAR", "VINE", "INVIS", "116", "SPAWN2", "SPAWN",
	"SHLD1", "SHLD2", "SHLD3", "SHLD4", "LOLZ", "WIFI", "FILT", "ARAY", "BRAY", "STKM2", "BOMB", "C5", "SING",
	"QRTZ", "PQRT", "EMP", "BREC", "ELEC", "ACEL", "DCEL", "BANG", "IGNT", "BOYL", "GEL", "TRON", "TTAN",
	"EXOT", "146", "EMBR", "H2", "SOAP", "NBHL", "NWHL", "MERC", "PBCN", "GPMP", "CLST", "WIRE", "GBMB", "FIGH",
	"FRAY", "RPEL", "PPIP", "DTEC", "DMG", "TSNS", "VIBR", "BVBR", "CRAY", "PSTN", "FRME", "GOLD", "TUNG",
	"PSNS", "PROT", "VIRS", "VRSS", "VRSG", "GRVT", "DRAY", "CRMC", "HEAC", "SAWD", "POLO", "RFRG", "RFGL",
	"LSNS", "LDTC", "GASEOUS", "RWASTE", "LIQUID", "GAMMA", "SOLID", "ASPR",
};

// The class of every number. nullptr: the class is not written yet, and the number
// yields a disabled base record that already carries its identifier.
constexpr RecordMaker elementMakers[PT_DEFINED] = {
	&MakeRecord<Element_NONE>, // 0
	nullptr, // 1 DUST
	nullptr, // 2 WATR
	nullptr, // 3 OIL
	nullptr, // 4 FIRE
	nullptr, // 5 STNE
	nullptr, // 6 LAVA
	nullptr, // 7 GUNP
	nullptr, // 8 NITR
	nullptr, // 9 CLNE
	nullptr, // 10 GAS
	nullptr, // 11 PLEX
	nullptr, // 12 GOO
	nullptr, // 13 ICEI
	nullptr, // 14 METL
	nullptr, // 15 SPRK
	nullptr, // 16 SNOW
	nullptr, // 17 WOOD
	nullptr, // 18 NEUT
	nullptr, // 19 PLUT
	nullptr, // 20 PLNT
	nullptr, // 21 ACID
	nullptr, // 22 VOID
	nullptr, // 23 WTRV
	nullptr, // 24 CNCT
	nullptr, // 25 DSTW
	nullptr, // 26 SALT
	nullptr, // 27 SLTW
	nullptr, // 28 DMND
	nullptr, // 29 BMTL
	nullptr, // 30 BRMT
	nullptr, // 31 PHOT
	nullptr, // 32 URAN
	nullptr, // 33 WAX
	nullptr, // 34 MWAX
	nullptr, // 35 PSCN
	nullptr, // 36 NSCN
	nullptr, // 37 LNTG
	nullptr, // 38 INSL
	nullptr, // 39 BHOL
	nullptr, // 40 WHOL
	nullptr, // 41 RBDM
	nullptr, // 42 LRBD
	nullptr, // 43 NTCT
	nullptr, // 44 SAND
	nullptr, // 45 GLAS
	nullptr, // 46 PTCT
	nullptr, // 47 BGLA
	nullptr, // 48 THDR
	nullptr, // 49 PLSM
	nullptr, // 50 ETRD
	nullptr, // 51 NICE
	nullptr, // 52 NBLE
	nullptr, // 53 BTRY
	nullptr, // 54 LCRY
	nullptr, // 55 STKM
	nullptr, // 56 SWCH
	nullptr, // 57 SMKE
	nullptr, // 58 DESL
	nullptr, // 59 COAL
	nullptr, // 60 LO2
	nullptr, // 61 O2
	nullptr, // 62 INWR
	nullptr, // 63 YEST
	nullptr, // 64 DYST
	nullptr, // 65 THRM
	nullptr, // 66 GLOW
	nullptr, // 67 BRCK
	nullptr, // 68 CFLM
	nullptr, // 69 FIRW
	nullptr, // 70 FUSE
	nullptr, // 71 FSEP
	nullptr, // 72 AMTR
	nullptr, // 73 BCOL
	nullptr, // 74 PCLN
	nullptr, // 75 HSWC
	nullptr, // 76 IRON
	nullptr, // 77 MORT
	nullptr, // 78 LIFE
	nullptr, // 79 DLAY
	nullptr, // 80 CO2
	nullptr, // 81 DRIC
	nullptr, // 82 CBNW
	nullptr, // 83 STOR
	nullptr, // 84 PVOD
	nullptr, // 85 CONV
	nullptr, // 86 CAUS
	nullptr, // 87 LIGH
	nullptr, // 88 TESC
	nullptr, // 89 DEST
	nullptr, // 90 SPNG
	nullptr, // 91 RIME
	nullptr, // 92 FOG
	nullptr, // 93 BCLN
	nullptr, // 94 LOVE
	nullptr, // 95 DEUT
	nullptr, // 96 WARP
	nullptr, // 97 PUMP
	nullptr, // 98 FWRK
	nullptr, // 99 PIPE
	nullptr, // 100 FRZZ
	nullptr, // 101 FRZW
	nullptr, // 102 GRAV
	nullptr, // 103 BIZR
	nullptr, // 104 BIZRG
	nullptr, // 105 BIZRS
	nullptr, // 106 INST
	nullptr, // 107 ISOZ
	nullptr, // 108 ISZS
	nullptr, // 109 PRTI
	nullptr, // 110 PRTO
	nullptr, // 111 PSTE
	nullptr, // 112 PSTS
	nullptr, // 113 ANAR
	nullptr, // 114 VINE
	nullptr, // 115 INVIS
	nullptr, // 116 116
	nullptr, // 117 SPAWN2
	nullptr, // 118 SPAWN
	nullptr, // 119 SHLD1
	nullptr, // 120 SHLD2
	nullptr, // 121 SHLD3
	nullptr, // 122 SHLD4
	nullptr, // 123 LOLZ
	nullptr, // 124 WIFI
	nullptr, // 125 FILT
	nullptr, // 126 ARAY
	nullptr, // 127 BRAY
	nullptr, // 128 STKM2
	nullptr, // 129 BOMB
	nullptr, // 130 C5
	nullptr, // 131 SING
	nullptr, // 132 QRTZ
	nullptr, // 133 PQRT
	nullptr, // 134 EMP
	nullptr, // 135 BREC
	nullptr, // 136 ELEC
	nullptr, // 137 ACEL
	nullptr, // 138 DCEL
	nullptr, // 139 BANG
	nullptr, // 140 IGNT
	nullptr, // 141 BOYL
	nullptr, // 142 GEL
	nullptr, // 143 TRON
	nullptr, // 144 TTAN
	nullptr, // 145 EXOT
	nullptr, // 146 146
	nullptr, // 147 EMBR
	nullptr, // 148 H2
	nullptr, // 149 SOAP
	nullptr, // 150 NBHL
	nullptr, // 151 NWHL
	nullptr, // 152 MERC
	nullptr, // 153 PBCN
	nullptr, // 154 GPMP
	nullptr, // 155 CLST
	nullptr, // 156 WIRE
	nullptr, // 157 GBMB
	nullptr, // 158 FIGH
	nullptr, // 159 FRAY
	nullptr, // 160 RPEL
	nullptr, // 161 PPIP
	nullptr, // 162 DTEC
	nullptr, // 163 DMG
	nullptr, // 164 TSNS
	nullptr, // 165 VIBR
	nullptr, // 166 BVBR
	nullptr, // 167 CRAY
	nullptr, // 168 PSTN
	nullptr, // 169 FRME
	nullptr, // 170 GOLD
	nullptr, // 171 TUNG
	nullptr, // 172 PSNS
	nullptr, // 173 PROT
	nullptr, // 174 VIRS
	nullptr, // 175 VRSS
	nullptr, // 176 VRSG
	nullptr, // 177 GRVT
	nullptr, // 178 DRAY
	nullptr, // 179 CRMC
	nullptr, // 180 HEAC
	nullptr, // 181 SAWD
	nullptr, // 182 POLO
	nullptr, // 183 RFRG
	nullptr, // 184 RFGL
	nullptr, // 185 LSNS
	nullptr, // 186 LDTC
	nullptr, // 187 GASEOUS
	nullptr, // 188 RWASTE
	nullptr, // 189 LIQUID
	nullptr, // 190 GAMMA
	nullptr, // 191 SOLID
	nullptr, // 192 ASPR
};
}

std::vector<Element> CreateElementList()
{
	std::vector<Element> list;
	list.reserve(PT_DEFINED);
	for (int n = 0; n < PT_DEFINED; ++n)
	{
		if (elementMakers[n])
		{
			list.push_back(elementMakers[n]());
		}
		else
		{
			Element placeholder;
			placeholder.Identifier = ByteString("DEFAULT_PT_") + elementTags[n];
			list.push_back(placeholder);
		}
	}
	return list;
}
