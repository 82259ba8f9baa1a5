#pragma once

struct GameState;
class Desktop;

// The round clock's tick. At a game clear the best scores go to the record files, and the
// end-of-game animation starts once they are written.
void ClockTick(GameState& g, Desktop& desktop);
