#pragma once

struct GameState;
class Desktop;

enum class ClockOutcome { Running, GameCleared };

// One second of the round clock: counts down, and at time-up (once no ball rests and no clear
// runs) judges the round: game over, round cleared, or game cleared. A cleared game comes back
// as GameCleared with its picture up and its best score taken; the record files are the
// caller's to write.
ClockOutcome CountDownRound(GameState& g, Desktop& desktop);

// The level commands: after the player's yes, the chosen level from round 1.
void ChooseAdvancedLevel(GameState& g, Desktop& desktop);
void ChooseBeginnerLevel(GameState& g, Desktop& desktop);
