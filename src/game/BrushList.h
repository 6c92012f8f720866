#pragma once
// The model's brush list: the three built-in shapes at radius (4, 4), then one bitmap
// brush per usable custom brush file, in the order given.
#include <functional>
#include <iosfwd>
#include <memory>
#include <vector>
#include "core/String.h"
#include "game/Brush.h"

// The whole file; empty when it cannot be read.
using ReadBrushFile = std::function<std::vector<char>(const ByteString &path)>;

// Unusable files are skipped with their line on out.
std::vector<std::unique_ptr<Brush>> BuildBrushList(const std::vector<ByteString> &brushFiles,
	const ReadBrushFile &read, std::ostream &out);

// The list the game model keeps: the ".vlb" files of the folder "Brushes" (relative to
// the working directory) in the folder's own order, skip lines on standard output.
std::vector<std::unique_ptr<Brush>> BuildBrushList();
