#pragma once

struct GameState;
class Desktop;

// The fall timer's tick: one step down, or the landing and what follows it.
void FallTick(GameState& g, Desktop& desktop);

// Enter starts a round, the arrows steer the ball, Space pauses and resumes.
void OnKey(GameState& g, Desktop& desktop, int key);
