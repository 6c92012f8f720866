// libFuzzer target: any bytes as the body of a picture fetch, handled as the broker's
// image request handles it: decoded under the pixel cap or replaced by the placeholder,
// then scaled to the size a listener asked for. Nothing may crash or leak, and no
// picture over the cap comes out.
// Input: one byte choosing the asked size, then the body.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "client/ImageRequest.h"
#include "core/PixelImage.h"
#include "graphics/PixelImageOps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	if (size < 1 || size > (1 << 20))
		return 0;
	std::unique_ptr<PixelImage> picture(ImageRequest::DecodeBody(reinterpret_cast<const char *>(data + 1), int(size - 1)));
	if (!picture || (long long)picture->Width * picture->Height > ImageRequest::MaxPixels)
		std::abort();
	PixelImage copy(*picture);
	const int side = 1 + data[0] % 64;
	PixelImageOps::ScaleTo(copy, side, side, true, true);
	// Within the box, or as it was where the box leaves a side of no pixels to resize to.
	const bool fits = copy.Width <= side && copy.Height <= side;
	const bool unchanged = copy.Width == picture->Width && copy.Height == picture->Height;
	if (!fits && !unchanged)
		std::abort();
	return 0;
}
