#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class FileSystem;

// Files the game writes together (the four of a save, the two of a best score, the two
// settings) become visible together or not at all, across a crash or a power loss too:
//   1. each new file is written, synced and closed as a hidden temporary beside its name;
//   2. a commit record naming each temporary with its size and CRC-32 is written the same
//      way, renamed into place and the folder synced;
//   3. the temporaries are renamed over the old files, deletions made, the folder synced;
//   4. the record is removed.
// A single file needs no record: one rename replaces it whole. Renaming replaces a link
// itself, so a link or a second hard link in a file's place never has its other file written;
// a folder the player may not write is refused before anything changes. A rewritten file keeps
// its permissions, with read and write for its owner added: the game must read it back.
class FileTransaction {
public:
    // `folder` is the folder every file of the set lives in; names are bare file names.
    // `knownNames` are all the files the game writes there: a record another set left behind
    // is finished or discarded before this one begins.
    FileTransaction(FileSystem& fs, QString folder, QStringList knownNames);

    void Put(const QString& name, const QByteArray& bytes);
    void Remove(const QString& name);

    // True when every file is in place. Otherwise FailedPath and FailureReason say what went
    // wrong; before the record is in place the old files stand exactly as they were, after it
    // the next start (or the next set written here) finishes the new set.
    bool Commit();

    QString FailedPath;
    QString FailureReason;  // Japanese, for the player
    bool FolderRefused = false;  // nothing at all could be made in the folder

private:
    struct Entry {
        QString Name;
        QByteArray Bytes;
        bool Delete = false;
    };
    QString PathOf(const QString& name) const;
    bool Fail(const QString& path, int error);
    int WriteTemporary(const QString& temporary, const QByteArray& bytes, int mode);
    void Discard(const QStringList& temporaries);

    FileSystem& fs_;
    QString folder_;
    QStringList knownNames_;
    std::vector<Entry> entries_;
};

// Finishes a set whose whole record proves every temporary it names, or discards the record;
// then removes what temporaries are left. Only the game's own files (`knownNames`, matched
// without regard to case) and their temporaries are touched.
void RecoverInterruptedWrites(FileSystem& fs, const QString& folder, const QStringList& knownNames);
