#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// The record that commits a set of files written together. It names, for each file, the
// temporary that replaces it with the size and CRC-32 the temporary must have, or that the file
// goes; it counts only when whole, its last line "end". Recovery renames the temporaries only
// when every one of them proves to be what the record says.
struct CommitEntry {
    QString Name;       // the file, a bare name in the record's folder
    QString Temporary;  // empty: the file is deleted
    qint64 Size = 0;
    quint32 Crc = 0;
    bool operator==(const CommitEntry&) const = default;
};

inline const QString kCommitRecordName = QStringLiteral(".mojifuru-commit");

QByteArray EncodeCommitRecord(const std::vector<CommitEntry>& entries);
// Nothing unless whole and well formed.
std::optional<std::vector<CommitEntry>> ParseCommitRecord(const QByteArray& bytes);

quint32 Crc32(const QByteArray& bytes);

// A temporary's name is the file's, hidden, with the writer's process id, so that nothing left
// lying at one name can block every later save.
QString TemporaryName(const QString& name, qint64 processId);
// The name a temporary stands for (the game's old temporaries had no process id), or nothing.
std::optional<QString> NameOfTemporary(const QString& temporary);
