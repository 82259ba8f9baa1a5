// The order of due idioms by the record's own memory model: the weakest first, ties in the
// record's order, never one in play, waiting to be relearnt, unjudged or outside the bank;
// and the same order when the recall comes through any other function.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "play/DueDeal.h"
#include "play/ProblemBank.h"

namespace {

const QDateTime kNow(QDate(2026, 12, 1), QTime(19, 0), Qt::UTC);

struct Met {
    int Builtin;       // its place in the built-in table; −1 for an idiom the bank does not hold
    double Stability;  // days
    double DaysAgo;    // since its last judgement
};

// Recall with the default weights, worked out by hand from R = (1 + 0.9805·t/S)^−0.1542: a
// ratio t/S of 3.2 gives 0.803, 3.5 gives 0.795, 5 gives 0.761, 10 gives 0.693, 20 gives 0.627.
const Met kRecord[] = {
    {50, 1, 10},     // 0.693
    {51, 10, 5},     // 0.94: not due
    {52, 2, 10},     // 0.761
    {53, 1, 10},     // 0.693, as the first: the record's order between them
    {54, 1, 3.2},    // 0.803: just above the line
    {55, 1, 3.5},    // 0.795: just below it
    {56, 0.5, 10},   // in play
    {-1, 0.1, 10},   // not in the bank
    {58, 0.2, 20},   // missed in this game, waiting for its step
    {59, 0, 0},      // never judged by the model
    {60, 0.5, 10},   // 0.627, the weakest, and the record's last
};

// The idioms the dealing would deal again this round, one after another.
QStringList DueInTurn(Game& t) {
    QStringList dealt;
    for (int n = DueProblem(t.g); n >= 0 && dealt.size() < 20; n = DueProblem(t.g)) {
        dealt << IdiomOf(t.g, n);
        t.g.Due.DealtThisRound << IdiomOf(t.g, n);
    }
    return dealt;
}

TEST(DueOrder, TheWeakestFirstTiesInTheRecordsOrderByTheModelOrByAnyRecall) {
    for (const bool throughAnotherFunction : {false, true}) {
        SCOPED_TRACE(throughAnotherFunction ? "recall through another function" : "the record's own model");
        Game t;
        t.Playing(1);
        t.g.DealWeakIdioms = true;
        const auto builtin = [&](int n) { return t.g.BuiltinIdiom[size_t(n)]; };
        for (const Met& m : kRecord) {
            ReviewEntry e;
            e.Idiom = m.Builtin >= 0 ? builtin(m.Builtin) : QStringLiteral("存在熟語");
            if (m.Stability > 0) {
                e.Stability = m.Stability;
                e.Difficulty = 5;
                e.LastJudged = kNow.addMSecs(qint64(-m.DaysAgo * 86400000));
            }
            t.g.Review.Entries << e;
        }
        t.g.Due.Clock = [] { return kNow; };
        if (throughAnotherFunction)
            t.g.Due.Recall = [](const ReviewEntry& e, const QDateTime& now) { return RecallNow(e, now); };
        t.PutProblem(2, builtin(56), 0);
        CountJudgementForDealing(t.g.Due, builtin(58), false);

        EXPECT_EQ(DueInTurn(t), (QStringList{builtin(60), builtin(50), builtin(53), builtin(52), builtin(55)}));
    }
}

// Equal recalls anywhere in the record, the deliverable first of them in the record's order.
TEST(DueOrder, AmongEqualRecallsTheEarliestDeliverableInTheRecord) {
    Game t;
    t.Playing(1);
    t.g.DealWeakIdioms = true;
    for (int n : {70, 71, 72, 73, 74, 75, 76, 77}) {
        ReviewEntry e;
        e.Idiom = t.g.BuiltinIdiom[size_t(n)];
        e.Stability = 3;
        e.Difficulty = 5;
        e.LastJudged = kNow.addDays(-30);
        t.g.Review.Entries << e;
    }
    t.g.Due.Clock = [] { return kNow; };
    t.PutProblem(0, t.g.BuiltinIdiom[70], 0);
    const int first = DueProblem(t.g);
    ASSERT_GE(first, 0);
    EXPECT_EQ(IdiomOf(t.g, first), t.g.BuiltinIdiom[71]);
}

}  // namespace
