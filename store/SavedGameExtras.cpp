/*
 * Builds and reads the small file that goes with a save, and gives its contents back only for
 * record bytes whose fingerprint it holds.
 */
#include "SavedGameExtras.h"

#include <QStringList>

#include "../core/GameState.h"
#include "CommitRecord.h"
#include "IniFile.h"

namespace {

const QString kSection = QStringLiteral("SavedGame");
const QString kRecordKey = QStringLiteral("Record");
const QString kRangeKey = QStringLiteral("Range");
const QString kSignsKey = QStringLiteral("ReviewSigns");

// Always eight hexadecimal digits: a CRC of 1A2B becomes 00001a2b.
QString Fingerprint(const QByteArray& record) { return QString::number(Crc32(record), 16).rightJustified(8, QLatin1Char('0')); }

}  // namespace

QByteArray SavedGameExtrasBytes(const GameState& g, const QByteArray& record) {
    QStringList signs;
    for (int s = 0; s < kSlots; ++s)
        if (g.ReviewSign[s].Visible) signs << QString::number(s);
    IniFile ini;
    ini.WriteString(kSection, kRecordKey, Fingerprint(record));
    ini.WriteString(kSection, kRangeKey, QString::number(int(g.RangeInPlay)));
    ini.WriteString(kSection, kSignsKey, signs.join(QLatin1Char(',')));
    return ini.ToBytes();
}

std::optional<SavedGameExtras> SavedGameExtrasOf(const QByteArray& bytes, const QByteArray& record) {
    const IniFile ini = IniFile::FromBytes(bytes);
    // A missing key reads as an empty text, which cannot equal eight digits, so the file is
    // refused.
    if (ini.ReadString(kSection, kRecordKey, QString()).compare(Fingerprint(record), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    bool number = false;
    const int range = ini.ReadString(kSection, kRangeKey, QString()).toInt(&number);
    // A range that cannot be used discards the signs too.
    if (!number || range < 0 || range > 3) return std::nullopt;
    SavedGameExtras extras{ProblemRange(range), {}};
    for (const QString& slot : ini.ReadString(kSection, kSignsKey, QString()).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int s = slot.trimmed().toInt(&number);
        // Bad entries are dropped one by one: "2,x,2,9" leaves only slot 2, since slots run from 0
        // to 8.
        if (number && s >= 0 && s < kSlots && !extras.ReviewSignSlots.contains(s)) extras.ReviewSignSlots << s;
    }
    return extras;
}
