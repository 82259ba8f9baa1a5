#include "ChosenBank.h"

#include <algorithm>

#include "DictionaryBank.h"
#include "GameState.h"

void RebuildProblemIndex(GameState& g) {
    g.ProblemIndex.clear();
    g.ProblemIndex.reserve(kBuiltinCount + g.AddedCount);
    // The first problem of an idiom wins, as a search from the start would find it.
    for (int n = 0; n < kBuiltinCount + g.AddedCount; ++n) {
        const QString& idiom = n < kBuiltinCount ? g.BuiltinIdiom[n] : g.AddedIdiom[n - kBuiltinCount];
        if (!g.ProblemIndex.contains(idiom)) g.ProblemIndex.insert(idiom, n);
    }
}

void ApplyProblemRange(GameState& g) { ApplyProblemRange(g, g.Range); }

void ApplyProblemRange(GameState& g, ProblemRange range) {
    const int players = g.PlayersListCount;
    for (QStringList* texts : {&g.AddedIdiom, &g.AddedMeaning, &g.AddedReading})
        if (texts->size() > players) texts->resize(players);
    g.AddedUsed.resize(players);
    g.AddedCount = players;
    g.AddedUsedCount = int(std::count(g.AddedUsed.cbegin(), g.AddedUsed.cend(), true));
    g.RangeInPlay = range;
    RebuildProblemIndex(g);
    if (range == ProblemRange::Basic) return;
    // Room for the whole dictionary at once: growing the index one rehash at a time was most of
    // choosing すべての熟語.
    const qsizetype most = kBuiltinCount + g.AddedCount + DictionaryBank().size();
    g.ProblemIndex.reserve(most);
    for (QStringList* texts : {&g.AddedIdiom, &g.AddedMeaning, &g.AddedReading}) texts->reserve(most - kBuiltinCount);
    g.AddedUsed.reserve(most - kBuiltinCount);
    for (const DictionaryIdiom& d : DictionaryBank()) {
        if (!InRange(d.Class, range)) continue;
        // One look-up, not two: an idiom already there keeps its problem.
        const qsizetype before = g.ProblemIndex.size();
        int& number = g.ProblemIndex[d.Idiom];
        if (g.ProblemIndex.size() == before) continue;
        number = kBuiltinCount + g.AddedCount;
        g.AddedIdiom << d.Idiom;
        g.AddedMeaning << d.Meaning;
        g.AddedReading << d.Reading;
        g.AddedUsed << false;
        ++g.AddedCount;
    }
}
