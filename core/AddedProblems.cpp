#include "AddedProblems.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "BaseDirFiles.h"
#include "GameState.h"
#include "ShiftJisText.h"
#include "TextEncoding.h"

namespace {

// A meaning or reading must say something: not empty, not one blank of either width.
bool HasText(const QString& line) {
    return !line.isEmpty() && line != QStringLiteral(" ") && line != QStringLiteral("\u3000");
}

bool IsBlank(const QString& line) { return line.trimmed().isEmpty(); }

// Why the group cannot be taken, and for a character code page 932 lacks, the character.
std::optional<std::pair<SkipReason, QString>> FaultOf(const QString& idiom, const QString& meaning,
                                                      const QString& reading) {
    // The saved game keeps added problems in code page 932: what it cannot hold is not taken.
    if (!FitsCp932(idiom) || !FitsCp932(meaning) || !FitsCp932(reading))
        return std::pair{SkipReason::NotInCp932, FirstCharacterNotInCp932(idiom + meaning + reading)};
    // Code page 932 text decodes to single UTF-16 units, so size() counts characters.
    if (idiom.size() != 4) return std::pair{SkipReason::NotFourCharacters, QString()};
    if (!HasText(meaning)) return std::pair{SkipReason::NoMeaning, QString()};
    if (!HasText(reading)) return std::pair{SkipReason::NoReading, QString()};
    return std::nullopt;
}

}  // namespace

AddedProblems ParseAddedProblems(const QByteArray& fileBytes, ReadEnd end) {
    AddedProblems result;
    // A byte-order mark names the encoding; without one, the problems tell it, not the header's comments.
    const std::optional<ByteOrderMark> mark = ByteOrderMarkOf(fileBytes);
    const QByteArray text = mark ? fileBytes.mid(mark->Size) : fileBytes;
    const TextEncoding units = mark ? mark->Encoding : TextEncoding::Cp932;
    QList<QByteArray> lines = SplitLines(text, units);
    // Cut by the size limit, the last line is whole only when the bytes end with its line end.
    const bool cut = end == ReadEnd::CutBySizeLimit;
    if (cut && !lines.isEmpty() && !EndsWithLineEnd(text, units)) lines.removeLast();
    const TextEncoding encoding = mark ? mark->Encoding : GuessEncoding(lines.mid(kAddedProblemsHeaderLines));

    const qsizetype whole = lines.size();
    // Nothing from the group that holds the first line not wholly read.
    const qsizetype groupsEnd =
        cut ? kAddedProblemsHeaderLines + std::max<qsizetype>(0, whole - kAddedProblemsHeaderLines) / 3 * 3 : whole;
    // Lines missing at the end of the file count as empty.
    auto line = [&](qsizetype n) { return n < whole ? DecodeLine(lines[n], encoding) : std::optional(QString()); };
    for (qsizetype i = kAddedProblemsHeaderLines; i < groupsEnd; i += 3) {
        const std::optional<QString> idiom = line(i), meaning = line(i + 1), reading = line(i + 2);
        const int lineNumber = int(i) + 1;
        if (!idiom || !meaning || !reading) {
            result.Skipped.append({lineNumber, SkipReason::Unreadable});
            continue;
        }
        const QString shortMeaning = meaning->left(kMaxProblemTextLength);
        const QString shortReading = reading->left(kMaxProblemTextLength);
        if (const auto fault = FaultOf(*idiom, shortMeaning, shortReading)) {
            if (!(IsBlank(*idiom) && IsBlank(*meaning) && IsBlank(*reading)))
                result.Skipped.append({lineNumber, fault->first, fault->second});
            continue;
        }
        result.Idiom.append(*idiom);
        result.Meaning.append(shortMeaning);
        result.Reading.append(shortReading);
    }
    if (cut) result.Skipped.append({int(groupsEnd) + 1, SkipReason::CutBySizeLimit});
    return result;
}

void LoadAddedProblems(GameState& g) {
    // One byte past the limit tells whether the file goes on beyond what is read.
    constexpr qint64 kProbeBytes = kMaxAddedProblemsBytes + 1;
    // Until the player has a list of their own, the one shipped with the game stands in.
    auto bytes = ReadGameFile(g, kAddedProblemsFile, kProbeBytes);
    if (!bytes && g.Folders.Installed) bytes = ReadFileBytes(*g.Files, g.Folders.Shipped, kAddedProblemsFile, kProbeBytes);
    if (bytes) {
        const bool cut = bytes->size() > kMaxAddedProblemsBytes;
        bytes->truncate(kMaxAddedProblemsBytes);
        AddedProblems added = ParseAddedProblems(*bytes, cut ? ReadEnd::CutBySizeLimit : ReadEnd::WholeFile);
        g.AddedIdiom = added.Idiom;
        g.AddedMeaning = added.Meaning;
        g.AddedReading = added.Reading;
        g.AddedCount = int(added.Idiom.size());
        g.PlayersListCount = g.AddedCount;
        g.AddedUsed = QList<bool>(g.AddedCount, false);
        g.AddedSkipped = added.Skipped;
    }
    g.AddedUsedCount = 0;
}
