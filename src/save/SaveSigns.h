#pragma once
// The sign rules that the readers and the writer of every format share.
#include <vector>

#include "core/String.h"
#include "records/Sign.h"

class GameSave;

constexpr int MaxSaveSigns = 16;
constexpr int MaxSignTextLength = 45;

// A sign text read from a file: decoded leniently, cleaned of control and formatting
// characters, line breaks made blanks, cut to its first 45 characters.
String CleanSignText(const ByteString &bytes);

// The writer keeps signs with text that lie inside the save (both far edges included).
bool SignLiesInSave(const GameSave &save, const Sign &sign);

// Appends the signs read while the save holds fewer than 16. A sign outside the save or
// with an unknown justification is dropped with a message: nothing could place it.
void AddSignsRead(GameSave &save, const std::vector<Sign> &signsRead);
