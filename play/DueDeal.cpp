#include "DueDeal.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "../core/DueLine.h"
#include "../core/GameState.h"
#include "NearSynonymsInPlay.h"
#include "ProblemBank.h"

namespace {

// As flash-card programs' relearning step: the idiom comes back once this many others have.
constexpr int kRelearningGap = 4;

int Deliverable(const GameState& g, const QString& idiom) {
    if (InPlay(g, idiom) || g.Due.DealtThisRound.contains(idiom)) return -1;
    const int n = ProblemNumberOf(g, idiom);
    return n >= 0 && HeldBackByGroup(g, n) ? -1 : n;
}

bool Relearning(const DueIdioms& due, const QString& idiom) {
    return std::any_of(due.Relearning.begin(), due.Relearning.end(),
                       [&](const RelearningIdiom& r) { return r.Idiom == idiom; });
}

using RecallFunction = std::optional<double> (*)(const ReviewEntry&, const QDateTime&);

bool ByRecordModel(const DueIdioms& due) {
    const RecallFunction* f = due.Recall.target<RecallFunction>();
    return f && *f == &RecallNow;
}

// The weakest deliverable idiom below `line` by the record's own model, as the general order
// deals it (lowest recall, then the record's order), with a power taken only for the first few:
// a backlog of the whole bank is every idiom at every deal. Recall falls as the forgetting base
// grows, so the idioms go by base; a base within kTie of the first deliverable one's might round to
// the same recall, or even the other way, so those are weighed by their recall itself.
int WeakestByRecordModel(const GameState& g, const QDateTime& now, double line) {
    constexpr double kTie = 1e-9;  // relative: recalls this close in base differ by far more than a rounding
    struct Candidate {
        double Base;
        qsizetype Entry;
    };
    if (!now.isValid()) return -1;
    const qint64 nowMsecs = now.toMSecsSinceEpoch();
    std::vector<Candidate> met;
    met.reserve(g.Review.Entries.size());
    for (qsizetype i = 0; i < g.Review.Entries.size(); ++i)
        if (const std::optional<double> base = ForgettingNow(g.Review.Entries[i], nowMsecs)) met.push_back({*base, i});
    // Taken strongest base first off a heap: most deals look at a few idioms, not all of them in order.
    const auto lower = [](const Candidate& a, const Candidate& b) { return a.Base < b.Base; };
    std::make_heap(met.begin(), met.end(), lower);
    int best = -1;
    qsizetype bestEntry = -1;
    double bestRecall = 0;
    std::optional<double> firstBase;  // the first deliverable idiom's
    for (auto end = met.end(); end != met.begin(); --end) {
        std::pop_heap(met.begin(), end, lower);
        const Candidate& c = *(end - 1);
        const ReviewEntry& e = g.Review.Entries[c.Entry];
        // A relearning idiom waits for its step, however low its recall: passed over as if it
        // were not met, and only among the few taken off the heap.
        if (Relearning(g.Due, e.Idiom)) continue;
        // Two-sided, though the heap gives no higher base after the first: an order gone wrong
        // then deals the wrong idiom rather than weighing every idiom.
        if (firstBase && std::abs(c.Base - *firstBase) > *firstBase * kTie) break;
        const int n = Deliverable(g, e.Idiom);
        if (n < 0) continue;
        if (!firstBase) firstBase = c.Base;
        const double recall = *RecallNow(e, now);
        if (recall >= line) continue;
        // Within the ties the heap keeps no order: the record's order decides, as it does in general.
        if (best < 0 || recall < bestRecall || (recall == bestRecall && c.Entry < bestEntry)) {
            best = n;
            bestRecall = recall;
            bestEntry = c.Entry;
        }
    }
    return best;
}

// The time dealing goes by and the due line then, or nothing without a clock or a model.
struct DueMoment {
    QDateTime Now;  // UTC, as the record's times
    double Line;
};

std::optional<DueMoment> MomentOf(const GameState& g) {
    if (!g.Due.Recall || !g.Due.Clock) return std::nullopt;
    // Once per deal, not once per idiom: the record's times are in UTC, its days of play local.
    const QDateTime clock = g.Due.Clock();
    return DueMoment{clock.toUTC(), DueRecallLine(g.Review.Days, DayOfPlay(clock))};
}

}  // namespace

void CountBacklog(GameState& g) {
    g.Due.Backlog = false;
    const std::optional<DueMoment> moment = MomentOf(g);
    if (!moment) return;
    int due = 0;
    for (const ReviewEntry& e : g.Review.Entries) {
        const std::optional<double> recall = g.Due.Recall(e, moment->Now);
        if (recall && *recall < moment->Line && ++due > kBacklogDueIdioms) {
            g.Due.Backlog = true;
            return;
        }
    }
}

int DueProblem(const GameState& g) {
    // The share is spent: this deal is a designed one, so that an idiom never met may come.
    if (g.Due.Backlog && g.Due.DealsSinceDueDeal < kDealsPerDueDeal - 1) return -1;
    for (const RelearningIdiom& r : g.Due.Relearning) {
        if (r.DealtSince < kRelearningGap) continue;
        if (const int n = Deliverable(g, r.Idiom); n >= 0) return n;
    }
    const std::optional<DueMoment> moment = MomentOf(g);
    if (!moment) return -1;
    const QDateTime& now = moment->Now;
    const double dueLine = moment->Line;
    if (ByRecordModel(g.Due)) return WeakestByRecordModel(g, now, dueLine);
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
