/*
 * Finds the texts of a slot's problem by its number: built-in problems first, then added ones, and
 * last what the slot's own labels show.
 */
#include "SlotTexts.h"

#include "GameState.h"

namespace {

QString WithoutTrailingBlank(const QString& caption) {
    return caption.endsWith(QLatin1Char(' ')) ? caption.chopped(1) : caption;
}

// The reading a slot shows: its label, or inside the correction beside a wrong row.
QString ShownReading(const GameState& g, int s) {
    const QString shown = WithoutTrailingBlank(g.ReadingLabel[s].Caption);
    // A red label may hold the idiom with its reading in brackets: for 4 characters and a reading
    // of 5, the prefix is 5 long and mid(5, 11 - 5 - 1) is the reading.
    const QString prefix = g.SlotIdiom[s] + QLatin1Char('(');
    if (g.ReadingLabel[s].Color == Colors::Red && shown.startsWith(prefix) && shown.endsWith(QLatin1Char(')')))
        return shown.mid(prefix.size(), shown.size() - prefix.size() - 1);
    return shown;
}

}  // namespace

ProblemTexts TextsOfSlot(const GameState& g, int s) {
    const int p = g.SlotProblem[s];
    if (p >= 0 && p < kBuiltinCount) return {g.BuiltinIdiom[p], g.BuiltinMeaning[p], g.BuiltinReading[p]};
    const int m = p - kBuiltinCount;
    // The number alone is not enough: after a list change the same place can hold another idiom,
    // so the text must match too.
    if (m >= 0 && m < g.AddedCount && g.AddedIdiom[m] == g.SlotIdiom[s])
        return {g.AddedIdiom[m], g.AddedMeaning[m], g.AddedReading[m]};
    return {g.SlotIdiom[s], WithoutTrailingBlank(g.MeaningLabel[s].Caption), ShownReading(g, s)};
}
