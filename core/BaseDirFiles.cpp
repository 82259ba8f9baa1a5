#include "BaseDirFiles.h"

#include <cerrno>

#include "FileSystem.h"
#include "GameState.h"

QString ResolvePath(FileSystem& fs, const QString& baseDir, const QString& name, FolderListings* listings) {
    if (baseDir.isEmpty()) return {};
    QString path = baseDir;
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    const QStringList parts = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'))
                                  .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Sounds resolve their path at every fall step: a file found under its own spelling needs
    // no walk, for every folder on its way was found as spelled too.
    const QString asSpelled = path + parts.join(QLatin1Char('/'));
    if (fs.Stat(asSpelled).Type != FileSystem::Kind::Missing) return asSpelled;
    FolderListings own;
    if (!listings) listings = &own;
    bool spelledSoFar = true;  // then the last part is the one missing, as just seen
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString part = parts[i];
        const bool last = i + 1 == parts.size();
        if ((last && spelledSoFar) || fs.Stat(path + part).Type == FileSystem::Kind::Missing) {
            spelledSoFar = false;
            auto listed = listings->constFind(path);
            if (listed == listings->constEnd()) {
                QStringList names = fs.Names(path);
                names.sort();
                listed = listings->insert(path, names);
            }
            for (const QString& entry : *listed) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    part = entry;
                    break;
                }
            }
        }
        path += part;
        if (!last) path += QLatin1Char('/');
    }
    return path;
}

bool FileExists(FileSystem& fs, const QString& baseDir, const QString& name) {
    const QString path = ResolvePath(fs, baseDir, name);
    return !path.isEmpty() && fs.Stat(path, true).Type == FileSystem::Kind::File;
}

std::optional<QByteArray> ReadFileBytes(FileSystem& fs, const QString& baseDir, const QString& name, qint64 maxBytes) {
    const QString path = ResolvePath(fs, baseDir, name);
    QByteArray bytes;
    if (path.isEmpty() || fs.Read(path, maxBytes, bytes) != 0) return std::nullopt;
    return bytes;
}

QString GameFilePath(const GameState& g, const QString& name, FolderListings* listings) {
    return ResolvePath(*g.Files, FolderOf(g.Folders, name), name, listings);
}

std::optional<QByteArray> ReadGameFile(const GameState& g, const QString& name, qint64 maxBytes) {
    return ReadGameFileTelling(g, name, maxBytes).Bytes;
}

GameFileRead ReadGameFileTelling(const GameState& g, const QString& name, qint64 maxBytes) {
    GameFileRead read;
    read.Path = GameFilePath(g, name);
    if (read.Path.isEmpty()) return read;
    QByteArray bytes;
    const int err = g.Files->Read(read.Path, maxBytes, bytes);
    if (err == 0) read.Bytes = bytes;
    // Nothing there, or a folder on the way that is missing: a file not made yet.
    else if (err != ENOENT && err != ENOTDIR) read.Error = err;
    return read;
}
