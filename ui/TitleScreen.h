#pragma once

struct GameState;
class Desktop;

// The main window's first showing: lays out the title and starts its animation.
void OnWindowShown(GameState& g, Desktop& desktop);

// One tick of the title: the gap walks along the four balls for three seconds, then the
// saved game is offered, or the player is told how to start.
void TitleTick(GameState& g, Desktop& desktop);

// One tick after a cleared game: the total blinks on a new record, then the closing message.
void EndOfGameTick(GameState& g, Desktop& desktop);
