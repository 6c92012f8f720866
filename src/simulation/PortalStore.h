#pragma once
// The particles the portals hold: per channel, per direction a group of slots. The
// whole store is 36 MB and nearly always almost empty, so it notes each channel that
// was handed out for writing; a snapshot, a restore and a clear then visit only those.
#include <algorithm>
#include <cstring>
#include "records/ParticleRecord.h"

constexpr int PORTAL_CHANNELS = 1001;
constexpr int PORTAL_DIRECTIONS = 8;
constexpr int PORTAL_SLOTS = 80;

class PortalStore
{
public:
	using Group = ParticleRecord[PORTAL_SLOTS];
	using Channel = Group[PORTAL_DIRECTIONS];

	// Write access marks the channel; a mark only means "may hold something".
	Channel &operator[](int channel)
	{
		written[channel] = true;
		return channels[channel];
	}
	const Channel &operator[](int channel) const { return channels[channel]; }

	// Walking the whole store for writing marks all of it.
	Channel *begin()
	{
		std::fill(std::begin(written), std::end(written), true);
		return channels;
	}
	Channel *end() { return channels + PORTAL_CHANNELS; }
	const Channel *begin() const { return channels; }
	const Channel *end() const { return channels + PORTAL_CHANNELS; }

	bool MayHold(int channel) const { return written[channel]; }

	static bool IsEmpty(const ParticleRecord &record)
	{
		static constexpr ParticleRecord empty{};
		return std::memcmp(&record, &empty, sizeof(ParticleRecord)) == 0;
	}

	// visit(channel, direction, slot, record) for every record with any byte set, in
	// store order. A marked channel found all zeros loses its mark.
	template<class Visit>
	void ForEachHeld(Visit &&visit)
	{
		for (int c = 0; c < PORTAL_CHANNELS; ++c)
		{
			if (!written[c])
				continue;
			bool held = false;
			for (int d = 0; d < PORTAL_DIRECTIONS; ++d)
				for (int s = 0; s < PORTAL_SLOTS; ++s)
					if (!IsEmpty(channels[c][d][s]))
					{
						held = true;
						visit(c, d, s, channels[c][d][s]);
					}
			written[c] = held;
		}
	}

	// Every record all zeros again, and no channel marked.
	void Clear()
	{
		for (int c = 0; c < PORTAL_CHANNELS; ++c)
			if (written[c])
			{
				std::memset(&channels[c], 0, sizeof(Channel));
				written[c] = false;
			}
	}

private:
	Channel channels[PORTAL_CHANNELS]{};
	bool written[PORTAL_CHANNELS]{};
};
