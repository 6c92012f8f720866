#include "simulation/ElementClasses.h"
#include "simulation/Simulation.h"

namespace
{
// The links are particle indices kept in tmp and tmp2: follow one only when it names a
// SOAP particle.
ParticleRecord *SoapAt(Simulation *sim, int index)
{
	if (index < 0 || index >= NUM_PARTS || sim->parts[index].type != PT_SOAP)
		return nullptr;
	return &sim->parts[index];
}
}

void Element_SOAP::Unlink(Simulation *sim, int i)
{
	ParticleRecord &soap = sim->parts[i];
	// Bit 2: a forward link to tmp, whose backward link (bit 4) points back here.
	if (soap.ctype & 2)
	{
		if (ParticleRecord *next = SoapAt(sim, soap.tmp); next && (next->ctype & 4))
			next->ctype &= ~4;
	}
	if (soap.ctype & 4)
	{
		if (ParticleRecord *previous = SoapAt(sim, soap.tmp2); previous && (previous->ctype & 2))
			previous->ctype &= ~2;
	}
	soap.ctype = 0;
}
