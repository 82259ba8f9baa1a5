#pragma once

#include <QString>

struct GameState;

struct ProblemTexts {
    QString Idiom, Meaning, Reading;
};

// The texts of the problem dealt into slot s: the bank's, or, for an added problem the bank no
// longer holds as it was dealt (the list changed since the game was resumed), those the slot
// shows, its correction beside a wrong row included.
ProblemTexts TextsOfSlot(const GameState& g, int s);
