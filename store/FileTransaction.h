#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Files the game writes together (the four of a save, the two of a best score, the two
// settings) become visible together or not at all, even across a crash or a power loss:
//   1. each new file is written, flushed and synced as a hidden temporary beside its name;
//   2. a commit record naming them is written the same way and renamed into place;
//   3. the temporaries are renamed over the old files, and deletions are made;
//   4. the record is removed.
// Start-up (RecoverInterruptedWrites) finishes a set whose record exists and discards the
// temporaries of one that never reached it. Renaming replaces a symbolic link itself, so a
// link in a file's place never has its target written. In a folder the player may not write
// but whose files are writable, files are rewritten in place instead, one after another.
class FileTransaction {
public:
    // `folder` is the folder every file of the set lives in; names are bare file names.
    explicit FileTransaction(QString folder);

    void Put(const QString& name, const QByteArray& bytes);
    void Remove(const QString& name);

    // True when every file is in place. Otherwise the old files stand as they were, and
    // FailedPath and FailureReason say what went wrong.
    bool Commit();

    QString FailedPath;
    QString FailureReason;  // Japanese, for the player

private:
    struct Entry {
        QString Name;
        QByteArray Bytes;
        bool Delete = false;
    };
    bool CommitInPlace(int dirfd, int folderError);

    QString folder_;
    std::vector<Entry> entries_;
};

// Finishes or discards what an interrupted set of writes left in `folder`. Only the game's
// own files (`knownNames`, matched without regard to case) and their temporaries are touched.
void RecoverInterruptedWrites(const QString& folder, const QStringList& knownNames);

// Tests see every step that changes the disk (its kind and file) before it is made, and can
// end the process there to prove that a crash at any step leaves a whole set.
void SetFileStepObserverForTests(std::function<void(const char* step, const QString& file)> observer);
