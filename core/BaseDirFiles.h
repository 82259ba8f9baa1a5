#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

class FileSystem;
struct GameState;

// The game names its files as "data\record.dat", relative to a folder of the game's.
// Those names match the files on disk without regard to letter case, as they would on
// Windows, where the files may have been made.

// The path of `name` below `baseDir`. Each part that does not exist as written is matched
// case-insensitively against the folder's entries; a part with no match keeps its spelling.
// Empty when `baseDir` is: a folder the game could not find names no file.
// Several lookups in a row can share `listings`, each folder's names listed once for them all.
using FolderListings = QHash<QString, QStringList>;
QString ResolvePath(FileSystem& fs, const QString& baseDir, const QString& name, FolderListings* listings = nullptr);

bool FileExists(FileSystem& fs, const QString& baseDir, const QString& name);

// The file's leading `maxBytes` bytes, or nothing when the file is missing or cannot be read:
// an unreadable file counts as missing. What lies beyond is never read, however large the file.
std::optional<QByteArray> ReadFileBytes(FileSystem& fs, const QString& baseDir, const QString& name, qint64 maxBytes);

// The same for a file of the game, in the folder it belongs in (see GameFolders).
QString GameFilePath(const GameState& g, const QString& name, FolderListings* listings = nullptr);
std::optional<QByteArray> ReadGameFile(const GameState& g, const QString& name, qint64 maxBytes);

// The same, telling a file that is there but cannot be read from one that is missing:
// `Error` is the errno of the read, 0 when it was read or nothing is there.
struct GameFileRead {
    std::optional<QByteArray> Bytes;
    int Error = 0;
    QString Path;
};
GameFileRead ReadGameFileTelling(const GameState& g, const QString& name, qint64 maxBytes);
