#include "NearSynonymsInPlay.h"

#include "../core/GameState.h"
#include "ProblemBank.h"

namespace {

bool Grouped(const GameState& g, int n) { return n < kBuiltinCount || n >= kBuiltinCount + g.PlayersListCount; }

}  // namespace

bool HeldBackByGroup(const GameState& g, int n) {
    if (!Grouped(g, n)) return false;
    const QString& idiom = IdiomOf(g, n);
    const int group = g.NearSynonyms->GroupOf(idiom);
    if (group < 0) return false;
    for (int s = 0; s < kSlots; ++s) {
        const QString& other = g.SlotIdiom[s];
        if (other.isEmpty() || other == idiom || !Grouped(g, g.SlotProblem[s])) continue;
        if (g.NearSynonyms->GroupOf(other) == group) return true;
    }
    return false;
}
