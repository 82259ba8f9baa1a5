#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Every call the game makes on its files goes through this seam, as a storage engine's
// environment does: POSIX in the game, and in tests a file system that knows what a power loss
// would keep. Paths are absolute with '/'. Results are errno values, 0 for success.
class FileSystem {
public:
    enum class Kind { Missing, File, Folder, Link, Other };
    // What a Kind::Other is, so that the player can be told.
    enum class Special { Unknown, Pipe, Device, Socket };
    struct Entry {
        Kind Type = Kind::Missing;
        qint64 Size = 0;
        uint Mode = 0;      // permission bits
        Special What = Special::Unknown;
    };
    using Handle = int;

    virtual ~FileSystem() = default;

    // What stands at the path: a link as itself, or what it leads to.
    virtual Entry Stat(const QString& path, bool followLink = false) = 0;
    // Every name in a folder, hidden ones too.
    virtual QStringList Names(const QString& folder) = 0;
    // Up to `maxBytes` from the start of a regular file, through a link too.
    virtual int Read(const QString& path, qint64 maxBytes, QByteArray& bytes) = 0;

    virtual int MakeFolder(const QString& path) = 0;
    // A file that did not exist, opened for writing; never through a link. With kUsualMode the
    // umask decides its permissions, as for any new file; otherwise it gets exactly `mode`.
    // On failure no handle is open, but a file may have been made.
    static constexpr int kUsualMode = -1;
    virtual int CreateNew(const QString& path, int mode, Handle& file) = 0;
    virtual int Append(Handle file, const QByteArray& bytes) = 0;
    virtual int Sync(Handle file) = 0;
    // Closing can report a write that failed late (NFS, quotas); the handle is gone either way.
    virtual int Close(Handle file) = 0;
    // Within one folder; replaces a link at `to` itself, never what it leads to.
    virtual int Rename(const QString& from, const QString& to) = 0;
    // A file or a link; never a folder.
    virtual int Remove(const QString& path) = 0;
    // Makes the names in a folder durable: what was created, renamed or removed there.
    virtual int SyncFolder(const QString& folder) = 0;

    // Held until Unlock, or until the process ends however it ends; EWOULDBLOCK while another
    // holds it.
    virtual int LockFolder(const QString& folder, Handle& lock) = 0;
    virtual void Unlock(Handle lock) = 0;
};

// The real one.
FileSystem& PosixFileSystem();

// Makes the folder and every missing folder above it, each made durable in its parent.
int MakeFolderPath(FileSystem& fs, const QString& path);
