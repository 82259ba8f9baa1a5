#include "DueDeal.h"

#include <algorithm>
#include <vector>

#include "../core/DueLine.h"
#include "../core/GameState.h"
#include "ProblemBank.h"

namespace {

// As flash-card programs' relearning step: the idiom comes back once this many others have.
constexpr int kRelearningGap = 4;

int Deliverable(const GameState& g, const QString& idiom) {
    if (InPlay(g, idiom) || g.Due.DealtThisRound.contains(idiom)) return -1;
    return ProblemNumberOf(g, idiom);
}

bool Relearning(const DueIdioms& due, const QString& idiom) {
    return std::any_of(due.Relearning.begin(), due.Relearning.end(),
                       [&](const RelearningIdiom& r) { return r.Idiom == idiom; });
}

}  // namespace

int DueProblem(const GameState& g) {
    // The share is spent: this deal is a designed one whatever is due.
    if (g.Due.DealsSinceDueDeal < kDealsPerDueDeal - 1) return -1;
    for (const RelearningIdiom& r : g.Due.Relearning) {
        if (r.DealtSince < kRelearningGap) continue;
        if (const int n = Deliverable(g, r.Idiom); n >= 0) return n;
    }
    if (!g.Due.Recall || !g.Due.Clock) return -1;
    // Once per deal, not once per idiom: the record's times are in UTC, its days of play local.
    const QDateTime clock = g.Due.Clock();
    const QDateTime now = clock.toUTC();
    const double dueLine = DueRecallLine(g.Review.Days, DayOfPlay(clock));
    struct Candidate {
        double Recall;
        const QString* Idiom;
    };
    std::vector<Candidate> due;
    due.reserve(g.Review.Entries.size());
    for (const ReviewEntry& e : g.Review.Entries) {
        // A relearning idiom waits for its step, however low its recall.
        if (Relearning(g.Due, e.Idiom)) continue;
        const std::optional<double> recall = g.Due.Recall(e, now);
        if (recall && *recall < dueLine) due.push_back({*recall, &e.Idiom});
    }
    std::stable_sort(due.begin(), due.end(), [](const Candidate& a, const Candidate& b) { return a.Recall < b.Recall; });
    for (const Candidate& c : due)
        if (const int n = Deliverable(g, *c.Idiom); n >= 0) return n;
    return -1;
}

void CountDeal(DueIdioms& due, const QString& idiom) {
    due.DealsSinceDueDeal = std::min(due.DealsSinceDueDeal + 1, kDealsPerDueDeal);
    for (RelearningIdiom& r : due.Relearning)
        if (r.Idiom != idiom) ++r.DealtSince;
}

void NoteDueDeal(DueIdioms& due, const QString& idiom) {
    due.DealtThisRound << idiom;
    due.DealsSinceDueDeal = 0;
}

void CountJudgementForDealing(DueIdioms& due, const QString& idiom, bool correct) {
    due.Relearning.removeIf([&](const RelearningIdiom& r) { return r.Idiom == idiom; });
    if (!correct) due.Relearning << RelearningIdiom{idiom, 0};
}

void StartDueRound(DueIdioms& due, bool newGame) {
    due.DealtThisRound.clear();
    if (!newGame) return;
    due.Relearning.clear();
    due.DealsSinceDueDeal = kDealsPerDueDeal - 1;
}
