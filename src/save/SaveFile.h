#pragma once
// One save on the local disk, a save file or a stamp: where it lies, the name shown for
// it, its content once parsed, why reading it failed, and optionally a small picture.
#include "core/String.h"
#include "core/PixelImage.h"

class GameSave;

// The filtered resize of the graphics layer: a new[] array of dw x dh pixels, or null.
using ThumbnailResizer = Pixel32 *(*)(const Pixel32 *src, int sw, int sh, int dw, int dh);
// The graphics layer installs its filtered resize here (the save format sits below it).
void InstallThumbnailResizer(ThumbnailResizer resizer);

class SaveThumbnail
{
public:
	int id;
	int date;
	// Owned, width x height pixels row by row (new[]), or null.
	Pixel32 *pixels;
	int width;
	int height;

	// Copies the pixels when given.
	SaveThumbnail(int id, int date, const Pixel32 *pixels, int width, int height);
	SaveThumbnail(const SaveThumbnail &other);
	SaveThumbnail &operator=(const SaveThumbnail &) = delete;
	~SaveThumbnail();

	// Scales the picture down to fit the box, never up; -1 on a side means no limit there.
	// Until the graphics layer has installed its resize, a picture that must shrink is
	// left as it is and the missing resize is reported on standard error.
	void ShrinkToFit(int maxWidth, int maxHeight);
};

class SaveFile
{
public:
	explicit SaveFile(ByteString fileName);
	SaveFile(const SaveFile &other);
	SaveFile &operator=(const SaveFile &) = delete;
	virtual ~SaveFile();

	// Still owned by the record.
	GameSave *Content() const { return content; }
	// The record owns the save from now on (and releases one it held before).
	void SetContent(GameSave *newContent);
	SaveThumbnail *Thumbnail() const { return thumbnail; }
	void SetThumbnail(SaveThumbnail *newThumbnail);

	ByteString FileName() const { return fileName; }
	void ChangeFileName(const ByteString &newFileName) { fileName = newFileName; }
	String DisplayName() const { return displayName; }
	void ChangeDisplayName(const String &newDisplayName) { displayName = newDisplayName; }
	// Empty, or why reading the file failed (then there is no content).
	String ErrorText() const { return errorText; }
	void SetErrorText(const String &text) { errorText = text; }

private:
	SaveThumbnail *thumbnail = nullptr;
	GameSave *content = nullptr;
	ByteString fileName;
	String displayName;
	String errorText;
};
