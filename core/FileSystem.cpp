/*
 * Creates a folder path by recursing up to the nearest existing folder, then making each missing
 * one on the way back.
 */
#include "FileSystem.h"

#include <QDir>
#include <cerrno>

int MakeFolderPath(FileSystem& fs, const QString& path) {
    const QString clean = QDir::cleanPath(path);
    const FileSystem::Kind kind = fs.Stat(clean, true).Type;
    if (kind == FileSystem::Kind::Folder) return 0;
    if (kind != FileSystem::Kind::Missing) return ENOTDIR;
    const qsizetype slash = clean.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) return ENOENT;
    const QString parent = slash == 0 ? QStringLiteral("/") : clean.left(slash);
    if (const int err = MakeFolderPath(fs, parent)) return err;
    // EEXIST passes, as the folder may have appeared since the Stat; the parent is synced even
    // then.
    if (const int err = fs.MakeFolder(clean); err && err != EEXIST) return err;
    return fs.SyncFolder(parent);
}
