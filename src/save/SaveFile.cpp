/*
 * Keeps a local save record that owns its parsed content and thumbnail through raw pointers, so a
 * copy duplicates both and destruction frees both. Thumbnails shrink through a resize function
 * held in one process-wide atomic pointer, which has to be installed before a picture can shrink.
 */
#include "save/SaveFile.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <utility>

#include "save/GameSave.h"

namespace
{
std::atomic<ThumbnailResizer> installedResizer{ nullptr };

Pixel32 *CopyPixels(const Pixel32 *pixels, int width, int height)
{
	if (!pixels)
		return nullptr;
	// Each side is widened before the multiplication, so the product is not computed in int.
	const std::size_t count = std::size_t(width) * std::size_t(height);
	auto *copy = new Pixel32[count];
	std::copy_n(pixels, count, copy);
	return copy;
}
}

void InstallThumbnailResizer(ThumbnailResizer resizer)
{
	installedResizer.store(resizer);
}

SaveThumbnail::SaveThumbnail(int id, int date, const Pixel32 *pixels, int width, int height) :
	id(id), date(date), pixels(CopyPixels(pixels, width, height)), width(width), height(height)
{
}

SaveThumbnail::SaveThumbnail(const SaveThumbnail &other) :
	SaveThumbnail(other.id, other.date, other.pixels, other.width, other.height)
{
}

SaveThumbnail::~SaveThumbnail()
{
	delete[] pixels;
}

void SaveThumbnail::ShrinkToFit(int maxWidth, int maxHeight)
{
	float heightRatio = 1;
	float widthRatio = 1;
	if (maxHeight != -1 && maxHeight < height)
		heightRatio = float(maxHeight) / float(height);
	if (maxWidth != -1 && maxWidth < width)
		widthRatio = float(maxWidth) / float(width);
	if (maxWidth == -1)
		widthRatio = heightRatio;
	// The smaller ratio wins: 200 x 100 in a 50 x 50 box gives 0.25 and 0.5, hence 50 x 25.
	const float factor = std::min(widthRatio, heightRatio);
	if (!(factor < 1))
		return;
	// A side that would round to nothing keeps one pixel, so an extreme shape still fits.
	const int newWidth = std::max(1, int(float(width) * factor));
	const int newHeight = std::max(1, int(float(height) * factor));
	if (!pixels)
		return;
	const ThumbnailResizer resize = installedResizer.load();
	if (!resize)
	{
		std::fputs("Thumbnail not shrunk: the filtered resize of the graphics layer is not installed\n", stderr);
		return;
	}
	Pixel32 *resized = resize(pixels, width, height, newWidth, newHeight);
	if (!resized)
		return;
	// The old array goes only once the new one exists, so a failed resize leaves pixels and sizes
	// matching.
	delete[] pixels;
	pixels = resized;
	width = newWidth;
	height = newHeight;
}

SaveFile::SaveFile(ByteString fileName) :
	fileName(std::move(fileName))
{
	// The parameter of the same name has been moved from, so the member must be read here.
	displayName = this->fileName.DecodeUtf8(true);
}

SaveFile::SaveFile(const SaveFile &other) :
	fileName(other.fileName),
	displayName(other.displayName),
	errorText(other.errorText)
{
	// If copying the content throws, this object's destructor does not run; the unique_ptr then
	// frees the thumbnail copy.
	std::unique_ptr<SaveThumbnail> thumbnailCopy(other.thumbnail ? new SaveThumbnail(*other.thumbnail) : nullptr);
	content = other.content ? new GameSave(*other.content) : nullptr;
	thumbnail = thumbnailCopy.release();
}

SaveFile::~SaveFile()
{
	delete content;
	delete thumbnail;
}

void SaveFile::SetContent(GameSave *newContent)
{
	// Setting the pointer already held must not free it.
	if (newContent != content)
		delete content;
	content = newContent;
}

void SaveFile::SetThumbnail(SaveThumbnail *newThumbnail)
{
	if (newThumbnail != thumbnail)
		delete thumbnail;
	thumbnail = newThumbnail;
}
