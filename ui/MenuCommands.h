#pragma once

#include <QString>

struct GameState;
class Desktop;

inline const QString kAboutTheGameFile = QStringLiteral("作品について.txt");

// The added-problems file and the text about the game, opened with the desktop's default
// application; the game does not wait for it.
void A1Click(GameState& g, Desktop& desktop);
void Help2Click(GameState& g, Desktop& desktop);
