#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <string>
#include <vector>

#include "core/FileSystem.h"

// A file system in memory that knows what a power loss would keep, after the crash-test file
// system of SQLite and the fault-injection environments of LevelDB and RocksDB. A file's
// contents become durable when it is synced, a name (made, renamed, removed) when its folder
// is synced. Until then each change is pending: a power loss keeps any subset of the pending
// changes, applied in the order they were made, and a kept write may also be torn.
class SimulatedFileSystem : public FileSystem {
public:
    SimulatedFileSystem();

    // Laying out a disk for a test: every change here is durable at once.
    void LayFolder(const QString& path);
    void LayFile(const QString& path, const QByteArray& bytes, uint mode = 0644);
    void LayLink(const QString& path, const QString& target);
    void LayPipe(const QString& path);

    // Every change made through the seam is a step, counted from 1.
    int Steps() const { return steps_; }
    // What each step was ("rename /a/.x.1.new /a/x"), in order.
    const QStringList& StepLog() const { return log_; }
    // The power fails just before step n: it and every later change fail with EIO and change nothing.
    void PowerFailsBefore(int step) { powerFailsAt_ = step; }
    // Step n fails with `error` and changes nothing; the steps after it go on.
    void FailStep(int step, int error) { failures_[step] = error; }

    // What a power loss may do to each pending change.
    enum class Fate { Dropped, Kept, Torn };
    struct PendingChange {
        bool IsWrite = false;  // a write may also be torn
        QString What;
    };
    std::vector<PendingChange> Pending() const;
    // The disk as it comes back after a power loss that gave each pending change its fate,
    // everything on it durable.
    SimulatedFileSystem AfterPowerLoss(const std::vector<Fate>& fates) const;

    // Every file, link and other thing below a folder (folders themselves left out), by path:
    // a file's mode and bytes, a link's target. What a player would find there.
    std::map<QString, QByteArray> FilesBelow(const QString& folder) const;

    Entry Stat(const QString& path, bool followLink = false) override;
    QStringList Names(const QString& folder) override;
    int Read(const QString& path, qint64 maxBytes, QByteArray& bytes) override;
    int MakeFolder(const QString& path) override;
    int CreateNew(const QString& path, int mode, Handle& file) override;
    int Append(Handle file, const QByteArray& bytes) override;
    int Sync(Handle file) override;
    int Close(Handle file) override;
    int Rename(const QString& from, const QString& to) override;
    int Remove(const QString& path) override;
    int SyncFolder(const QString& folder) override;
    int LockFolder(const QString& folder, Handle& lock) override;
    void Unlock(Handle lock) override;

private:
    enum class Type { File, Folder, Link, Pipe };
    struct Node {
        Type Kind = Type::File;
        uint Mode = 0644;
        QByteArray Data, DurableData;  // a file's
        QString Target;                // a link's
        std::map<QString, int> Names, DurableNames;  // a folder's: name to node
    };
    // A change not yet durable: names in a folder that change together (a rename is one
    // change), or a write to a file.
    struct Change {
        int Node = -1;
        std::vector<std::pair<QString, int>> Names;  // -1 removes the name
        qint64 Offset = 0;
        QByteArray Bytes;
        bool IsWrite() const { return Names.empty(); }
        QString What;
    };

    struct Place {
        int Folder = -1;
        QString Name;
        int Node = -1;  // what stands there, -1 for nothing
    };
    Place Find(const QString& path, bool followLink = true, int depth = 0) const;
    int Lay(const QString& path, Node node);
    // Counts a step; non-zero when it is to fail.
    int Begin(const QString& what);
    void ChangeNames(int folder, std::vector<std::pair<QString, int>> names, const QString& what);

    std::vector<Node> nodes_;
    std::vector<Change> pending_;
    std::map<Handle, int> open_;
    std::map<Handle, QString> locks_;
    Handle nextHandle_ = 3;
    int steps_ = 0;
    int powerFailsAt_ = 0;
    std::map<int, int> failures_;
    QStringList log_;
};

// What FilesBelow found, one line a file, for a failure message.
std::string Listing(const std::map<QString, QByteArray>& files);

// Every way a power loss can leave the pending changes: all of them when there are at most
// `limit`, else a seeded sample of `limit`.
std::vector<std::vector<SimulatedFileSystem::Fate>> PowerLossOutcomes(
    const std::vector<SimulatedFileSystem::PendingChange>& pending, size_t limit, unsigned seed);
