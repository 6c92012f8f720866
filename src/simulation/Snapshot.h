#pragma once
// An undo copy of everything a user action can change in a Simulation. The game
// controller keeps a history of them; a snapshot is never changed after it is made,
// so it can be restored any number of times.
#include <cstdint>
#include <vector>
#include <json/json.h>
#include "records/ParticleRecord.h"
#include "records/Sign.h"
#include "simulation/StickmanState.h"

// A portal store record with any byte set, and the place it came from.
struct StoredPortalRecord
{
	std::uint16_t channel;
	std::uint8_t direction;
	std::uint8_t slot;
	ParticleRecord record;
};

class Snapshot
{
public:
	std::vector<float> pressure;
	std::vector<float> velocityX;
	std::vector<float> velocityY;
	std::vector<float> ambientHeat;
	// Slots 0 to the highest used index, in slot order.
	std::vector<ParticleRecord> particles;
	std::vector<float> gravityX;
	std::vector<float> gravityY;
	std::vector<float> gravityMagnitude;
	std::vector<float> gravityMass;
	std::vector<unsigned char> walls;
	std::vector<unsigned char> electricWalls;
	std::vector<float> fanVelocityX;
	std::vector<float> fanVelocityY;
	// Only the records in use, in store order; every other record is all zeros.
	std::vector<StoredPortalRecord> portalStore;
	std::vector<int> wireless;
	// The 100 fighters in slot order, then the second player figure, then the first.
	std::vector<StickmanState> stickmen;
	std::vector<Sign> signs;
	// Set and read back by the game controller; null when made.
	Json::Value authors;

	virtual ~Snapshot() = default;
};
