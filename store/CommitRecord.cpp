/*
 * Turns a list of file replacements and deletions into a text record and back, and computes the
 * checksums it carries. Each entry is one line between the header and "end", its fields split by
 * single spaces, so names must hold neither spaces nor line breaks. Parsing is all or nothing: one
 * bad line rejects the whole record.
 */
#include "CommitRecord.h"

#include <QList>
#include <QRegularExpression>
#include <zlib.h>

namespace {

const QByteArray kHeader = "mojifuru files written together, proved";

}  // namespace

quint32 Crc32(const QByteArray& bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes its length as 32 bits: larger buffers go in pieces.
    for (qsizetype at = 0; at < bytes.size();) {
        // At most 1 GiB per call, the running value passed on: 2.5 GiB takes three calls.
        const uInt n = uInt(std::min<qsizetype>(bytes.size() - at, 1 << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.constData() + at), n);
        at += n;
    }
    return quint32(crc);
}

QByteArray EncodeCommitRecord(const std::vector<CommitEntry>& entries) {
    QByteArray record = kHeader + '\n';
    for (const CommitEntry& e : entries) {
        if (e.Temporary.isEmpty()) {
            record += "delete " + e.Name.toUtf8() + '\n';
        } else {
            // The parser insists on eight hex digits, so 1a2b is written as 00001a2b.
            record += "put " + QByteArray::number(e.Size) + ' ' + QByteArray::number(e.Crc, 16).rightJustified(8, '0') +
                      ' ' + e.Temporary.toUtf8() + ' ' + e.Name.toUtf8() + '\n';
        }
    }
    return record + "end\n";
}

std::optional<std::vector<CommitEntry>> ParseCommitRecord(const QByteArray& bytes) {
    // The final line break yields an empty last element, so a record without entries splits into
    // exactly three.
    const QList<QByteArray> lines = bytes.split('\n');
    // The header, the entries, "end", and nothing after its line end.
    if (lines.size() < 3 || lines.front() != kHeader || lines[lines.size() - 2] != "end" || !lines.back().isEmpty())
        return std::nullopt;
    std::vector<CommitEntry> entries;
    for (qsizetype i = 1; i + 2 < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split(' ');
        CommitEntry e;
        if (fields.size() == 2 && fields[0] == "delete") {
            e.Name = QString::fromUtf8(fields[1]);
        } else if (fields.size() == 5 && fields[0] == "put") {
            bool sizeOk = false, crcOk = false;
            e.Size = fields[1].toLongLong(&sizeOk);
            e.Crc = fields[2].toUInt(&crcOk, 16);
            e.Temporary = QString::fromUtf8(fields[3]);
            e.Name = QString::fromUtf8(fields[4]);
            // A temporary whose name doesn't parse gives an empty optional, which never equals
            // Name, so it is rejected as well.
            if (!sizeOk || !crcOk || e.Size < 0 || fields[2].size() != 8 || NameOfTemporary(e.Temporary) != e.Name)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
        if (e.Name.isEmpty() || e.Name.contains(QLatin1Char('/'))) return std::nullopt;
        entries.push_back(e);
    }
    return entries;
}

QString TemporaryName(const QString& name, qint64 processId) {
    return QStringLiteral(".%1.%2.new").arg(name).arg(processId);
}

std::optional<QString> NameOfTemporary(const QString& temporary) {
    // The lazy first group leaves the process id to the second: ".a.dat.77.new" and ".a.dat.new"
    // both give "a.dat".
    static const QRegularExpression pattern(QStringLiteral("^\\.(.+?)(\\.[0-9]+)?\\.new$"));
    const QRegularExpressionMatch match = pattern.match(temporary);
    if (!match.hasMatch() || match.captured(1).contains(QLatin1Char('/'))) return std::nullopt;
    return match.captured(1);
}
