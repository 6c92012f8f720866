#pragma once
// The eight simulation tools, in the order of their numbers.
#include "simulation/tools/SimTool.h"

class Tool_Heat : public SimTool
{
public:
	Tool_Heat();
	int Apply(Simulation *sim, ParticleRecord *p, int x, int y, int fromX, int fromY, float strength) override;
};

class Tool_Cool : public SimTool
{
public:
	Tool_Cool();
	int Apply(Simulation *sim, ParticleRecord *p, int x, int y, int fromX, int fromY, float strength) override;
};

class Tool_Air : public SimTool
{
public:
	Tool_Air();
	int Apply(Simulation *sim, ParticleRecord *p, int x, int y, int fromX, int fromY, float strength) override;
};

class Tool_Vac : public SimTool
{
public:
	Tool_Vac();
	int Apply(Simulation *sim, ParticleRecord *p, int x, int y, int fromX, int fromY, float strength) override;
};

class Tool_PGrv : public SimTool
{
public:
	Tool_PGrv();
	int Apply(Simulation *sim, ParticleRecord *p, int x, int y, int fromX, int fromY, float strength) override;
};

class Tool_NGrv : public SimTool
{
public:
	Tool_NGrv();
	int Apply(Simulation *sim, ParticleRecord *p, int x, int y, int fromX, int fromY, float strength) override;
};

class Tool_Mix : public SimTool
{
public:
	Tool_Mix();
	int Apply(Simulation *sim, ParticleRecord *p, int x, int y, int fromX, int fromY, float strength) override;
};

class Tool_Cycl : public SimTool
{
public:
	Tool_Cycl();
	int Apply(Simulation *sim, ParticleRecord *p, int x, int y, int fromX, int fromY, float strength) override;
};

// What the tools share: their menu values, and the steps that pairs of opposites use.
namespace ToolSteps
{
// Sets a tool's four menu values after the base constructor's defaults.
void Describe(SimTool &tool, const char *identifier, const char *name, unsigned colour, String description);

// HEAT and COOL: pumps take a twentieth of the step; the result stays in 0 .. 99999 K.
int ChangeTemperature(ParticleRecord *p, float strength, float direction);
// AIR and VAC: the cell's pressure, kept in -256 .. 256.
int ChangePressure(Simulation *sim, int x, int y, float amount);
// PGRV and NGRV: the cell's gravity mass is set, not added to.
int SetGravityMass(Simulation *sim, int x, int y, float value);
}
