#pragma once
// How a decoration stroke changes a particle's decoration colour; scripts see the same
// names and values.

constexpr int DECO_DRAW = 0;
constexpr int DECO_CLEAR = 1;
constexpr int DECO_ADD = 2;
constexpr int DECO_SUBTRACT = 3;
constexpr int DECO_MULTIPLY = 4;
constexpr int DECO_DIVIDE = 5;
constexpr int DECO_SMUDGE = 6;
