// Near-synonyms are dealt apart: an idiom waits while another of its group is in play, as an
// idiom waits while it is in play itself, and keeps its place in the cycle.
#include <QSet>
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "ErringPlayerGame.h"
#include "core/ChosenBank.h"
#include "core/NearSynonyms.h"
#include "play/Dealing.h"
#include "play/DueDeal.h"

namespace {

QString Builtin(const Game& t, int n) { return t.g.BuiltinIdiom[size_t(n)]; }

QString ProblemIdiom(const GameState& g, int n) { return n < kBuiltinCount ? g.BuiltinIdiom[size_t(n)] : g.AddedIdiom[n - kBuiltinCount]; }

// Problem n in slot s, as a deal would leave it.
void InSlot(Game& t, int s, int n) {
    t.g.SlotIdiom[s] = ProblemIdiom(t.g, n);
    t.g.SlotProblem[s] = n;
    t.g.SlotRow[s] = s;
}

void Empty(Game& t, int s) {
    t.g.SlotIdiom[s].clear();
    t.g.SlotProblem[s] = -1;
}

bool Flagged(const GameState& g, int n) { return n < kBuiltinCount ? g.BuiltinUsed[size_t(n)] : g.AddedUsed[n - kBuiltinCount]; }

// Added problems 170 and 171 from the player's list, 172 and 173 the dictionary's: the bank's last.
void ListThenDictionary(Game& t) {
    t.g.AddedIdiom = {QStringLiteral("甲論乙駁"), QStringLiteral("議論百出"), QStringLiteral("美人薄命"), QStringLiteral("佳人薄命")};
    t.g.AddedMeaning = {QStringLiteral("意味一"), QStringLiteral("意味二"), QStringLiteral("意味三"), QStringLiteral("意味四")};
    t.g.AddedReading = {QStringLiteral("よみ一"), QStringLiteral("よみ二"), QStringLiteral("よみ三"), QStringLiteral("よみ四")};
    t.g.AddedUsed = {false, false, false, false};
    t.g.AddedCount = 4;
    t.g.PlayersListCount = 2;
    RebuildProblemIndex(t.g);
}

// Which problem the deal takes when the draw first offers `drawn`, then problem 50.
TEST(NearSynonymDealing, AnIdiomWaitsWhileAnotherOfItsGroupIsInPlayButThePlayersListIsNotGrouped) {
    struct Case {
        const char* what;
        int inPlay, drawn;
        bool heldBack;
        const char* idiomInPlay = nullptr;  // the slot's own, where it is not its problem's
    };
    const Case cases[] = {
        {"the first problem holds back the bank's last", 0, 173, true},
        {"the bank's last holds back the first problem", 173, 0, true},
        {"a dictionary idiom holds back a built-in one", 172, 169, true},
        {"a built-in idiom holds back a dictionary one", 169, 172, true},
        {"two of the player's list", 170, 171, false},
        {"the player's list holds back nothing", 170, 5, false},
        {"nothing holds back the player's list", 5, 170, false},
        {"another group", 0, 169, false},
        // Saved under another range: the number is now the list's, the idiom still the dictionary's.
        {"a resumed dictionary idiom whose number the list now gives another", 170, 0, true, "佳人薄命"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game t;
        t.Playing();
        ListThenDictionary(t);
        const NearSynonymGroups groups({{Builtin(t, 0), QStringLiteral("佳人薄命")},
                                        {QStringLiteral("甲論乙駁"), QStringLiteral("議論百出"), Builtin(t, 5)},
                                        {Builtin(t, 169), QStringLiteral("美人薄命")}});
        t.g.NearSynonyms = &groups;
        InSlot(t, 3, c.inPlay);
        if (c.idiomInPlay) t.g.SlotIdiom[3] = QString::fromUtf8(c.idiomInPlay);
        t.g.Random.Script({c.drawn, 50, 1, 0, 0, 0, 0});
        ASSERT_TRUE(DealProblemIntoRow(t.g, 0));
        EXPECT_EQ(t.g.SlotProblem[0], c.heldBack ? 50 : c.drawn);
        EXPECT_EQ(Flagged(t.g, c.drawn), !c.heldBack) << "a problem held back keeps its flag unset";
        EXPECT_EQ(t.g.BuiltinUsedCount + t.g.AddedUsedCount, 1);
    }
}

// Held back near the end of a cycle, it comes once its partner has gone, still in the cycle; when
// it is the last undealt problem and its partner stays, the cycle ends early as for an idiom in play.
TEST(NearSynonymDealing, AnIdiomHeldBackComesLaterInItsCycleOrTheCycleEndsEarly) {
    const auto allDealtBut = [](Game& t, std::initializer_list<int> undealt) {
        t.g.BuiltinUsed.fill(true);
        for (const int n : undealt) t.g.BuiltinUsed[size_t(n)] = false;
        t.g.BuiltinUsedCount = kBuiltinCount - int(undealt.size());
    };
    {
        Game t;
        t.Playing();
        const NearSynonymGroups groups({{Builtin(t, 0), Builtin(t, 1)}});
        t.g.NearSynonyms = &groups;
        allDealtBut(t, {1, 2});
        InSlot(t, 0, 0);
        t.g.Random.Script({1, 1, 1, 1, 1, 1, 1, 1});  // 1 offered again and again
        ASSERT_TRUE(DealProblemIntoRow(t.g, 1));
        EXPECT_EQ(t.g.SlotProblem[1], 2);
        EXPECT_FALSE(t.g.BuiltinUsed[1]);
        EXPECT_EQ(t.g.BuiltinUsedCount, 169);
        Empty(t, 0);
        Empty(t, 1);
        ASSERT_TRUE(DealProblemIntoRow(t.g, 0));
        EXPECT_EQ(t.g.SlotProblem[0], 1) << "within the same cycle";
        EXPECT_EQ(t.g.BuiltinUsedCount, 0) << "and it completes the cycle";
    }
    {
        Game t;
        t.Playing();
        const NearSynonymGroups groups({{Builtin(t, 0), Builtin(t, 1)}});
        t.g.NearSynonyms = &groups;
        allDealtBut(t, {1});
        InSlot(t, 0, 0);
        ASSERT_TRUE(DealProblemIntoRow(t.g, 1)) << "the deal neither hangs nor fails";
        const int n = t.g.SlotProblem[1];
        EXPECT_NE(n, 0);
        EXPECT_NE(n, 1) << "its partner is still in play";
        EXPECT_EQ(t.g.BuiltinUsedCount, 1);
        EXPECT_TRUE(t.g.BuiltinUsed[size_t(n)]);
    }
}

// A due idiom, relearning or of low recall, waits while another of its group is in play.
TEST(NearSynonymDealing, ADueIdiomWaitsWhileAnotherOfItsGroupIsInPlay) {
    for (const bool relearning : {true, false}) {
        SCOPED_TRACE(relearning ? "relearning" : "low recall");
        Game t;
        t.Playing(1);
        t.g.DealWeakIdioms = true;
        t.g.Random.Seed(7);
        const QString due = Builtin(t, 40), partner = Builtin(t, 41);
        const NearSynonymGroups groups({{due, Builtin(t, 60), partner}});
        t.g.NearSynonyms = &groups;
        t.g.BuiltinUsed[40] = t.g.BuiltinUsed[60] = true;
        t.g.BuiltinUsedCount = 2;
        if (relearning) {
            CountJudgementForDealing(t.g.Due, due, false);
            t.g.Due.Relearning.back().DealtSince = 4;
        } else {
            ReviewEntry e;
            e.Idiom = due;
            t.g.Review.Entries << e;
            t.g.Due.Clock = [] { return QDateTime(QDate(2026, 12, 1), QTime(19, 0)); };
            t.g.Due.Recall = [due](const ReviewEntry& entry, const QDateTime&) {
                return entry.Idiom == due ? std::optional(0.2) : std::nullopt;
            };
        }
        InSlot(t, 8, 41);
        for (int i = 0; i < 12; ++i) {
            ASSERT_TRUE(DealProblemIntoRow(t.g, 0));
            const QString dealt = t.g.SlotIdiom[size_t(t.g.DealtSlot)];
            EXPECT_NE(dealt, due) << "deal " << i << " with its partner in play";
            EXPECT_NE(dealt, Builtin(t, 60)) << "deal " << i;
            Empty(t, t.g.DealtSlot);
        }
        Empty(t, 8);
        ASSERT_TRUE(DealProblemIntoRow(t.g, 0));
        EXPECT_EQ(t.g.SlotIdiom[0], due) << "once its partner has gone";
        EXPECT_TRUE(t.g.ReviewSign[0].Visible);
    }
}

// Whole games, the setting off and on, rows built wrong on purpose so that idioms come back: with
// every built-in idiom in a group of ten, no two of a group are ever in play together, due deals
// included.
TEST(NearSynonymDealing, InWholeGamesNoTwoOfAGroupAreEverInPlayTogether) {
    for (const bool teaching : {false, true}) {
        for (const quint64 seed : {3u, 8u}) {
            SCOPED_TRACE(testing::Message() << (teaching ? "on" : "off") << ", seed " << seed);
            Game t([](FakeDesktop& d) {
                d.MakeDataFolder();
                d.WriteResultBitmaps();
            });
            QList<QStringList> tens(17);
            for (int n = 0; n < kBuiltinCount; ++n) tens[n / 10] << Builtin(t, n);
            const NearSynonymGroups groups(tens);
            t.g.NearSynonyms = &groups;
            ShortRounds(t, seed);
            t.g.DealWeakIdioms = teaching;
            MistakePlayer player(t);
            player.plan = EveryThirdWrong;
            Simulation sim(t);
            int deals = 0, most = 0, dealtBack = 0;
            std::array<QString, kSlots> shown{};
            auto observe = [&] {
                const GameState& g = t.g;
                int inPlay = 0;
                for (int s = 0; s < kSlots; ++s) {
                    if (g.SlotIdiom[s].isEmpty()) continue;
                    ++inPlay;
                    if (g.SlotIdiom[s] != shown[s]) {
                        ++deals;
                        dealtBack += g.ReviewSign[s].Visible;
                    }
                    for (int other = s + 1; other < kSlots; ++other)
                        if (!g.SlotIdiom[other].isEmpty())
                            ASSERT_NE(groups.GroupOf(g.SlotIdiom[s]), groups.GroupOf(g.SlotIdiom[other]))
                                << g.SlotIdiom[s].toStdString() << " and " << g.SlotIdiom[other].toStdString() << " in play together";
                }
                most = std::max(most, inPlay);
                shown = g.SlotIdiom;
            };
            PlayRounds(t, sim, [&] {
                observe();
                player();
            });
            EXPECT_EQ(t.g.Round, 3) << "the game played through";
            EXPECT_GE(deals, 30);
            if (teaching) EXPECT_GE(dealtBack, 2) << "missed idioms came back";
            EXPECT_GE(most, 5) << "many rows in play at once, so that partners had their chance to meet";
        }
    }
}

// The game's own table, with a range that deals both of a pair of the dictionary bank.
TEST(NearSynonymDealing, TheGamesTableKeepsAPairOfTheDictionaryBankApart) {
    Game t;
    t.g.Range = ProblemRange::All;
    ApplyProblemRange(t.g);
    t.Playing();
    const int first = t.g.ProblemIndex.value(QStringLiteral("美人薄命"), -1), second = t.g.ProblemIndex.value(QStringLiteral("佳人薄命"), -1);
    ASSERT_GE(first, kBuiltinCount);
    ASSERT_GE(second, kBuiltinCount);
    InSlot(t, 4, first);
    t.g.Random.Script({second, 50, 1, 0, 0, 0, 0});
    ASSERT_TRUE(DealProblemIntoRow(t.g, 0));
    EXPECT_EQ(t.g.SlotProblem[0], 50);
    EXPECT_FALSE(t.g.AddedUsed[second - kBuiltinCount]);
}

}  // namespace
