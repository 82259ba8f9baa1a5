#pragma once

struct GameState;
class Desktop;

// The round is lost: the game-over picture, then the message. A picture that cannot be
// loaded is reported instead, and the message is left out.
void ShowGameOver(GameState& g, Desktop& desktop);

// What the round counted goes to disk now, before any box of its end opens.
void KeepRoundsRecord(GameState& g, Desktop& desktop);
