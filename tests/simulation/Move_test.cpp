/*
 * Checks what happens when a particle really takes a step. TryMove decides the step from one pixel
 * to another and carries out its side effects on the occupant, such as swaps, absorption, changes
 * of type and shared heat, but leaves the mover's own position alone. MoveParticle calls for that
 * decision, then writes the new position and keeps the maps in step; it returns 1 for a completed
 * move, 0 for none and -1 when the particle left the field. Energy particles are tracked in the
 * photons map and the others in pmap. Many tests call TryMove alone to see the side effects before
 * any move.
 */
#include <cmath>
#include <gtest/gtest.h>
#include "SimulationTestSupport.h"

namespace
{
// Each test starts with a new simulation, but steps inside one test build on each other: a
// particle that was swapped, absorbed or changed stays so for the lines that follow.
class SimMove : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();

	// The returned index stays valid for reading after a particle is removed, which the tests use
	// to see its type become 0. Where the result is dropped, the particle only has to stand in the
	// way.
	int Put(int x, int y, int type)
	{
		return sim->CreateParticle(-3, x, y, type, -1);
	}

	// Returns a reference into the particle array, so assigning through it sets up the state that
	// the next move sees.
	ParticleRecord &Part(int i)
	{
		return sim->parts[i];
	}

	int TypeAt(int x, int y) const
	{
		return TYP(sim->pmap[y][x]);
	}
};

TEST_F(SimMove, StandingStillAndLeavingTheField)
{
	const int dust = Put(100, 100, PT_DUST);
	Put(101, 100, PT_BHOL);
	EXPECT_EQ(sim->TryMove(dust, 100, 100, 100, 100), 1);
	// A target outside the field also returns 1 and leaves the dust untouched. Taking a particle
	// out at the edge is the work of MoveParticle, as the next block shows.
	EXPECT_EQ(sim->TryMove(dust, 100, 100, 612, 100), 1);
	EXPECT_EQ(sim->TryMove(dust, 100, 100, 100, -1), 1);
	EXPECT_EQ(Part(dust).type, PT_DUST);
	// Bad indices give 0 even with a black hole as the target, where a valid particle would be
	// absorbed.
	EXPECT_EQ(sim->TryMove(-1, 100, 100, 101, 100), 0);
	EXPECT_EQ(sim->TryMove(NUM_PARTS, 100, 100, 101, 100), 0);

	// Edge mode 0: stepping onto the outer four pixels removes the particle.
	const int edge = Put(5, 100, PT_DUST);
	EXPECT_EQ(sim->MoveParticle(edge, 5, 100, 3.0f, 100.0f), -1);
	EXPECT_EQ(Part(edge).type, 0);
	EXPECT_EQ(sim->pmap[100][5], 0u);
	EXPECT_EQ(sim->pmap[100][3], 0u);
	const int nan = Put(50, 50, PT_DUST);
	// NAN has no pixel to round to, so the particle is removed as if it had left the field.
	EXPECT_EQ(sim->MoveParticle(nan, 50, 50, NAN, 50.0f), -1);
}

TEST_F(SimMove, LoopEdgeWraps)
{
	sim->edgeMode = 2;
	const int dust = Put(5, 100, PT_DUST);
	EXPECT_EQ(sim->MoveParticle(dust, 5, 100, 3.4f, 100.0f), 1);
	// The inner field is 612 - 8 = 604 pixels wide, and 3.4 + 604 = 607.4, so the fraction
	// survives the wrap.
	EXPECT_NEAR(Part(dust).x, 607.4f, 1e-3f);
	EXPECT_EQ(sim->pmap[100][5], 0u);
	EXPECT_EQ(ID(sim->pmap[100][607]), dust);
	// Both axes wrap in one step: 608 - 604 = 4, and 380 - 376 = 4, as the inner height is 384 -
	// 8.
	EXPECT_EQ(sim->MoveParticle(dust, 607, 100, 608.0f, 380.0f), 1);
	EXPECT_NEAR(Part(dust).x, 4.0f, 1e-3f);
	EXPECT_NEAR(Part(dust).y, 4.0f, 1e-3f);
	EXPECT_EQ(ID(sim->pmap[4][4]), dust);
}

