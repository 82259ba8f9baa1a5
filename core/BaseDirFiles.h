#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The game names its files as "data\record.dat", relative to the executable's folder.
// Those names match the files on disk without regard to letter case, as they would on
// Windows, where the files may have been made.

// The path of `name` below `baseDir`. Each part that does not exist as written is matched
// case-insensitively against the folder's entries; a part with no match keeps its spelling.
QString ResolvePath(const QString& baseDir, const QString& name);

bool FileExists(const QString& baseDir, const QString& name);

// The file's leading `maxBytes` bytes, or nothing when the file is missing or cannot be read:
// an unreadable file counts as missing. What lies beyond is never read, however large the file.
std::optional<QByteArray> ReadFileBytes(const QString& baseDir, const QString& name, qint64 maxBytes);

struct GameState;
// The same for a file of the game, in the folder it belongs in (see GameFolders).
QString GameFilePath(const GameState& g, const QString& name);
std::optional<QByteArray> ReadGameFile(const GameState& g, const QString& name, qint64 maxBytes);
