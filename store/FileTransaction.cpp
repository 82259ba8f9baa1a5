#include "FileTransaction.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <cerrno>

#include "../core/FileSystem.h"
#include "CommitRecord.h"
#include "WriteFailure.h"

namespace {

using Kind = FileSystem::Kind;

constexpr qint64 kMaxRecordBytes = 64 * 1024;

// A copy the game keeps beside one of its files ("review.json.damaged", "review.json.full2"):
// written together with the file, it must be finished or discarded with it.
bool KeptCopyOf(const QString& name, const QString& known) {
    if (name.size() <= known.size() + 1 || !name.startsWith(known, Qt::CaseInsensitive) || name[known.size()] != u'.')
        return false;
    QStringView rest = QStringView(name).mid(known.size() + 1);
    for (const QLatin1String kind : {QLatin1String("damaged"), QLatin1String("full")}) {
        if (!rest.startsWith(kind, Qt::CaseInsensitive)) continue;
        const QStringView number = rest.mid(kind.size());
        return std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    }
    return false;
}

bool KnownName(const QString& name, const QStringList& knownNames) {
    return knownNames.contains(name, Qt::CaseInsensitive) ||
           std::any_of(knownNames.begin(), knownNames.end(), [&](const QString& known) { return KeptCopyOf(name, known); });
}

// A name the game may clear away: its own file, or a link standing in its place.
bool Removable(Kind kind) { return kind == Kind::File || kind == Kind::Link; }

// Whether the file at `path` holds exactly what the record says it must.
bool Holds(FileSystem& fs, const QString& path, const CommitEntry& e) {
    if (fs.Stat(path).Type != Kind::File) return false;
    QByteArray bytes;
    return fs.Read(path, e.Size + 1, bytes) == 0 && bytes.size() == e.Size && Crc32(bytes) == e.Crc;
}

// Finishes the record's set when every temporary it names proves itself (or was renamed
// already: its file holds it). False leaves the record in place for the next attempt.
bool RollForward(FileSystem& fs, const QDir& dir, const std::vector<CommitEntry>& entries) {
    for (const CommitEntry& e : entries) {
        if (e.Temporary.isEmpty()) continue;
        const QString temporary = dir.filePath(e.Temporary);
        if (fs.Stat(temporary).Type == Kind::File) {
            if (fs.Rename(temporary, dir.filePath(e.Name)) != 0) return false;
        }
    }
    for (const CommitEntry& e : entries) {
        if (!e.Temporary.isEmpty() || !Removable(fs.Stat(dir.filePath(e.Name)).Type)) continue;
        if (fs.Remove(dir.filePath(e.Name)) != 0) return false;
    }
    return fs.SyncFolder(dir.path()) == 0;
}

bool Proven(FileSystem& fs, const QDir& dir, const std::vector<CommitEntry>& entries, const QStringList& knownNames) {
    for (const CommitEntry& e : entries) {
        if (!KnownName(e.Name, knownNames)) return false;
        if (e.Temporary.isEmpty()) continue;
        const QString temporary = dir.filePath(e.Temporary);
        const bool renamed = fs.Stat(temporary).Type == Kind::Missing;
        if (!Holds(fs, renamed ? dir.filePath(e.Name) : temporary, e)) return false;
    }
    return true;
}

}  // namespace

void RecoverInterruptedWrites(FileSystem& fs, const QString& folder, const QStringList& knownNames) {
    const QDir dir(folder);
    const QString record = dir.filePath(kCommitRecordName);
    if (fs.Stat(record).Type == Kind::File) {
        QByteArray bytes;
        const auto entries = fs.Read(record, kMaxRecordBytes + 1, bytes) == 0 ? ParseCommitRecord(bytes) : std::nullopt;
        if (entries && Proven(fs, dir, *entries, knownNames) && !RollForward(fs, dir, *entries)) return;
        // The record goes before anything it names, so that a crash from here on can never
        // roll forward a set that is partly gone.
        if (fs.Remove(record) != 0 || fs.SyncFolder(folder) != 0) return;
    }
    // Temporaries of a set that never reached its record, or whose record did not prove them.
    bool removed = false;
    for (const QString& name : fs.Names(folder)) {
        const auto of = NameOfTemporary(name);
        if (!of || (*of != kCommitRecordName && !KnownName(*of, knownNames))) continue;
        const QString path = dir.filePath(name);
        if (Removable(fs.Stat(path).Type) && fs.Remove(path) == 0) removed = true;
    }
    if (removed) fs.SyncFolder(folder);
}

FileTransaction::FileTransaction(FileSystem& fs, QString folder, QStringList knownNames)
    : fs_(fs), folder_(std::move(folder)), knownNames_(std::move(knownNames)) {}

void FileTransaction::Put(const QString& name, const QByteArray& bytes) {
    entries_.push_back({name, bytes, false});
    knownNames_ << name;
}

void FileTransaction::Remove(const QString& name) {
    entries_.push_back({name, {}, true});
    knownNames_ << name;
}

QString FileTransaction::PathOf(const QString& name) const { return QDir(folder_).filePath(name); }

