/*
 * Renders a thumbnail in a single step on the worker, scales it to the requested size and queues
 * it as the result. The request owns the save until it is rendered.
 */
#include "client/ThumbRenderRequest.h"
#include "core/PixelImage.h"
#include "graphics/PixelImageOps.h"
#include "graphics/SaveRenderer.h"
#include "save/GameSave.h"

ThumbRenderRequest::ThumbRenderRequest(GameSave *save, bool decorations, bool fire, int width, int height,
	int listenerID, RequestListener *listener, int identifier) :
	RequestBroker::Request(RequestBroker::ThumbnailRender, listenerID, listener, identifier),
	width(width), height(height), decorations(decorations), fire(fire), save(save)
{
}

int ThumbRenderRequest::Advance(RequestBroker &broker)
{
	PixelImage *picture = SaveRenderer::Ref().RenderThumbnail(save, decorations, fire);
	delete save;
	// Cleared because the destructor deletes it too.
	save = nullptr;
	if (!picture)
		return RequestBroker::Failed;
	PixelImageOps::ScaleTo(*picture, width, height, true, true);
	result = picture;
	// Comes last: once queued, the request may be delivered and deleted by the main thread.
	broker.QueueFinished(this);
	return RequestBroker::Finished;
}

ThumbRenderRequest::~ThumbRenderRequest()
{
	delete save;
}

void ThumbRenderRequest::ReleaseResult()
{
	RequestBroker::Request::ReleaseResult();
	delete static_cast<PixelImage *>(result);
	result = nullptr;
}
