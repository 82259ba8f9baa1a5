#include "NearSynonymsInPlay.h"

#include "../core/GameState.h"
#include "ProblemBank.h"

namespace {

bool PlayersOwn(const GameState& g, int n) { return n >= kBuiltinCount && n < kBuiltinCount + g.PlayersListCount; }

// Only while its number and idiom agree with the list: a game resumed under another range may
// carry a number the list now gives another idiom.
bool PlayersOwnInSlot(const GameState& g, int s) {
    const int n = g.SlotProblem[s];
    return PlayersOwn(g, n) && g.AddedIdiom[n - kBuiltinCount] == g.SlotIdiom[s];
}

}  // namespace

bool HeldBackByGroup(const GameState& g, int n) {
    if (PlayersOwn(g, n)) return false;
    const QString& idiom = IdiomOf(g, n);
    const int group = g.NearSynonyms->GroupOf(idiom);
    if (group < 0) return false;
    for (int s = 0; s < kSlots; ++s) {
        const QString& other = g.SlotIdiom[s];
        if (other.isEmpty() || other == idiom || PlayersOwnInSlot(g, s)) continue;
        if (g.NearSynonyms->GroupOf(other) == group) return true;
    }
    return false;
}