bool FileTransaction::Fail(const QString& path, int error) {
    FailedPath = path;
    FailureReason = error == kNotARegularFile ? NotAFileReason(fs_.Stat(path)) : WriteFailureReason(error);
    return false;
}

// Written, synced and closed, every step checked; on failure nothing of it is left.
int FileTransaction::WriteTemporary(const QString& temporary, const QByteArray& bytes, int mode) {
    const QString path = PathOf(temporary);
    const Kind kind = fs_.Stat(path).Type;
    if (kind == Kind::Folder || kind == Kind::Other) return kNotARegularFile;
    // What an earlier run with the same process id left there.
    if (kind != Kind::Missing) {
        if (const int err = fs_.Remove(path)) return err;
    }
    FileSystem::Handle file = -1;
    int err = fs_.CreateNew(path, mode, file);
    if (!err) err = fs_.Append(file, bytes);
    if (!err) err = fs_.Sync(file);
    if (file >= 0) {
        const int closed = fs_.Close(file);
        if (!err) err = closed;
    }
    if (err) fs_.Remove(path);
    return err;
}

void FileTransaction::Discard(const QStringList& temporaries) {
    for (const QString& temporary : temporaries) fs_.Remove(PathOf(temporary));
}

bool FileTransaction::Commit() {
    if (entries_.empty()) return true;
    // A record left by an earlier set is settled first: never rolled forward over this one's
    // temporaries.
    RecoverInterruptedWrites(fs_, folder_, knownNames_);

    // Only the game's own regular files are replaced (or a link standing in their place).
    for (const Entry& e : entries_) {
        const Kind kind = fs_.Stat(PathOf(e.Name)).Type;
        if (kind == Kind::Folder || kind == Kind::Other) return Fail(PathOf(e.Name), kNotARegularFile);
    }
    const bool needsRecord = entries_.size() > 1;
    const QString record = PathOf(kCommitRecordName);
    if (needsRecord) {
        const Kind kind = fs_.Stat(record).Type;
        if (kind == Kind::Folder || kind == Kind::Other) return Fail(record, kNotARegularFile);
    }

    const qint64 pid = QCoreApplication::applicationPid();
    std::vector<CommitEntry> committed;
    QStringList written;
    for (const Entry& e : entries_) {
        if (e.Delete) {
            committed.push_back({e.Name, {}, 0, 0});
            continue;
        }
        // A rewritten file keeps the permissions it had, but its owner can always read it back
        // and write it again. What a link leads to is not the game's file: its mode is not taken.
        const FileSystem::Entry old = fs_.Stat(PathOf(e.Name));
        const int mode = old.Type == Kind::File ? int((old.Mode & 0777) | 0600) : FileSystem::kUsualMode;
        const QString temporary = TemporaryName(e.Name, pid);
        if (const int err = WriteTemporary(temporary, e.Bytes, mode)) {
            Discard(written);
            if (err == kNotARegularFile) return Fail(PathOf(temporary), err);
            // Nothing can be made in the folder: no file of the set has changed.
            if (written.isEmpty() && (err == EACCES || err == EPERM || err == EROFS)) {
                Fail(folder_, err);
                FailureReason = FolderRefusedReason(err);
                FolderRefused = true;
                return false;
            }
            return Fail(PathOf(e.Name), err);
        }
        written << temporary;
        committed.push_back({e.Name, temporary, e.Bytes.size(), Crc32(e.Bytes)});
    }

    if (needsRecord) {
        const QString temporary = TemporaryName(kCommitRecordName, pid);
        bool renamed = false;
        // No folder sync before the rename: should the record's name outlive the temporaries' names,
        // they no longer prove themselves and the record is discarded.
        int err = WriteTemporary(temporary, EncodeCommitRecord(committed), FileSystem::kUsualMode);
        const bool recordWritten = err == 0;
        if (!err) {
            err = fs_.Rename(PathOf(temporary), record);
            renamed = err == 0;
        }
        if (!err) err = fs_.SyncFolder(folder_);
        if (err) {
            // The record before its temporaries: without it nothing is rolled forward.
            if (renamed) fs_.Remove(record);
            else if (recordWritten) fs_.Remove(PathOf(temporary));
            fs_.SyncFolder(folder_);
            Discard(written);
            return Fail(err == kNotARegularFile ? PathOf(temporary) : record, err);
        }
    }

    // From here the new set stands: what a failure leaves, the next start finishes from the record.
    for (const Entry& e : entries_) {
        const QString path = PathOf(e.Name);
        if (e.Delete) {
            if (!Removable(fs_.Stat(path).Type)) continue;
            if (const int err = fs_.Remove(path); err && err != ENOENT) return Fail(path, err);
        } else if (const int err = fs_.Rename(PathOf(TemporaryName(e.Name, pid)), path)) {
            // A single file's rename is its commit: failing, it is undone.
            if (!needsRecord) Discard(written);
            return Fail(path, err);
        }
    }
    if (const int err = fs_.SyncFolder(folder_)) return Fail(folder_, err);
    if (needsRecord && fs_.Remove(record) == 0) fs_.SyncFolder(folder_);
    return true;
}
