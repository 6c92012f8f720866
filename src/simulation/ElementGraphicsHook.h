#pragma once
// What the particle drawing needs of the script host: which element types have a
// script graphics function, and the host's runner of them. The host lives above the
// renderer, so it fills these in (in the hooks of the simulation it drives) when it
// starts; a simulation no host drives, the thumbnail's among them, never calls one.
#include "records/ParticleRecord.h"

class Renderer;

// LuaElementGraphicsHook: the script graphics function of the particle's type, with the
// same outputs as an element graphics function and the particle's index; non-zero when
// the result may be cached per type. A script error gives 0.
using ScriptGraphicsFn = int (*)(Renderer *ren, ParticleRecord *cpart, int nx, int ny, int *pixelMode, int *colA,
	int *colR, int *colG, int *colB, int *fireA, int *fireR, int *fireG, int *fireB, int i);

struct ScriptElementGraphics
{
	// Non-zero for a type with a script graphics function; all 0 until a script
	// registers one.
	int flags[PT_NUM] = {};
	// Null while no host runs.
	ScriptGraphicsFn hook = nullptr;
	// The host the hook runs for; null with the hook.
	void *host = nullptr;
};
