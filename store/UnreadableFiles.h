#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

struct GameState;

// Start-up reads the player's files through this: a file that is there but cannot be read
// (no permission, a disk error, a folder in its place) counts as missing for the game, and
// is noted so that the player hears of it instead of finding a game that forgot them.
std::optional<QByteArray> ReadAtStartUp(GameState& g, const QString& name, qint64 maxBytes);

// Whether any file of the saved game was noted: then no resume is offered, since what it
// would rebuild is not the game that was saved.
bool SavedGameUnreadable(const GameState& g);

// One notice, among the start-up notices, naming every file noted, why it could not be read,
// and what it means for the player.
void TellUnreadableFiles(GameState& g);
