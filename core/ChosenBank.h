#pragma once

#include "ProblemRange.h"

struct GameState;

// The bank as the range in play makes it: the built-in problems, the player's own list, then
// the dictionary bank's idioms of the range that neither already holds.
// From the chosen range, at start-up and as a new game begins; a new range deals its new
// problems as a cycle of their own, and the player's list keeps its place.
void ApplyProblemRange(GameState& g);
// The same from a given range: a resumed game's, which it keeps until a new game.
void ApplyProblemRange(GameState& g, ProblemRange range);

// Each idiom's first problem number, so that dealing finds a due idiom without a search.
// Made again whenever the bank changes.
void RebuildProblemIndex(GameState& g);
