#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

struct GameState;
class Desktop;

// Writes the live game to "data\record.dat", "data\record2.dat", "data\record3.dat" and
// "data\TuikaMondai.ini", with what only this game keeps in "data\savedgame.ini", then says so.
// Stops at the first file that cannot be written, reports it, and returns false.
bool SaveGame(GameState& g, Desktop& desktop);

// Rebuilds the game from the saved images and files, and starts play unless the saved round
// had already ended. Any bytes at all are taken: a value out of range addresses nothing.
void ResumeGame(GameState& g, Desktop& desktop);

// The files that resuming reads, as bytes (nothing for a missing file).
struct SavedFiles {
    std::optional<QByteArray> Record2;      // data\record2.dat
    std::optional<QByteArray> AddedInPlay;  // data\TuikaMondai.ini
    std::optional<QByteArray> Extras;       // data\savedgame.ini
};
void ResumeGameFrom(GameState& g, Desktop& desktop, const SavedFiles& files);

// Why the saved game cannot be resumed from its added problems' texts ("data\TuikaMondai.ini",
// given as bytes), or nothing: a problem in play whose idiom is not four characters would deal
// balls without letters, whose cells read as free. A missing key keeps its default, and an empty
// meaning or reading plays as it is.
std::optional<QString> DamageInSavedProblems(const GameState& g, const QByteArray& added);

// At a game clear: the best score of the level into the record files, which are written.
bool WriteBestScores(GameState& g, Desktop& desktop);
