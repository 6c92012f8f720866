#include "simulation/ElementClasses.h"
#include "simulation/NeighbourScan.h"
#include "simulation/private/Clones.h"

Element_CONV::Element_CONV()
{
	Identifier = "DEFAULT_PT_CONV";
	Name = "CONV";
	Colour = 0x0AAB0A;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;
	Description = "Converter. Converts everything into whatever it first touches.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 251);

	Properties = TYPE_SOLID | PROP_NEUTPASS | PROP_DRAWONCTYPE | PROP_NOCTYPEDRAW;

	Element::Update = &Element_CONV::Update;
}

namespace
{
// A LIFE target converts only below the first rule past the table (its variant in bits 9
// and up). A negative word passes too; creation ignores a variant that names no rule.
constexpr int LIFE_RULES_END = GOL_TYPES << PMAPBITS;

bool Converts(const Simulation *sim, int ctype)
{
	const int target = ctype & PMAPMASK;
	return sim->IsEnabledElement(target) && target != PT_CONV && (target != PT_LIFE || ctype < LIFE_RULES_END);
}

// The particle a restriction lets through at a pixel: the energy particle first, else
// what lies under it; 0 for none.
unsigned Candidate(const Simulation *sim, int x, int y, int restriction)
{
	const unsigned photon = sim->photons[y][x];
	if (photon && (!restriction || TYP(photon) == restriction))
		return photon;
	const unsigned r = sim->pmap[y][x];
	if (r && (!restriction || TYP(r) == restriction))
		return r;
	return 0;
}

void Convert(Simulation *sim, const ParticleRecord &self, int x, int y)
{
	const int target = self.ctype & PMAPMASK;
	const int variant = self.ctype >> PMAPBITS;
	// The restriction is an element number a script may set: anything else restricts nothing.
	const int restriction = sim->IsEnabledElement(self.tmp) ? self.tmp : 0;
	const bool keepFields = self.tmp2 == 1;
	ScanBlockWithCentre(x, y, [&](int rx, int ry) {
		const int px = x + rx;
		const int py = y + ry;
		const unsigned r = Candidate(sim, px, py, restriction);
		const int t = TYP(r);
		if (!r || t == PT_CONV || t == PT_DMND || t == target)
			return;
		if (t == PT_LIFE || !keepFields)
			sim->CreateParticle(ID(r), px, py, target, variant);
		else if (!sim->ChangeType(ID(r), px, py, target))
			sim->parts[ID(r)].ctype = 0;
	});
}

// The last particle of the block in scan order, a solid before an energy particle above
// it; on its own pixel the converter only finds itself.
void Learn(Simulation *sim, ParticleRecord &self, int x, int y)
{
	ScanBlockWithCentre(x, y, [&](int rx, int ry) {
		unsigned r = sim->pmap[y + ry][x + rx];
		if (!r && (rx || ry))
			r = sim->photons[y + ry][x + rx];
		const int t = TYP(r);
		if (r && CloneMayLearn(t) && t != PT_CONV)
			self.ctype = t == PT_LIFE ? int((unsigned(sim->parts[ID(r)].ctype) << PMAPBITS) | PT_LIFE) : t;
	});
}
}

int Element_CONV::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	if (Converts(sim, self.ctype))
		Convert(sim, self, x, y);
	else
		Learn(sim, self, x, y);
	return 0;
}
