#pragma once
// A VLi picture fetched over HTTP, through the broker's picture cache; equal fetches
// share one download. The result is a PixelImage at the asked size.
#include "client/RequestBroker.h"

struct HttpConnection;

class ImageRequest : public RequestBroker::Request
{
public:
	// Pictures come from the network: a header asking for more pixels than the largest
	// picture of a save (the whole 612 x 384 field) is refused before anything is
	// decompressed, which also holds the 256 cached pictures within
	// 256 x 235,008 x 4 bytes (about 230 MiB).
	static constexpr long long MaxPixels = 612LL * 384LL;

	int width, height;
	ByteString url;
	HttpConnection *connection = nullptr;
	bool fetching = false;

	ImageRequest(const ByteString &url, int width, int height, int listenerID, RequestListener *listener, int identifier);
	int Advance(RequestBroker &broker) override;
	~ImageRequest() override;
	void ReleaseResult() override;

	// The picture a body stands for: the decoded VLi, or the 32 x 32 placeholder with its
	// "x" when it does not decode (or asks for more than MaxPixels). Never null.
	static PixelImage *DecodeBody(const char *body, int length);
};
