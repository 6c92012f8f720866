#pragma once
// Portals and wireless links are tuned by temperature: every band of 100 K from 73.15 K
// up is one channel, and all below is channel 0.
#include "simulation/Simulation.h"

static_assert(PORTAL_CHANNELS == WIRELESS_CHANNELS, "portals and wireless links share the channel rule");

// The channel of a temperature, 0 to 1000; a NaN gives 0.
constexpr int ChannelOfTemperature(float temp)
{
	const float band = (temp - 73.15f) * 0.01f + 1.0f;
	if (!(band >= 1.0f))
		return 0;
	if (band >= float(PORTAL_CHANNELS - 1))
		return PORTAL_CHANNELS - 1;
	return int(band);
}

// A portal takes its channel afresh each time it is used and shows it in tmp.
inline int TuneToChannel(ParticleRecord &portal)
{
	const int channel = ChannelOfTemperature(portal.temp);
	portal.tmp = channel;
	return channel;
}

// The first empty record of one direction's group of a channel; nullptr when it is full.
inline ParticleRecord *FreeSlot(ParticleRecord (&group)[PORTAL_SLOTS])
{
	for (ParticleRecord &slot : group)
		if (!slot.type)
			return &slot;
	return nullptr;
}
