#pragma once

struct GameState;
class Desktop;

// The second half of a fall tick: the landing with its exchanges of identity and the row
// judgement (when a ball is in flight), then the pit-full check and the hand-over to the
// next ball.
void LandAndHandOver(GameState& g, Desktop& desktop);

// Game over because the pit is full, or as good as full: no ball can come any more.
void EndRoundWithFullPit(GameState& g, Desktop& desktop);
