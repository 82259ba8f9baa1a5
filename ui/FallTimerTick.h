#pragma once

struct GameState;
class Desktop;

// The fall timer's tick: the ball's fall step, or its landing and the row's judgement. A round
// that a full pit ends here has its judgements kept for 復習 at once.
void FallTimerTick(GameState& g, Desktop& desktop);
