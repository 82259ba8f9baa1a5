#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

struct GameState;
class Desktop;

// One file of a set: its new bytes, or nothing to delete it. Named as the game names it.
struct FileChange {
    QString Name;
    std::optional<QByteArray> Bytes;
};

// Writes the files as one change: all of them or none. A failure is reported in an error box
// with the file's path and the reason in Japanese; the old files then stand as they were.
bool WriteTogether(GameState& g, Desktop& desktop, const std::vector<FileChange>& changes);

// Finishes or discards, at start-up, a set of writes that a crash interrupted.
void RecoverInterruptedSave(const GameState& g);
