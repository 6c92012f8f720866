#pragma once
// The state of one stick figure: the two player figures and each of the 100 fighter
// records. Undo snapshots copy whole records, so it stays a plain record.
#include "records/ElementNumbers.h"

struct StickmanState
{
	// Control bits: 1 left, 2 right, 4 up (jump or, with rocket boots, rise), 8 use the element.
	unsigned char commands = 0;
	// commands as they were when a left or right key was released: the facing direction.
	unsigned char lastCommands = 0;
	// The element the figure throws; DUST when a figure is loaded from a save.
	int element = 0;
	// Four joints, each as current x, current y, previous x, previous y: left knee, left
	// foot, right knee, right foot.
	float legs[16] = {};
	// x and y of the same four joints, added into the next leg step and then cleared.
	float accelerations[8] = {};
	// The figure exists; for a fighter record, the record is in use.
	unsigned char present = 0;
	int framesSinceEmit = 0;
	unsigned char rocketBoots = 0;
	unsigned char fan = 0;
	// Index of the SPAWN or SPAWN2 particle where the figure is made again; -1 when none.
	int spawnIndex = -1;
};

// The bits of StickmanState::commands.
constexpr unsigned char GO_LEFT = 1;
constexpr unsigned char GO_RIGHT = 2;
constexpr unsigned char GO_UP = 4;
constexpr unsigned char USE_ELEMENT = 8;

constexpr int MAX_FIGHTERS = 100;

// The elements whose particle is the body of a figure with a record of its own.
constexpr bool IsStickFigure(int type)
{
	return type == PT_STKM || type == PT_STKM2 || type == PT_FIGH;
}
