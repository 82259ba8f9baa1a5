// Dealing that teaches: with the setting on, an idiom missed comes back within the game, the
// weakest first, never while in play and at most once a round, outside the designed cycle.
#include <QDir>
#include <QHash>
#include <QSet>
#include <gtest/gtest.h>
#include <map>

#include "GameFixture.h"
#include "MistakePlayer.h"
#include "Simulation.h"
#include "TimeUpFixture.h"
#include "TestFiles.h"
#include "play/Dealing.h"
#include "play/DueDeal.h"
#include "play/RoundSetUp.h"
#include "store/SavedGame.h"

namespace {

// 一期一会, 四面楚歌, ... by their place in the built-in table.
QString Builtin(const Game& t, int n) { return t.g.BuiltinIdiom[size_t(n)]; }

// A round 1 in play with the setting on and nothing dealt.
void Teaching(Game& t, quint64 seed) {
    t.Playing(1);
    t.g.DealWeakIdioms = true;
    t.g.Random.Seed(seed);
}

// Problem n dealt earlier in this cycle, as a missed problem was: the designed draw passes it.
QString DealtEarlier(Game& t, int n) {
    t.g.BuiltinUsed[size_t(n)] = true;
    ++t.g.BuiltinUsedCount;
    return Builtin(t, n);
}

// Deals into the lowest free slot; the idiom dealt. The slot is emptied again afterwards
// unless `keep`, as if its row had been cleared.
QString DealOne(Game& t, bool keep = false) {
    if (!DealProblemIntoRow(t.g, 0)) {
        ADD_FAILURE() << "nothing dealt";
        return {};
    }
    const int s = t.g.DealtSlot;
    const QString idiom = t.g.SlotIdiom[s];
    if (!keep) {
        t.g.SlotIdiom[s].clear();
        t.g.SlotProblem[s] = -1;
    }
    return idiom;
}

// Sets up the next round as the game does: the same round again after a game over, the next
// after a clear, round 1 of a new game after round 3 is cleared.
void NextRound(Game& t, bool cleared) {
    t.g.RoundCleared = cleared;
    SetUpRound(t.g);
}

TEST(DueDeal, AMissedIdiomComesBackOnceFourOthersHaveBeenDealtAndOnceARound) {
    Game t;
    Teaching(t, 3);
    const QString missed = DealtEarlier(t, 7);
    CountJudgementForDealing(t.g.Due, missed, false);
    for (int i = 0; i < 4; ++i) EXPECT_NE(DealOne(t), missed) << "deal " << i << " after the miss";

    const auto flags = t.g.BuiltinUsed;
    const int count = t.g.BuiltinUsedCount, ballsLeft = t.g.BallsLeft;
    ASSERT_TRUE(DealProblemIntoRow(t.g, 2));
    const int s = t.g.DealtSlot;
    EXPECT_EQ(t.g.SlotIdiom[s], missed) << "the fifth deal after the miss";
    // Dealt as the designed deal would: number, texts, row, balls.
    EXPECT_EQ(t.g.SlotProblem[s], 7);
    EXPECT_EQ(t.g.MeaningLabel[s].Caption, t.g.BuiltinMeaning[7] + QLatin1Char(' '));
    EXPECT_EQ(t.g.ReadingLabel[s].Caption, t.g.BuiltinReading[7] + QLatin1Char(' '));
    EXPECT_TRUE(t.g.MeaningLabel[s].Visible);
    EXPECT_EQ(t.g.SlotRow[s], 2);
    EXPECT_EQ(t.g.NextDealRow, 2);
    EXPECT_EQ(t.g.BallsLeft, ballsLeft + 4);
    for (int k = 0; k < kChars; ++k) {
        EXPECT_EQ(t.g.BallLabel[s][k].Caption, missed.mid(k, 1) + QLatin1Char(' '));
        EXPECT_GE(t.g.BallColor[s][k], 0);
        EXPECT_LT(t.g.BallColor[s][k], 4);
    }
    // Outside the designed cycle.
    EXPECT_EQ(t.g.BuiltinUsed, flags);
    EXPECT_EQ(t.g.BuiltinUsedCount, count);
    t.g.SlotIdiom[s].clear();

    for (int i = 0; i < 12; ++i) EXPECT_NE(DealOne(t), missed) << "again in the same round, deal " << i;

    // Not answered yet: due again in the next round, whether the last was lost or cleared (the
    // share counts over the game: the deal after a due one is a designed one, across rounds too).
    for (const bool cleared : {false, true}) {
        SCOPED_TRACE(cleared ? "after a stage clear" : "after a game over");
        NextRound(t, cleared);
        if (!cleared) {
            EXPECT_EQ(DealOne(t), missed);
        } else {
            EXPECT_NE(DealOne(t), missed) << "two due deals in a row";
            EXPECT_EQ(DealOne(t), missed);
        }
    }
    // Answered correctly: no longer due.
    CountJudgementForDealing(t.g.Due, missed, true);
    NextRound(t, false);
    for (int i = 0; i < 12; ++i) EXPECT_NE(DealOne(t), missed);
}

TEST(DueDeal, TheStepCountsOtherDealsSinceTheLatestMissAndANewGameForgetsIt) {
    Game t;
    Teaching(t, 5);
    const QString missed = DealtEarlier(t, 20);
    CountJudgementForDealing(t.g.Due, missed, false);
    for (int i = 0; i < 3; ++i) DealOne(t);
    // Missed again: the step starts anew.
    CountJudgementForDealing(t.g.Due, missed, false);
    for (int i = 0; i < 4; ++i) EXPECT_NE(DealOne(t), missed) << "deal " << i << " after the second miss";
    EXPECT_EQ(DealOne(t), missed);

    CountJudgementForDealing(t.g.Due, missed, false);
    for (int i = 0; i < 4; ++i) DealOne(t);
    t.g.Round = 3;
    NextRound(t, true);
    ASSERT_EQ(t.g.Round, 1);
    for (int i = 0; i < 20; ++i) EXPECT_NE(DealOne(t), missed) << "a new game, deal " << i;
}

// Two idioms missed one after the other, both past their step: the first missed comes back first.
TEST(DueDeal, MissedIdiomsComeBackInTheOrderOfTheirMisses) {
    for (const bool firstMissedFirst : {true, false}) {
        SCOPED_TRACE(firstMissedFirst ? "10 then 11" : "11 then 10");
        Game t;
        Teaching(t, 9);
        const QString ten = DealtEarlier(t, 10), eleven = DealtEarlier(t, 11);
        CountJudgementForDealing(t.g.Due, firstMissedFirst ? ten : eleven, false);
        CountJudgementForDealing(t.g.Due, firstMissedFirst ? eleven : ten, false);
        for (int i = 0; i < 4; ++i) DealOne(t);
        EXPECT_EQ(DealOne(t), firstMissedFirst ? ten : eleven);
        DealOne(t);  // the share: a designed deal between
        EXPECT_EQ(DealOne(t), firstMissedFirst ? eleven : ten);
    }
}

TEST(DueDeal, NeverWhileItsIdiomIsInPlay) {
    Game t;
    Teaching(t, 11);
    const QString missed = QStringLiteral("一期一会");
    t.PutProblem(4, missed, 0);
    DealtEarlier(t, t.g.SlotProblem[4]);
    CountJudgementForDealing(t.g.Due, missed, false);
    for (int i = 0; i < 10; ++i) EXPECT_NE(DealOne(t), missed) << "deal " << i << " with the row still in the pit";
    t.g.SlotIdiom[4].clear();
    t.g.SlotProblem[4] = -1;
    EXPECT_EQ(DealOne(t), missed);
}

// Relearning ones first, in the order of their misses; then recall below 80 %, lowest first;
// only idioms the bank holds; a relearning idiom waits for its step whatever its recall.
TEST(DueDeal, TheWeakestFirstThenTheDesignedDraw) {
    Game t([](FakeDesktop& d) {
        d.WriteFile(QStringLiteral("追加問題.txt"),
                    WindowsText(QStringList(15, QStringLiteral("h")) + QStringList{"花鳥風月", "自然の美しい風景", "かちょうふうげつ"}));
    });
    ASSERT_EQ(t.g.AddedCount, 1);
    Teaching(t, 17);
    const QString added = QStringLiteral("花鳥風月"), gone = QStringLiteral("存在熟語");
    const std::map<QString, double> recall{
        {Builtin(t, 30), 0.5}, {Builtin(t, 31), 0.79}, {Builtin(t, 32), 0.85}, {Builtin(t, 33), 0.8},
        {added, 0.3},          {gone, 0.1},            {Builtin(t, 40), 0.95}, {Builtin(t, 41), 0.2},
    };
    for (const QString& idiom : {Builtin(t, 30), Builtin(t, 31), Builtin(t, 32), Builtin(t, 33), added, gone,
                                 Builtin(t, 34), Builtin(t, 40), Builtin(t, 41)}) {
        ReviewEntry e;
        e.Idiom = idiom;
        t.g.Review.Entries << e;
    }
    t.g.Due.Clock = [] { return QDateTime(QDate(2026, 12, 1), QTime(19, 0)); };
    t.g.Due.Recall = [&](const ReviewEntry& e, const QDateTime&) -> std::optional<double> {
        const auto found = recall.find(e.Idiom);
        return found == recall.end() ? std::nullopt : std::optional(found->second);
    };
    // 40 relearning and due; 41 missed just now, with the lowest recall of all.
    CountJudgementForDealing(t.g.Due, Builtin(t, 40), false);
    for (RelearningIdiom& r : t.g.Due.Relearning) r.DealtSince = 4;
    CountJudgementForDealing(t.g.Due, Builtin(t, 41), false);

    // Every second deal at most goes to a due idiom: the others are the designed draw, flagged.
    // The designed deals count for 41's step: four deals on, it comes before the weak ones.
    const QStringList expected{Builtin(t, 40), added, Builtin(t, 41), Builtin(t, 30), Builtin(t, 31)};
    QStringList dealt;
    for (int i = 0; i < 9; ++i) {
        const QString idiom = DealOne(t);
        if (i % 2 == 0) {
            dealt << idiom;
        } else {
            EXPECT_EQ(t.g.BuiltinUsedCount + t.g.AddedUsedCount, (i + 1) / 2) << idiom.toStdString() << " deal " << i << " not a designed one";
        }
    }
    EXPECT_EQ(dealt, expected);
    EXPECT_EQ(t.g.BuiltinUsedCount + t.g.AddedUsedCount, 4);
    // Each dealt again once this round: from here every deal is a designed one, and flagged.
    for (int i = 1; i <= 30; ++i) {
        const QString idiom = DealOne(t);
        EXPECT_EQ(t.g.BuiltinUsedCount + t.g.AddedUsedCount, 4 + i) << idiom.toStdString() << " dealt outside the cycle";
    }
}

TEST(DueDeal, ADueDealLeavesTheSavedCycleAsDesignedAndTheResumedGameGoesOnByIt) {
    Game t;
    t.desktop.MakeDataFolder();
    Teaching(t, 23);
    const QString missed = DealtEarlier(t, 99);
    CountJudgementForDealing(t.g.Due, missed, false);
    for (int i = 0; i < 4; ++i) DealOne(t);
    const auto flags = t.g.BuiltinUsed;
    ASSERT_EQ(t.g.BuiltinUsedCount, 5);
    EXPECT_EQ(DealOne(t, true), missed);
    ASSERT_TRUE(SaveGame(t.g, t.desktop));
    const QByteArray record = t.desktop.ReadFile(QStringLiteral("data\\record.dat"));
    const QByteArray record2 = t.desktop.ReadFile(QStringLiteral("data\\record2.dat"));
    EXPECT_EQ(record.size(), 732) << "the designed save block";
    EXPECT_EQ(record2.size(), 20) << "the designed tail of dealt flags";

    Game resumed([&](FakeDesktop& d) {
        d.MakeDataFolder();
        const QDir data(t.desktop.PathOf(QStringLiteral("data")));
        for (const QString& name : data.entryList(QDir::Files))
            d.WriteFile(QStringLiteral("data\\") + name, t.desktop.ReadFile(QStringLiteral("data\\") + name));
    });
    ResumeGame(resumed.g, resumed.desktop);
    EXPECT_EQ(resumed.g.BuiltinUsed, flags) << "the cycle as the designed deals left it";
    EXPECT_EQ(resumed.g.BuiltinUsedCount, 5);
    EXPECT_EQ(resumed.g.SlotIdiom[0], missed);
    EXPECT_EQ(resumed.g.SlotProblem[0], 99);
    EXPECT_TRUE(resumed.g.Due.Relearning.isEmpty()) << "not part of the save";
    // Both go on dealing alike from the record.
    t.g.Random.Seed(5);
    resumed.g.Random.Seed(5);
    resumed.g.DealWeakIdioms = true;
    t.g.Due = {};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(DealOne(resumed), DealOne(t));
}

TEST(DueDeal, OffDealsAsDesignedWhateverIsDue) {
    Game off, plain;
    for (Game* t : {&off, &plain}) {
        t->Playing(1);
        t->g.Random.Seed(31);
    }
    for (int n : {1, 2, 3}) {
        CountJudgementForDealing(off.g.Due, Builtin(off, n), false);
        ReviewEntry e;
        e.Idiom = Builtin(off, 50 + n);
        off.g.Review.Entries << e;
    }
    for (RelearningIdiom& r : off.g.Due.Relearning) r.DealtSince = 10;
    off.g.Due.Clock = [] { return QDateTime(QDate(2026, 12, 1), QTime(19, 0)); };
    off.g.Due.Recall = [](const ReviewEntry&, const QDateTime&) { return std::optional(0.1); };
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(DealProblemIntoRow(off.g, 1));
        ASSERT_TRUE(DealProblemIntoRow(plain.g, 1));
        const int s = plain.g.DealtSlot;
        ASSERT_EQ(off.g.DealtSlot, s);
        EXPECT_EQ(off.g.SlotProblem[s], plain.g.SlotProblem[s]);
        EXPECT_EQ(off.g.BallColor[s], plain.g.BallColor[s]);
        for (Game* t : {&off, &plain}) t->g.SlotIdiom[s].clear();
    }
    EXPECT_EQ(off.g.BuiltinUsed, plain.g.BuiltinUsed);
    EXPECT_EQ(off.g.Random.Uniform(1000000), plain.g.Random.Uniform(1000000)) << "the same draws, in the same order";
}

