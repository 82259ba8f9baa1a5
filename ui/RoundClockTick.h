#pragma once

struct GameState;
class Desktop;

// The round clock's tick. A round judged has its judgements kept for 復習; at a game clear the
// best scores go to the record files, and the end-of-game animation starts once they are written.
void ClockTick(GameState& g, Desktop& desktop);
