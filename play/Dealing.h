#pragma once

struct GameState;

// Deals one new problem into the lowest free slot, for the row above the one just landed in
// (FallingRow + 1; −1 stands for the floor). Returns false when nothing could be dealt.
bool DealProblem(GameState& g);

// The same for a given pit row.
bool DealProblemIntoRow(GameState& g, int row);
