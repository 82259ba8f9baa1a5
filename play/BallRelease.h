#pragma once

struct GameState;

// Releases the next ball at the entry position above column 2. When no ball waits, a new
// problem is dealt for the row above the newest one. Returns false when no ball can come.
bool SpawnBall(GameState& g);