TEST_F(SimMove, MovingKeepsBothMaps)
{
	const int dust = Put(100, 100, PT_DUST);
	// The map uses the rounded position, here (101, 100), while the record keeps the exact 101.2.
	EXPECT_EQ(sim->MoveParticle(dust, 100, 100, 101.2f, 100.4f), 1);
	EXPECT_EQ(sim->pmap[100][100], 0u);
	EXPECT_EQ(sim->pmap[100][101], PMAP(dust, PT_DUST));
	EXPECT_FLOAT_EQ(Part(dust).x, 101.2f);

	const int photon = Put(200, 100, PT_PHOT);
	EXPECT_EQ(sim->MoveParticle(photon, 200, 100, 201.0f, 100.0f), 1);
	EXPECT_EQ(sim->photons[100][200], 0u);
	EXPECT_EQ(sim->photons[100][201], PMAP(photon, PT_PHOT));
	EXPECT_EQ(sim->pmap[100][201], 0u);

	// Within the same pixel only the position changes.
	EXPECT_EQ(sim->MoveParticle(dust, 101, 100, 100.8f, 99.6f), 1);
	EXPECT_EQ(sim->pmap[100][101], PMAP(dust, PT_DUST));
	EXPECT_EQ(sim->MoveParticle(NUM_PARTS, 1, 1, 2.0f, 2.0f), 0);
	sim->RemoveParticle(dust);
	// A removed particle has type 0 and cannot move, even with an index in range.
	EXPECT_EQ(sim->MoveParticle(dust, 101, 100, 102.0f, 100.0f), 0);
}

TEST_F(SimMove, SwappingPlaces)
{
	const int dust = Put(100, 100, PT_DUST);
	const int water = Put(100, 101, PT_WATR);
	// The displaced water takes the pixel the dust came from, and its record and its map entry
	// change together. If one were missed, later lookups would find the wrong particle.
	EXPECT_EQ(sim->MoveParticle(dust, 100, 100, 100.0f, 101.0f), 1);
	EXPECT_EQ(sim->pmap[101][100], PMAP(dust, PT_DUST));
	EXPECT_EQ(sim->pmap[100][100], PMAP(water, PT_WATR));
	EXPECT_FLOAT_EQ(Part(water).y, 100.0f);

	// Heavier water cannot sink through DUST.
	EXPECT_EQ(sim->TryMove(water, 100, 100, 100, 101), 0);
	// Concrete on concrete does not slide down beside it.
	const int top = Put(200, 100, PT_CNCT);
	Put(200, 101, PT_CNCT);
	Put(201, 101, PT_WATR);
	// Water at (201, 101) would be displaced, but the concrete directly below holds the grain. The
	// sideways step to (201, 100) remains free.
	EXPECT_EQ(sim->TryMove(top, 200, 100, 201, 101), 0);
	EXPECT_EQ(sim->TryMove(top, 200, 100, 201, 100), 1);
	// A lit bomb does not move.
	const int bomb = Put(300, 100, PT_GBMB);
	Part(bomb).life = 5;
	EXPECT_EQ(sim->TryMove(bomb, 300, 100, 300, 101), 0);
}

