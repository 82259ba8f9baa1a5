#include "AddedProblems.h"

#include "BaseDirFiles.h"
#include "GameState.h"
#include "ShiftJisText.h"

namespace {

// A meaning or reading must say something: not empty, not one blank of either width.
bool HasText(const QString& line) {
    return !line.isEmpty() && line != QStringLiteral(" ") && line != QStringLiteral("\u3000");
}

}  // namespace

AddedProblems ParseAddedProblems(const QByteArray& fileBytes) {
    AddedProblems result;
    QList<QByteArray> lines = SplitLines(fileBytes);
    if (lines.size() < kAddedProblemsHeaderLines + 3) return result;
    // An incomplete last group is dropped.
    lines.resize(lines.size() - (lines.size() - kAddedProblemsHeaderLines) % 3);
    for (qsizetype i = kAddedProblemsHeaderLines; i + 2 < lines.size(); i += 3) {
        const QString idiom = DecodeCp932(lines[i]);
        const QString meaning = DecodeCp932(lines[i + 1]).left(kMaxProblemTextLength);
        const QString reading = DecodeCp932(lines[i + 2]).left(kMaxProblemTextLength);
        // Code page 932 text decodes to single UTF-16 units, so size() counts characters.
        if (idiom.size() != 4 || !HasText(meaning) || !HasText(reading)) continue;
        result.Idiom.append(idiom);
        result.Meaning.append(meaning);
        result.Reading.append(reading);
    }
    return result;
}

void LoadAddedProblems(GameState& g) {
    if (const auto bytes = ReadFileBytes(g.BaseDir, kAddedProblemsFile, kMaxAddedProblemsBytes)) {
        AddedProblems added = ParseAddedProblems(*bytes);
        g.AddedIdiom = added.Idiom;
        g.AddedMeaning = added.Meaning;
        g.AddedReading = added.Reading;
        g.AddedCount = int(added.Idiom.size());
        g.AddedUsed = QList<bool>(g.AddedCount, false);
    }
    g.AddedUsedCount = 0;
}
