#pragma once

struct GameState;
class Desktop;

// The fall timer's tick: the ball's fall step, or its landing and the row's judgement.
void FallTimerTick(GameState& g, Desktop& desktop);
