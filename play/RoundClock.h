#pragma once

struct GameState;
class Desktop;

// The round clock's tick: counts down, and at time-up (once no ball rests and no clear runs)
// judges the round: game over, round cleared, or game cleared.
void ClockTick(GameState& g, Desktop& desktop);

// The level commands: after the player's yes, the chosen level from round 1.
void ChooseAdvancedLevel(GameState& g, Desktop& desktop);
void ChooseBeginnerLevel(GameState& g, Desktop& desktop);
