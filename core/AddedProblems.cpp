#include "AddedProblems.h"

#include <algorithm>
#include <optional>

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

std::optional<SkipReason> FaultOf(const QString& idiom, const QString& meaning, const QString& reading) {
    // The saved game keeps added problems in code page 932: what it cannot hold is not taken.
    if (!FitsCp932(idiom) || !FitsCp932(meaning) || !FitsCp932(reading)) return SkipReason::CannotBeSaved;
    // Code page 932 text decodes to single UTF-16 units, so size() counts characters.
    if (idiom.size() != 4) return SkipReason::NotFourCharacters;
    if (!HasText(meaning)) return SkipReason::NoMeaning;
    if (!HasText(reading)) return SkipReason::NoReading;
    return std::nullopt;
}

}  // namespace

AddedProblems ParseAddedProblems(const QByteArray& fileBytes, ReadEnd end) {
    AddedProblems result;
    QList<QByteArray> lines = SplitLines(fileBytes);
    qsizetype wholeBytes = fileBytes.size();
    // Cut by the size limit, the last line is whole only when the bytes end with its line end.
    const bool cut = end == ReadEnd::CutBySizeLimit;
    if (cut && !lines.isEmpty() && !fileBytes.endsWith('\r') && !fileBytes.endsWith('\n'))
        wholeBytes -= lines.takeLast().size();
    const TextEncoding encoding = GuessEncoding(fileBytes.left(wholeBytes));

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
        if (const auto reason = FaultOf(*idiom, shortMeaning, shortReading)) {
            if (!(IsBlank(*idiom) && IsBlank(*meaning) && IsBlank(*reading))) result.Skipped.append({lineNumber, *reason});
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
        g.AddedUsed = QList<bool>(g.AddedCount, false);
        g.AddedSkipped = added.Skipped;
    }
    g.AddedUsedCount = 0;
}