TEST_F(SimMove, HolesAndAbsorbers)
{
	const int dust = Put(100, 100, PT_DUST);
	const int hole = Put(101, 100, PT_BHOL);
	// Starts 9 below the upper limit, so the heat taken from the dust runs into the cap of 99999.
	Part(hole).temp = 99990.0f;
	EXPECT_EQ(sim->TryMove(dust, 100, 100, 101, 100), 0);
	EXPECT_EQ(Part(dust).type, 0);
	EXPECT_EQ(sim->pmap[100][100], 0u);
	EXPECT_FLOAT_EQ(Part(hole).temp, 99999.0f);

	const int swallowed = Put(100, 110, PT_WATR);
	Put(101, 110, PT_VOID);
	// Absorption returns 0 and not -1, because the particle did not leave by the edge. A caller
	// that goes on using the particle must look at its type, not just at the result.
	EXPECT_EQ(sim->MoveParticle(swallowed, 100, 110, 101.0f, 110.0f), 0);
	EXPECT_EQ(Part(swallowed).type, 0);

	const int anar = Put(100, 120, PT_ANAR);
	const int white = Put(101, 120, PT_WHOL);
	Part(anar).temp = 100.0f;
	Part(white).temp = 50000.0f;
	EXPECT_EQ(sim->TryMove(anar, 100, 120, 101, 120), 0);
	// ANAR cools the hole: (100 - 99999) * 0.5 is -49949.5, which takes 50000 down to 50.5.
	EXPECT_FLOAT_EQ(Part(white).temp, (100.0f - 99999.0f) * 0.5f + 50000.0f);

	const int electron = Put(100, 130, PT_ELEC);
	const int deut = Put(101, 130, PT_DEUT);
	// The table has 1 for ELEC onto DEUT, yet no swap takes place: the electron is used up and the
	// DEUT changes instead.
	EXPECT_EQ(sim->TryMove(electron, 100, 130, 101, 130), 0);
	EXPECT_EQ(Part(electron).type, 0);
	EXPECT_EQ(Part(deut).life, 11);
	EXPECT_EQ(Part(deut).temp, 0.0f);

	const int gamma = Put(100, 140, PT_GAMMA);
	const int vibr = Put(101, 140, PT_VIBR);
	EXPECT_EQ(sim->TryMove(gamma, 100, 140, 101, 140), 0);
	EXPECT_EQ(Part(vibr).tmp, 20);
	EXPECT_FLOAT_EQ(Part(vibr).temp, 273.15f + 473.15f);

	// Legacy heat leaves the hole's temperature alone.
	sim->legacyMode = 1;
	const int cold = Put(100, 150, PT_DUST);
	const int nbhl = Put(101, 150, PT_NBHL);
	const float before = Part(nbhl).temp;
	EXPECT_EQ(sim->TryMove(cold, 100, 150, 101, 150), 0);
	EXPECT_EQ(Part(nbhl).temp, before);
}

TEST_F(SimMove, ElectricHolesKeepWhatTheyHold)
{
	sim->walls[25][25] = WL_EHOLE;
	const int dust = Put(101, 101, PT_DUST);
	// Cell (25, 25) covers pixels 100 to 103 on both axes, so 104 lies outside the hole and 102
	// inside. Power in the cell lifts the hold.
	EXPECT_EQ(sim->TryMove(dust, 101, 101, 104, 101), 0) << "out of the unpowered hole";
	EXPECT_EQ(sim->TryMove(dust, 101, 101, 102, 101), 1) << "inside it";
	sim->electricWalls[25][25] = 3;
	EXPECT_EQ(sim->TryMove(dust, 101, 101, 104, 101), 1);
}

TEST_F(SimMove, PhotonEffects)
{
	// Onto BIZR a photon becomes an electron.
	const int photon = Put(100, 100, PT_PHOT);
	Put(101, 100, PT_BIZR);
	EXPECT_EQ(sim->TryMove(photon, 100, 100, 101, 100), 1);
	EXPECT_EQ(Part(photon).type, PT_ELEC);
	EXPECT_EQ(Part(photon).ctype, 0);
	// TryMove has not moved the particle, so its entry is still at the old pixel, but the entry
	// must already carry the new type.
	EXPECT_EQ(TYP(sim->photons[100][100]), PT_ELEC);

	// INVIS at low pressure turns it into a neutron.
	const int second = Put(100, 110, PT_PHOT);
	Put(101, 110, PT_INVIS);
	EXPECT_EQ(sim->TryMove(second, 100, 110, 101, 110), 1);
	EXPECT_EQ(Part(second).type, PT_NEUT);

	// A proton passes INVIS only under pressure, and leaves as a neutron.
	const int proton = Put(100, 120, PT_PROT);
	Put(101, 120, PT_INVIS);
	EXPECT_EQ(sim->TryMove(proton, 100, 120, 101, 120), 0);
	// Row 30, column 25 is the cell over (101, 120). The photon above needed no pressure to get
	// through INVIS, while the proton does.
	sim->pressure[30][25] = 10.0f;
	EXPECT_EQ(sim->TryMove(proton, 100, 120, 101, 120), 1);
	EXPECT_EQ(Part(proton).type, PT_NEUT);

	// H2 splits a photon into a proton and an electron.
	const int third = Put(100, 130, PT_PHOT);
	const int hydrogen = Put(101, 130, PT_H2);
	EXPECT_EQ(sim->TryMove(third, 100, 130, 101, 130), 1);
	EXPECT_EQ(Part(third).type, PT_PROT);
	EXPECT_EQ(Part(third).tmp2, 1);
	// No third particle is needed: the photon's record becomes the proton, and the hydrogen's
	// record becomes the electron, moved to the pixel the photon came from.
	EXPECT_EQ(Part(hydrogen).type, PT_ELEC);
	EXPECT_EQ(Part(hydrogen).x, 100.0f);

	// A GPMP with life 0 turns it into a graviton carrying the pump's temperature.
	const int fourth = Put(100, 140, PT_PHOT);
	const int pump = Put(101, 140, PT_GPMP);
	Part(pump).life = 0;
	Part(pump).temp = 310.65f;
	EXPECT_EQ(sim->TryMove(fourth, 100, 140, 101, 140), 1);
	EXPECT_EQ(Part(fourth).type, PT_GRVT);
	// 310.65 - 273.15 is 37.5 degrees Celsius, cut to the whole number 37.
	EXPECT_EQ(Part(fourth).tmp, 37);

	// An electron onto GLOW becomes a full-spectrum photon.
	const int electron = Put(100, 150, PT_ELEC);
	Put(101, 150, PT_GLOW);
	EXPECT_EQ(sim->TryMove(electron, 100, 150, 101, 150), 1);
	EXPECT_EQ(Part(electron).type, PT_PHOT);
	EXPECT_EQ(Part(electron).ctype, 0x3FFFFFFF);
}