// A whole game with the setting on and a player who builds every third problem's row wrongly.
// Each deal of an idiom already dealt in the game is a due deal (a cycle is longer than a game):
// it must follow a miss not answered since, by at least four other deals, never while the idiom
// is in play, at most once a round.
TEST(DueDeal, InAWholeGameMissedIdiomsComeBackAsTheyShould) {
    int redealt = 0;
    for (const quint64 seed : {4u, 9u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Game t([](FakeDesktop& d) {
            d.MakeDataFolder();
            d.WriteResultBitmaps();
        });
        t.g.Random.Seed(seed);
        t.g.Logo.Visible = false;
        t.g.RoundSeconds = {0, 150, 180, 180};
        t.g.RoundTarget = {{{8, 12, 12}, {8, 12, 12}}};
        t.g.DealWeakIdioms = true;
        MistakePlayer player(t);
        player.plan = [](int, int deal) {
            MistakePlayer::Plan plan;
            plan.wrong = deal % 3 == 1;
            return plan;
        };
        Simulation sim(t);

        int deals = 0, rounds = 0;
        QHash<QString, int> missedAt;  // misses not answered since: the deal count at the miss
        QSet<QString> dealtInGame, redealtThisRound;
        std::array<QString, kSlots> shown{}, red{};
        bool clearing = false;
        int lastRound = 0, lastElapsed = 0;
        auto observe = [&] {
            const GameState& g = t.g;
            if (g.Round != lastRound || g.ElapsedSeconds < lastElapsed) {
                redealtThisRound.clear();
                shown.fill({});
            }
            lastRound = g.Round;
            lastElapsed = g.ElapsedSeconds;
            // Judgements come before the deals they make room for.
            for (int s = 0; s < kSlots; ++s) {
                const LabelView& correction = g.ReadingLabel[s];
                const bool wrong = correction.Visible && correction.Color == Colors::Red && !g.SlotIdiom[s].isEmpty();
                if (wrong && red[s] != g.SlotIdiom[s]) missedAt[g.SlotIdiom[s]] = deals;
                red[s] = wrong ? g.SlotIdiom[s] : QString();
            }
            if (!clearing && g.Clearing) missedAt.remove(g.SlotIdiom[g.MatchedSlot]);
            clearing = g.Clearing;
            for (int s = 0; s < kSlots; ++s) {
                const QString idiom = g.SlotIdiom[s];
                if (idiom.isEmpty() || idiom == shown[s]) continue;
                if (dealtInGame.contains(idiom)) {
                    ++redealt;
                    ASSERT_TRUE(missedAt.contains(idiom)) << idiom.toStdString() << " dealt again unmissed";
                    EXPECT_GE(deals - missedAt[idiom], 4) << idiom.toStdString();
                    EXPECT_FALSE(redealtThisRound.contains(idiom)) << idiom.toStdString() << " twice in a round";
                    redealtThisRound.insert(idiom);
                    EXPECT_EQ(std::count(g.SlotIdiom.begin(), g.SlotIdiom.end(), idiom), 1) << "dealt while in play";
                }
                dealtInGame.insert(idiom);
                ++deals;
            }
            shown = g.SlotIdiom;
        };
        sim.afterEvent = [&] {
            observe();
            player();
        };
        for (; rounds < 6 && !testing::Test::HasFatalFailure(); ++rounds) {
            t.Press(Key::Enter);
            sim.Sync();
            observe();
            player();
            ASSERT_TRUE(sim.RunUntil([&] { return Judged(t.g); }, 1000));
            if (t.g.RoundCleared && t.g.Round == 3) break;
        }
        EXPECT_EQ(t.g.BuiltinUsedCount, dealtInGame.size()) << "only the designed deals are flagged";
    }
    EXPECT_GE(redealt, 2) << "missed idioms came back";
}

}  // namespace
