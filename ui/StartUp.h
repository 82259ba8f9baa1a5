#pragma once

struct GameState;
class Desktop;

// Creates the main window's state: its design, then SetUpGame.
void CreateMainWindow(GameState& g, Desktop& desktop);

// The main window's creation handler: layout, slots and pit, round tables, best scores,
// settings, problem bank and the random seed, in that order.
void SetUpGame(GameState& g, Desktop& desktop);
