/*
 * Fetches pictures over HTTP and gives each requester its own copy at the size it asked for.
 * Advance looks in the broker's cache first, then joins a running fetch of the same URL or starts
 * one, and on later calls steps that fetch until the body can be decoded and cached. The request
 * that did the fetching also completes those that joined it.
 */
#include "client/ImageRequest.h"
#include <cstdlib>
#include <memory>
#include "client/http/Http.h"
#include "core/PixelImage.h"
#include "graphics/Canvas.h"
#include "graphics/PixelImageOps.h"

namespace
{
	// The cache keeps the original and may evict it, so a result has to be a separate image, which
	// ReleaseResult deletes.
	PixelImage *ScaledCopy(const PixelImage &picture, int width, int height)
	{
		auto *copy = new PixelImage(picture);
		PixelImageOps::ScaleTo(*copy, width, height, true, true);
		return copy;
	}
}

ImageRequest::ImageRequest(const ByteString &url, int width, int height, int listenerID, RequestListener *listener,
	int identifier) :
	RequestBroker::Request(RequestBroker::ImageFetch, listenerID, listener, identifier),
	width(width), height(height), url(url)
{
}

PixelImage *ImageRequest::DecodeBody(const char *body, int length)
{
	int decodedWidth = 0, decodedHeight = 0;
	Pixel32 *pixels = Canvas::DecodeVLi(body, length, &decodedWidth, &decodedHeight, MaxPixels);
	if (pixels)
	{
		// Frees the decoder's buffer once the image is built, and also when building it throws.
		std::unique_ptr<Pixel32, decltype(&std::free)> owned(pixels, &std::free);
		return new PixelImage(pixels, decodedWidth, decodedHeight);
	}
	auto *placeholder = new PixelImage(32, 32);
	PixelImageOps::StampGlyph(*placeholder, 14, 14, 'x', 255, 255, 255, 255);
	return placeholder;
}

int ImageRequest::Advance(RequestBroker &broker)
{
	PixelImage *picture = nullptr;
	// Newest first: when a URL is cached twice the later picture counts.
	for (auto entry = broker.imageCache.rbegin(); entry != broker.imageCache.rend(); ++entry)
		if (entry->first == url)
		{
			picture = entry->second;
			break;
		}

	if (!picture)
	{
		if (!connection)
		{
			for (RequestBroker::Request *other : broker.activeRequests)
				if (other != this && other->type == RequestBroker::ImageFetch && static_cast<ImageRequest *>(other)->url == url)
				{
					// The other request now holds this one in children and queues it when the
					// picture arrives, so no second connection is opened.
					other->children.push_back(this);
					return RequestBroker::Joined;
				}
			connection = Http::StartRequest(nullptr, url.c_str(), nullptr, 0, 0);
			fetching = true;
			return RequestBroker::Running;
		}
		if (!Http::Step(connection))
			return RequestBroker::Running;
		int status = 0, length = 0;
		// The HTTP client holds the body within its caps.
		char *body = Http::Finish(connection, &status, &length);
		connection = nullptr;
		fetching = false;
		if (status != 200 || !body)
		{
			std::free(body);
			return RequestBroker::Failed;
		}
		picture = DecodeBody(body, length);
		std::free(body);
		// Evicting before the insert keeps the limit: with 256 entries the oldest, at the front,
		// goes and the new one makes 256 again. The placeholder for an undecodable body is cached
		// too.
		if (broker.imageCache.size() >= RequestBroker::ImageCacheSize)
		{
			delete broker.imageCache.front().second;
			broker.imageCache.pop_front();
		}
		broker.imageCache.emplace_back(url, picture);
	}

	std::vector<RequestBroker::Request *> joined = std::move(children);
	children.clear();
	result = ScaledCopy(*picture, width, height);
	broker.QueueFinished(this);
	for (RequestBroker::Request *child : joined)
		if (child->type == RequestBroker::ImageFetch)
		{
			auto *image = static_cast<ImageRequest *>(child);
			// Scaled from the full picture, not from this request's result, because the joined
			// request may want another size.
			child->result = ScaledCopy(*picture, image->width, image->height);
			broker.QueueFinished(child);
		}
		else
			delete child;
	return RequestBroker::Finished;
}

ImageRequest::~ImageRequest()
{
	// A fetch that never reached ReleaseResult still holds its connection.
	if (connection)
	{
		Http::Abort(connection);
		std::free(Http::Finish(connection, nullptr, nullptr));
	}
}

void ImageRequest::ReleaseResult()
{
	RequestBroker::Request::ReleaseResult();
	delete static_cast<PixelImage *>(result);
	result = nullptr;
	if (fetching && connection)
	{
		Http::Abort(connection);
		std::free(Http::Finish(connection, nullptr, nullptr));
		// Cleared so that the destructor does not abort the same connection again.
		connection = nullptr;
		fetching = false;
	}
}