TEST_F(SimMove, PhotonStoredInC5AndReleased)
{
	const int photon = Put(100, 100, PT_PHOT);
	const int c5 = Put(101, 100, PT_C5);
	Part(photon).vx = 1.0f;
	Part(photon).vy = -0.5f;
	EXPECT_EQ(sim->TryMove(photon, 100, 100, 101, 100), 1);
	// The result is 1 although the photon is gone, so 1 does not promise that the particle still
	// exists.
	EXPECT_EQ(Part(photon).type, 0);
	EXPECT_EQ(Part(c5).life, 1);
	EXPECT_EQ(Part(c5).ctype, 0x3FFFFFFF);
	// Both velocities share one int, scaled by 255: vx 1.0 gives 255 in the lower half. For vy,
	// 16711680 is 255 * 65536, so -0.5 gives -8355840, or 0xFF808000, and the mask keeps
	// 0xFF800000. The whole is 0xFF8000FF.
	EXPECT_EQ(Part(c5).tmp, int(255 | (unsigned(int(-0.5f * 16711680.0f)) & 0xFFFF0000u)));

	// A second photon with shared bands is turned by the stored velocity.
	const int next = Put(100, 100, PT_PHOT);
	Part(next).vx = 0.0f;
	Part(next).vy = 3.0f;
	EXPECT_EQ(sim->TryMove(next, 100, 100, 101, 100), 1);
	EXPECT_EQ(Part(c5).life, 0);
	EXPECT_EQ(Part(c5).ctype, 0);
	// The shift by 6 leaves 24 of the 30 bands. The speed stays 3, but the photon, which had no
	// sideways motion, gains some from the stored vx. The C5 is empty again afterwards.
	EXPECT_EQ(Part(next).ctype, 0x3FFFFFFF >> 6);
	EXPECT_NEAR(std::hypot(Part(next).vx, Part(next).vy), 3.0f, 1e-4f);
	EXPECT_GT(Part(next).vx, 0.0f);
}

