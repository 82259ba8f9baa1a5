// Dealing that teaches: with the setting on, an idiom missed comes back within the game, the
// weakest first, never while in play and at most once a round, outside the designed cycle.
#include <QDir>
#include <QHash>
#include <QSet>
#include <gtest/gtest.h>
#include <map>

#include "GameFixture.h"
#include "ErringPlayerGame.h"
#include "MistakePlayer.h"
#include "Simulation.h"
#include "TimeUpFixture.h"
#include "TestFiles.h"
#include "core/ReviewOverview.h"
#include "play/Dealing.h"
#include "play/DueDeal.h"
#include "play/RoundSetUp.h"
#include "store/SavedGame.h"

namespace {

// 一期一会, 四面楚歌, ... by their place in the built-in table.
QString Builtin(const Game& t, int n) { return t.g.BuiltinIdiom[size_t(n)]; }

// A round 1 in play with the setting on and nothing dealt, of a game started over a backlog:
// the share holds.
void Teaching(Game& t, quint64 seed) {
    t.Playing(1);
    t.g.DealWeakIdioms = true;
    t.g.Due.Backlog = true;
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
// is in play, at most once a round; never two in a row in a game over a backlog, and without one
// as soon as a miss is ready.
TEST(DueDeal, InAWholeGameMissedIdiomsComeBackAsTheyShould) {
    int redealt = 0, inARow = 0;
    for (const auto& [seed, backlog] : {std::pair{4u, true}, std::pair{9u, false}}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << (backlog ? ", over a backlog" : ""));
        Game t([](FakeDesktop& d) {
            d.MakeDataFolder();
            d.WriteResultBitmaps();
        });
        ShortRounds(t, seed);
        t.g.DealWeakIdioms = true;
        MistakePlayer player(t);
        player.plan = EveryThirdWrong;
        Simulation sim(t);

        int deals = 0;
        QHash<QString, int> missedAt;  // misses not answered since: the deal count at the miss
        QSet<QString> dealtInGame, redealtThisRound;
        bool lastWasRedealt = false;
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
                const bool redeal = dealtInGame.contains(idiom);
                if (redeal && lastWasRedealt) {
                    EXPECT_FALSE(backlog) << idiom.toStdString() << ": two due deals in a row";
                    ++inARow;
                }
                lastWasRedealt = redeal;
                if (redeal) {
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
        PlayRounds(t, sim, [&] {
            // Counted when the game started, from an empty record: set as a backlog would. The
            // game's first deal is free to be a due one either way.
            if (backlog) t.g.Due.Backlog = true;
            observe();
            player();
        });
        EXPECT_EQ(t.g.BuiltinUsedCount, dealtInGame.size()) << "only the designed deals are flagged";
    }
    EXPECT_GE(redealt, 2) << "missed idioms came back";
    EXPECT_GE(inARow, 1) << "without a backlog, nothing held a ready miss back";
}

// Problem 0, the first of the bank, missed: dealt back once four others have been dealt, as
// itself and with its sign; the deals before it carry none.
TEST(DueDeal, ProblemZeroMissedComesBackAfterFourDealsWithItsSign) {
    Game t;
    Teaching(t, 41);
    const QString missed = DealtEarlier(t, 0);
    ASSERT_EQ(missed, QStringLiteral("挙措進退"));
    CountJudgementForDealing(t.g.Due, missed, false);
    for (int row = 0; row < 4; ++row) {
        ASSERT_TRUE(DealProblemIntoRow(t.g, row));
        EXPECT_NE(t.g.SlotProblem[t.g.DealtSlot], 0) << "deal " << row;
        EXPECT_FALSE(t.g.ReviewSign[t.g.DealtSlot].Visible) << "deal " << row;
    }
    ASSERT_TRUE(DealProblemIntoRow(t.g, 4));
    const int s = t.g.DealtSlot;
    EXPECT_EQ(t.g.SlotIdiom[s], missed);
    EXPECT_EQ(t.g.SlotProblem[s], 0);
    EXPECT_EQ(t.g.MeaningLabel[s].Caption, QStringLiteral("日常のちょっとした動作、身のこなし "));
    EXPECT_EQ(t.g.ReadingLabel[s].Caption, QStringLiteral("きょそしんたい "));
    EXPECT_TRUE(t.g.ReviewSign[s].Visible);
    EXPECT_EQ(t.g.BuiltinUsedCount, 5) << "outside the cycle";
}

// A miss whose step is not done yet, first in the order of misses (the designed draw dealt it
// again since, and its own deal does not count for it), does not hold back a later miss whose
// step is done; it comes in its turn.
TEST(DueDeal, AMissWaitingForItsStepDoesNotHoldBackALaterOneThatIsReady) {
    Game t;
    Teaching(t, 43);
    const QString first = DealtEarlier(t, 60), later = DealtEarlier(t, 61);
    CountJudgementForDealing(t.g.Due, first, false);
    CountJudgementForDealing(t.g.Due, later, false);
    for (int i = 0; i < 3; ++i) EXPECT_NE(DealOne(t), later);
    CountDeal(t.g.Due, first);  // `first` dealt by the designed draw: 3 deals for it, 4 for `later`
    ASSERT_EQ(t.g.Due.Relearning.value(0).Idiom, first);
    EXPECT_EQ(DealOne(t), later);
    EXPECT_NE(DealOne(t), first) << "the share: a designed deal between";
    EXPECT_EQ(DealOne(t), first);
}

// 苦手な熟語を多めに出す with すべての熟語 and a record in which every built-in idiom is due, as
// after months of the 170: from the first deal of the first round, every second deal is a due
// one and the others are the designed draw, idioms never met among them.
TEST(DueDeal, UnderABacklogNewIdiomsAreDealtFromTheFirstDealsOn) {
    const QDateTime now(QDate(2026, 12, 15), QTime(20, 30));
    Game t([](FakeDesktop& d) {
        d.MakeDataFolder();
        d.WriteResultBitmaps();
        d.WriteFile(QStringLiteral("data\\Settei.ini"), "[Problems]\r\nRange=3\r\n");
    });
    ASSERT_GT(t.g.AddedCount, 1000);
    for (int n = 0; n < kBuiltinCount; ++n) {
        // Judged a month ago with a stability of a day: a recall near 0.59.
        ReviewEntry& e = EntryFor(t.g.Review, Builtin(t, n));
        e.Hits = 1;
        e.LastJudged = now.addDays(-30);
        e.Stability = 1.0;
        e.Difficulty = 5.0;
    }
    ASSERT_EQ(OverviewOf(t.g.Review, now).DueNow, 170);
    t.g.Random.Seed(7);
    t.g.Logo.Visible = false;
    t.g.DealWeakIdioms = true;
    MistakePlayer player(t);
    Simulation sim(t);
    struct Deal {
        QString idiom;
        bool sign;
    };
    std::vector<Deal> deals;
    std::array<QString, kSlots> shown{};
    sim.afterEvent = [&] {
        for (int s = 0; s < kSlots; ++s) {
            if (!t.g.SlotIdiom[s].isEmpty() && t.g.SlotIdiom[s] != shown[s]) deals.push_back({t.g.SlotIdiom[s], t.g.ReviewSign[s].Visible});
            shown[s] = t.g.SlotIdiom[s];
        }
        player();
    };
    t.Press(Key::Enter);
    sim.Sync();
    sim.afterEvent();
    ASSERT_EQ(t.g.Round, 1);
    ASSERT_TRUE(sim.RunUntil([&] { return Judged(t.g); }, 1000));
    ASSERT_GE(deals.size(), 8u);
    auto builtin = [&](const QString& idiom) { return std::find(t.g.BuiltinIdiom.begin(), t.g.BuiltinIdiom.end(), idiom) != t.g.BuiltinIdiom.end(); };
    int neverMet = 0, neverMetInFirstTwo = 0;
    for (size_t i = 0; i < deals.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "deal " << i << " " << deals[i].idiom.toStdString());
        EXPECT_EQ(deals[i].sign, i % 2 == 0) << "every second deal a due one, from the first";
        if (deals[i].sign) EXPECT_TRUE(builtin(deals[i].idiom)) << "only the built-in idioms are due";
        if (!builtin(deals[i].idiom)) {
            ++neverMet;
            if (i < 2) ++neverMetInFirstTwo;
        }
    }
    EXPECT_EQ(neverMetInFirstTwo, 1) << "an idiom never met among the first two deals";
    // The designed draw over 1,415 idioms: most of its deals are dictionary ones.
    EXPECT_GE(neverMet, int(deals.size()) / 2 - 3);
}

// The share holds for a game that starts with more than 50 idioms due: every second deal at most
// is a due one. With 50 or fewer, a due idiom comes at every deal. Counted when the game starts:
// the idioms due during it move nothing until the next game.
TEST(DueDeal, TheShareHoldsInAGameStartedWithMoreThanFiftyIdiomsDue) {
    const struct {
        const char* name;
        int dueAtStart;  // built-in idioms, from the bank's last one down
        int dueLater;    // from the game's third deal on
        bool share, shareNextGame;
        bool dailyGames = false;  // a whole game on each of the last 14 days: the due line at 0.9
    } cases[] = {
        {"50 due, then 51", 50, 51, false, true},
        {"51 due, then 50", 51, 50, true, false},
        {"all 170 due", 170, 170, true, true},
        {"none due, then 170", 0, 170, false, true},
        // Due at 0.85 only below the line of a player who plays daily.
        {"51 due by the line of daily games", 51, 51, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game t;
        t.Playing(3);
        t.g.RoundCleared = true;
        t.g.DealWeakIdioms = true;
        t.g.Random.Seed(59);
        int due = c.dueAtStart;
        for (int n = 0; n < kBuiltinCount; ++n) EntryFor(t.g.Review, Builtin(t, n)).Hits = 1;
        t.g.Due.Clock = [] { return QDateTime(QDate(2026, 12, 1), QTime(19, 0)); };
        if (c.dailyGames)
            for (int d = 17; d <= 30; ++d) t.g.Review.Days << ReviewDay{QDate(2026, 11, d), 25, 5};
        const double weak = c.dailyGames ? 0.85 : 0.5;
        t.g.Due.Recall = [&](const ReviewEntry& e, const QDateTime&) {
            const int n = int(std::find(t.g.BuiltinIdiom.begin(), t.g.BuiltinIdiom.end(), e.Idiom) - t.g.BuiltinIdiom.begin());
            return std::optional(n >= kBuiltinCount - due ? weak : 0.95);
        };
        // Due or designed, by the cycle's flags: a due deal leaves them.
        auto dealtDue = [&] {
            const int used = t.g.BuiltinUsedCount;
            DealOne(t);
            return t.g.BuiltinUsedCount == used;
        };
        NextRound(t, true);
        ASSERT_EQ(t.g.Round, 1) << "a new game";
        for (int i = 0; i < 8; ++i) {
            if (i == 2) due = c.dueLater;
            const bool expected = due > 0 && (!c.share || i % 2 == 0);
            EXPECT_EQ(dealtDue(), expected) << "deal " << i;
        }
        t.g.Round = 3;
        NextRound(t, true);
        ASSERT_EQ(t.g.Round, 1) << "the next game";
        for (int i = 0; i < 8; ++i) EXPECT_EQ(dealtDue(), !c.shareNextGame || i % 2 == 0) << "next game, deal " << i;
    }
}

// The same record and day lines, ways of playing: the window counts due exactly the idioms the
// dealing deals back, by the line those days give, and after midnight by the day of play. Six
// idioms judged with a stability of a day; recall by R = (1 + F·t/S)^(−0.1542), F = 0.98034649,
// worked by hand: t 0.5 days 0.9403, 1.5 days 0.8698, 2 days 0.8459, 3 days 0.8094, 5 days 0.7605,
// 1.075 days 0.8949.
TEST(DueDeal, TheDealingAndTheWindowAgreeOnTheLine) {
    auto played = [](int from, int to, int apart, int judged) {
        QList<ReviewDay> days;
        for (int d = from; d <= to; d += apart) days << ReviewDay{QDate(2026, 12, d), judged - 5, 5};
        return days;
    };
    const QDateTime evening(QDate(2026, 12, 15), QTime(20, 0)), night(QDate(2026, 12, 16), QTime(2, 0));
    const struct {
        const char* player;
        QDateTime now;
        QList<ReviewDay> days;
        double line;
        QSet<int> due;  // by the judgement's age: 0 for 0.5 days, 1 for 1.5, ..., 5 for 1.075
        // Days of play until due, by age: recall falls to 0.8 3.31596 days after a judgement, to
        // 0.86 1.69266 days after, to 0.9 one day after; the day turns at 04:00.
        std::array<int, 6> dueInDays;
    } cases[] = {
        {"no days of play", evening, {}, 0.80, {4}, {3, 2, 1, 0, 0, 2}},
        {"a whole game every other day", evening, played(2, 14, 2, 32), 0.86, {2, 3, 4}, {1, 0, 0, 0, 0, 1}},
        {"a whole game every day", evening, played(1, 14, 1, 40), 0.90, {1, 2, 3, 4, 5}, {1, 0, 0, 0, 0, 0}},
        // Still the 15th's play: 1 December is among the fourteen days before it (by the date, 0.89).
        {"ten whole games, after midnight", night, played(1, 10, 1, 40), 0.90, {1, 2, 3, 4, 5}, {1, 0, 0, 0, 0, 0}},
    };
    const double ages[] = {0.5, 1.5, 2, 3, 5, 1.075};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.player);
        const QDateTime now = c.now;
        Game t;
        Teaching(t, 47);
        t.g.Due.Clock = [&] { return now; };
        t.g.Review.Days = c.days;
        for (int i = 0; i < 6; ++i) {
            ReviewEntry& e = EntryFor(t.g.Review, Builtin(t, 80 + i));
            e.Hits = 1;
            e.LastJudged = now.addMSecs(-qint64(ages[i] * 24 * 3600 * 1000));
            e.Stability = 1.0;
            e.Difficulty = 5.0;
        }
        QSet<int> dealtBack;
        for (int i = 0; i < 14; ++i) {
            const QString idiom = DealOne(t);
            const int n = int(std::find(t.g.BuiltinIdiom.begin(), t.g.BuiltinIdiom.end(), idiom) - t.g.BuiltinIdiom.begin());
            if (t.g.ReviewSign[t.g.DealtSlot].Visible) dealtBack << n - 80;
        }
        EXPECT_EQ(dealtBack, c.due);
        const ReviewOverview overview = OverviewOf(t.g.Review, now);
        EXPECT_DOUBLE_EQ(overview.DueLine, c.line);
        EXPECT_EQ(overview.DueNow, c.due.size());
        for (const ReviewRow& row : overview.Rows) {
            const int i = int(std::find(t.g.BuiltinIdiom.begin(), t.g.BuiltinIdiom.end(), row.Entry.Idiom) - t.g.BuiltinIdiom.begin()) - 80;
            SCOPED_TRACE(i);
            ASSERT_GE(i, 0);
            ASSERT_LT(i, 6);
            EXPECT_EQ(row.DueInDays, std::optional(c.dueInDays[size_t(i)]));
        }
    }
}

}  // namespace
