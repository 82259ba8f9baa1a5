#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

#include "../core/ProblemRange.h"

struct GameState;

// What a save keeps beyond the four files other copies of the game read: the range the game
// was dealt from and the slots that show the 復習 sign. It is a file of the game's own,
// "data\savedgame.ini" (section "SavedGame"), written in the same set as the save, and it names
// the "data\record.dat" it was written with by its CRC-32, so that a save made since by a copy
// that knows nothing of it is never resumed with what another save kept.
struct SavedGameExtras {
    ProblemRange Range = ProblemRange::Basic;
    QList<int> ReviewSignSlots;
};

// The file for the game in play, saved as `record`.
QByteArray SavedGameExtrasBytes(const GameState& g, const QByteArray& record);

// What the file keeps, when it was written with this `record`.
std::optional<SavedGameExtras> SavedGameExtrasOf(const QByteArray& bytes, const QByteArray& record);
