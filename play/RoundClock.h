#pragma once

struct GameState;
class Desktop;

// The round clock's tick: counts down, and at time-up (once no ball rests and no clear runs)
// judges the round: game over, round cleared, or game cleared.
void KeikaTimerTimer(GameState& g, Desktop& desktop);

// The level commands: after the player's yes, the chosen level from round 1.
void HighLevelClick(GameState& g, Desktop& desktop);
void LowLevelClick(GameState& g, Desktop& desktop);
