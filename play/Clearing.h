#pragma once

struct GameState;
class Desktop;

// One tick of the clearing animation of a correct row: 19 ticks of blinking, the vanishing
// sound on tick 20, then the removal (one row per tick from the bottom when the chain sweeps
// the rows below).
void ClearingTick(GameState& g, Desktop& desktop);

// Frees the completed slot, moves the rows above down, scores and hands back to the fall timer.
void FinishClear(GameState& g);
