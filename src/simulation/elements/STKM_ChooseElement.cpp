/*
 * Decides whether a figure takes up an offered element: loose matter is carried, lightning and its
 * coil both become PT_LIGH, and a successful choice ends the fan; other offers change nothing.
 */
#include "simulation/ElementClasses.h"
#include "simulation/Simulation.h"

void Element_STKM::ChooseElement(Simulation *sim, StickmanState *figure, int element)
{
	if (!IsElementNumber(element))
		return;
	const Element &offered = sim->elements[element];
	const bool carried = offered.Falldown != 0 || (offered.Properties & (TYPE_LIQUID | TYPE_GAS | TYPE_ENERGY)) ||
		element == PT_LOLZ || element == PT_LOVE;
	if (carried && !(figure->rocketBoots == 1 && element == PT_PLSM))
	{
		figure->element = element;
		figure->fan = 0;
	}
	if (element == PT_LIGH || element == PT_TESC)
	{
		figure->element = PT_LIGH;
		figure->fan = 0;
	}
}
