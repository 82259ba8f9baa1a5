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

// SetUpGame in two halves, so that the window paints before the problems are read: the first up
// to the settings and the notice of unreadable files; the second the record of 復習, the player's
// problems, the built-in ones, the range (the dictionary bank) and the random seed. The title's
// first frame needs nothing of the second, which must run before any other handler.
void SetUpForFirstFrame(GameState& g, Desktop& desktop);
void SetUpAfterFirstFrame(GameState& g, Desktop& desktop);
