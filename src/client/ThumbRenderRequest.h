#pragma once
// A thumbnail of a save, rendered on the broker's worker. The result is a PixelImage.
#include "client/RequestBroker.h"

class ThumbRenderRequest : public RequestBroker::Request
{
public:
	int width, height;
	bool decorations;
	bool fire;
	GameSave *save;

	// Takes the save.
	ThumbRenderRequest(GameSave *save, bool decorations, bool fire, int width, int height, int listenerID,
		RequestListener *listener, int identifier);
	int Advance(RequestBroker &broker) override;
	~ThumbRenderRequest() override;
	void ReleaseResult() override;
};
