#pragma once

#include <QString>

struct GameState;
class Desktop;

inline const QString kAnotherCopyRunningMessage = QStringLiteral("もじふるはすでに起動しています。\rOK を押すと、起動中のウィンドウを前面に表示します。");

// Creates the main window's state: its design, then SetUpGame.
void CreateMainWindow(GameState& g, Desktop& desktop);

// The main window's creation handler: the player's folders locked and any interrupted write
// settled, then layout, slots and pit, round tables, best scores, settings, problem bank and
// the random seed, in that order. With the folders locked by another copy, nothing more.
void SetUpGame(GameState& g, Desktop& desktop);
