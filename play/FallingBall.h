#pragma once

struct GameState;
class Desktop;

// Releases the next ball at the entry position above column 2. When no ball waits, a new
// problem is dealt for the row above the newest one. Returns false when no ball can come.
bool SpawnBall(GameState& g);

// The fall timer's tick: one step down, or the landing and what follows it.
void FallTick(GameState& g, Desktop& desktop);

// Enter starts a round, the arrows steer the ball, Space pauses and resumes.
void OnKey(GameState& g, Desktop& desktop, int key);
