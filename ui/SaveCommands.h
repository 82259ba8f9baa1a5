#pragma once

struct GameState;
class Desktop;

// The main window's answer to a request to close it: may pause, offer to save, refuse, or
// put the close off until a clear has ended. True when the window may close.
bool AnswerCloseRequest(GameState& g, Desktop& desktop);

// The Save command of the Game menu; during a clear, put off until the clear has ended.
void SaveFromMenu(GameState& g, Desktop& desktop);

// The Exit command: a close request like any other.
void ExitFromMenu(GameState& g);