TEST_F(SimMove, BlockedSteps)
{
	// Fast particles split wood into sawdust.
	const int dust = Put(100, 100, PT_DUST);
	const int wood = Put(101, 100, PT_WOOD);
	// The speed needed lies between 4 and 6. The step is refused in both cases, so the wood
	// changes without the dust moving.
	Part(dust).vx = 4.0f;
	EXPECT_EQ(sim->TryMove(dust, 100, 100, 101, 100), 0);
	EXPECT_EQ(Part(wood).type, PT_WOOD);
	Part(dust).vx = 6.0f;
	EXPECT_EQ(sim->TryMove(dust, 100, 100, 101, 100), 0);
	EXPECT_EQ(Part(wood).type, PT_SAWD);

	// A photon stopped by a heat conductor shares its heat.
	const int photon = Put(100, 110, PT_PHOT);
	const int metal = Put(101, 110, PT_METL);
	// Taken before the step, since the collision overwrites both temperatures.
	const float mean = (Part(photon).temp + Part(metal).temp) / 2.0f;
	EXPECT_EQ(sim->TryMove(photon, 100, 110, 101, 110), 0);
	EXPECT_FLOAT_EQ(Part(metal).temp, mean);
	EXPECT_FLOAT_EQ(Part(photon).temp, mean);

	// Coal takes the photon's temperature first.
	const int hot = Put(100, 115, PT_PHOT);
	const int coal = Put(101, 115, PT_COAL);
	EXPECT_EQ(sim->TryMove(hot, 100, 115, 101, 115), 0);
	EXPECT_FLOAT_EQ(Part(coal).temp, 1195.15f);

	// Clones learn from neutrons and electrons.
	const int neutron = Put(100, 120, PT_NEUT);
	const int clone = Put(101, 120, PT_PBCN);
	EXPECT_EQ(sim->TryMove(neutron, 100, 120, 101, 120), 0);
	// The step is blocked, yet the clone has taken the neutron's type as the one to copy.
	EXPECT_EQ(Part(clone).ctype, PT_NEUT);
}

TEST_F(SimMove, PortalsCaptureEnergyParticles)
{
	const int photon = Put(100, 100, PT_PHOT);
	const int portal = Put(101, 100, PT_PRTI);
	Part(portal).temp = 623.15f; // channel 6
	// Copied first, because capture clears the photon's record.
	const ParticleRecord copy = Part(photon);
	EXPECT_EQ(sim->MoveParticle(photon, 100, 100, 101.0f, 100.0f), 0);
	EXPECT_EQ(Part(portal).tmp, 6);
	// Moving right it enters from the left: direction (-1, 0).
	const ParticleRecord &stored = sim->portalStore[6][7][0];
	EXPECT_EQ(stored.type, PT_PHOT);
	EXPECT_EQ(stored.ctype, copy.ctype);
	EXPECT_EQ(Part(photon).type, 0);
	EXPECT_EQ(sim->photons[100][100], PMAP(photon, PT_PHOT)) << "left for the next rebuild";

	// With the portal's slots full the particle stays.
	for (ParticleRecord &slot : sim->portalStore[6][7])
		slot.type = PT_DUST;
	const int second = Put(100, 105, PT_PHOT);
	Put(101, 105, PT_PRTI);
	sim->parts[ID(sim->pmap[105][101])].temp = 623.15f;
	EXPECT_EQ(sim->TryMove(second, 100, 105, 101, 105), 0);
	EXPECT_EQ(Part(second).type, PT_PHOT);
}

TEST_F(SimMove, NeutronsPushThroughPenetrableMatter)
{
	const int neutron = Put(100, 100, PT_NEUT);
	const int wood = Put(101, 100, PT_WOOD);
	// The neutron and the wood trade pixels but live in different maps: the wood goes to (100,
	// 100) in pmap, and the neutron to (101, 100) in photons, which leaves pmap empty there.
	EXPECT_EQ(sim->MoveParticle(neutron, 100, 100, 101.0f, 100.0f), 1);
	EXPECT_EQ(Part(wood).x, 100.0f);
	EXPECT_EQ(sim->pmap[100][100], PMAP(wood, PT_WOOD));
	EXPECT_EQ(sim->pmap[100][101], 0u);
	EXPECT_EQ(sim->photons[100][101], PMAP(neutron, PT_NEUT));

	// Flying over wood it carries that wood on.
	const int bang = Put(102, 100, PT_BANG);
	Put(101, 100, PT_WOOD);
	const int carried = ID(sim->pmap[100][101]);
	// Three particles are involved: BANG goes back to 101, and the wood under the neutron goes on
	// to 102. The neutron's own record is left for MoveParticle.
	EXPECT_EQ(sim->TryMove(neutron, 101, 100, 102, 100), 1);
	EXPECT_EQ(Part(carried).x, 102.0f);
	EXPECT_EQ(Part(bang).x, 101.0f);

	// Mercury absorbs it.
	const int other = Put(100, 110, PT_NEUT);
	Put(101, 110, PT_MERC);
	// The table holds 1 for this pair, as it does for BANG, so the absorption is decided in
	// TryMove and not by the table.
	EXPECT_EQ(sim->TryMove(other, 100, 110, 101, 110), 0);
	EXPECT_EQ(Part(other).type, 0);
}
}
