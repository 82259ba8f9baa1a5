#pragma once

#include <QString>

struct GameState;
class Desktop;

inline const QString kAboutTheGameFile = QStringLiteral("作品について.txt");

// The added-problems file and the text about the game, opened with the desktop's default
// application; the game does not wait for it.
void OpenAddedProblemsFile(GameState& g, Desktop& desktop);
void OpenHelpText(GameState& g, Desktop& desktop);
