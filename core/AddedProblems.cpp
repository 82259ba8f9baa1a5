#include "AddedProblems.h"

#include <QStringDecoder>
#include <algorithm>

#include "BaseDirFiles.h"
#include "GameState.h"
#include "ShiftJisText.h"

namespace {

// A meaning or reading must say something: not empty, not one blank of either width.
bool HasText(const QString& line) {
    return !line.isEmpty() && line != QStringLiteral(" ") && line != QStringLiteral("\u3000");
}

// A Linux editor saves UTF-8: text that is valid UTF-8 and not plain ASCII is taken as such,
// with a byte-order mark or without (a mark stands in the first header line, which is skipped);
// anything else is code page 932, as Windows writes it.
// A last line cut short by the size limit does not count.
bool IsUtf8(const QByteArray& bytes) {
    const qsizetype end = bytes.lastIndexOf('\n') + 1;
    const QByteArray whole = end > 0 ? bytes.left(end) : bytes;
    if (std::all_of(whole.begin(), whole.end(), [](char c) { return uchar(c) < 0x80; })) return false;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder.decode(whole);
    return !decoder.hasError();
}

}  // namespace

AddedProblems ParseAddedProblems(const QByteArray& fileBytes) {
    AddedProblems result;
    const bool utf8 = IsUtf8(fileBytes);
    QList<QByteArray> lines = SplitLines(fileBytes);
    auto decode = [utf8](const QByteArray& line) { return utf8 ? QString::fromUtf8(line) : DecodeCp932(line); };
    if (lines.size() < kAddedProblemsHeaderLines + 3) return result;
    // An incomplete last group is dropped.
    lines.resize(lines.size() - (lines.size() - kAddedProblemsHeaderLines) % 3);
    for (qsizetype i = kAddedProblemsHeaderLines; i + 2 < lines.size(); i += 3) {
        const QString idiom = decode(lines[i]);
        const QString meaning = decode(lines[i + 1]).left(kMaxProblemTextLength);
        const QString reading = decode(lines[i + 2]).left(kMaxProblemTextLength);
        // The saved game keeps added problems in code page 932: what it cannot hold is not taken.
        if (utf8 && !(FitsCp932(idiom) && FitsCp932(meaning) && FitsCp932(reading))) continue;
        // Code page 932 text decodes to single UTF-16 units, so size() counts characters.
        if (idiom.size() != 4 || !HasText(meaning) || !HasText(reading)) continue;
        result.Idiom.append(idiom);
        result.Meaning.append(meaning);
        result.Reading.append(reading);
    }
    return result;
}

void LoadAddedProblems(GameState& g) {
    // Until the player has a list of their own, the one shipped with the game stands in.
    auto bytes = ReadGameFile(g, kAddedProblemsFile, kMaxAddedProblemsBytes);
    if (!bytes && g.Folders.Installed) bytes = ReadFileBytes(*g.Files, g.Folders.Shipped, kAddedProblemsFile, kMaxAddedProblemsBytes);
    if (bytes) {
        AddedProblems added = ParseAddedProblems(*bytes);
        g.AddedIdiom = added.Idiom;
        g.AddedMeaning = added.Meaning;
        g.AddedReading = added.Reading;
        g.AddedCount = int(added.Idiom.size());
        g.AddedUsed = QList<bool>(g.AddedCount, false);
    }
    g.AddedUsedCount = 0;
}
