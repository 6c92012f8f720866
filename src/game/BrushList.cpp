/*
 * Assembles the brush list, with the file reader and message stream passed in so that the same
 * loop serves any source of bytes. The overload without arguments supplies the real folder, a
 * size-limited reader and standard output.
 */
#include "game/BrushList.h"
#include <iostream>
#include "client/Client.h"
#include "game/BitmapBrush.h"
#include "game/EllipseBrush.h"
#include "game/TriangleBrush.h"

std::vector<std::unique_ptr<Brush>> BuildBrushList(const std::vector<ByteString> &brushFiles,
	const ReadBrushFile &read, std::ostream &out)
{
	std::vector<std::unique_ptr<Brush>> brushes;
	brushes.push_back(std::make_unique<EllipseBrush>(ui::XY(4, 4)));
	brushes.push_back(std::make_unique<Brush>(ui::XY(4, 4)));
	brushes.push_back(std::make_unique<TriangleBrush>(ui::XY(4, 4)));
	// A null result means the file was unusable and already reported; it adds no entry.
	for (const ByteString &path : brushFiles)
		if (auto brush = BitmapBrushFromFile(path, read(path), out))
			brushes.push_back(std::move(brush));
	return brushes;
}

std::vector<std::unique_ptr<Brush>> BuildBrushList()
{
	// A file of more bytes than the largest mask can never be a usable bitmap.
	const auto read = [](const ByteString &path) {
		return Client::ReadFileBytesUpTo(path, Platform::FileLimit{ std::size_t(BrushShape::MaxMaskBytes), "a brush" });
	};
	return BuildBrushList(Client::FindFiles("Brushes", "", ".vlb"), read, std::cout);
}
