// What a save keeps beyond the four files other copies of the game read: the range the game was
// dealt from, and the 復習 signs. Each test saves, starts the game again on the same folder (a new
// GameState through start-up) and resumes.
#include <QFile>
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "RangeFixture.h"
#include "TestFiles.h"
#include "core/SlotLabels.h"
#include "play/Dealing.h"
#include "play/DueDeal.h"
#include "play/RoundSetUp.h"
#include "store/SavedGame.h"
#include "store/SavedGameExtras.h"
#include "store/Settings.h"

namespace {

// Every problem of the basic range is one of the 170 built-in ones and the player's two.
constexpr int kBasicBank = 170 + 2;

void Save(Game& t) {
    t.desktop.answers = {Desktop::Answer::Yes};
    ASSERT_TRUE(SaveGame(t.g, t.desktop));
}

std::unique_ptr<Game> StartAgainAndResume(Game& saved) {
    saved.Quit();
    auto resumed = std::make_unique<Game>([&](FakeDesktop& d) { d.UseFolder(saved.desktop.Folder()); });
    ResumeGame(resumed->g, resumed->desktop);
    return resumed;
}

// The problem numbers of `count` deals into row 0, each slot emptied again at once.
QList<int> Deal(Game& t, int count) {
    QList<int> dealt;
    for (int i = 0; i < count; ++i) {
        if (!DealProblemIntoRow(t.g, 0)) break;
        dealt << t.g.SlotProblem[t.g.DealtSlot];
        t.g.SlotIdiom[t.g.DealtSlot].clear();
    }
    return dealt;
}

void StartANewGame(Game& t) {
    t.g.Round = 3;
    t.g.RoundCleared = true;
    SetUpRound(t.g);
    ASSERT_EQ(t.g.Round, 1);
}

// Within a run the range chosen in the menu waits for a new game; so it does across a save and
// a new start, in both directions.
TEST(SavedGameExtras, AResumedGameIsDealtFromItsOwnRangeUntilANewGame) {
    struct Case {
        int dealtFrom, chosen;
    };
    for (const Case& c : {Case{0, 3}, Case{3, 0}, Case{1, 2}}) {
        SCOPED_TRACE(testing::Message() << "dealt from " << c.dealtFrom << ", chosen " << c.chosen);
        Game t([&](FakeDesktop& d) { LayRangeAndList(d, c.dealtFrom); });
        t.Press(Key::Enter);
        const int bankDealtFrom = kBuiltinCount + t.g.AddedCount;
        ChooseProblemRange(t.g, t.desktop, ProblemRange(c.chosen));
        Save(t);
        auto resumed = StartAgainAndResume(t);
        Game& r = *resumed;
        EXPECT_EQ(r.g.Range, ProblemRange(c.chosen)) << "the menu shows the choice";
        EXPECT_EQ(r.g.RangeInPlay, ProblemRange(c.dealtFrom));
        EXPECT_EQ(kBuiltinCount + r.g.AddedCount, bankDealtFrom);
        if (c.dealtFrom == 0) {
            for (const int n : Deal(r, 400)) ASSERT_LT(n, kBasicBank) << "a problem from beyond the basic range";
        }
        r.g.RoundCleared = false;
        SetUpRound(r.g);  // round 1 again after a game over: the same game
        EXPECT_EQ(kBuiltinCount + r.g.AddedCount, bankDealtFrom);
        StartANewGame(r);
        EXPECT_EQ(r.g.RangeInPlay, ProblemRange(c.chosen));
        EXPECT_NE(kBuiltinCount + r.g.AddedCount, bankDealtFrom) << "the new range from the new game on";
        if (c.chosen == 0) EXPECT_EQ(kBuiltinCount + r.g.AddedCount, kBasicBank);
        r.Quit();
    }
}

// A save made before the game kept its range, or one another copy has made since over the file
// this game keeps (record.dat no longer the one it names), resumes as saves always did: from the
// range chosen at start-up.
TEST(SavedGameExtras, ASaveWithoutItsOwnFileResumesUnderTheChosenRange) {
    struct Case {
        const char* name;
        std::function<void(Game&)> change;
    };
    const Case cases[] = {
        {"no file of its own", [](Game& t) { ASSERT_TRUE(QFile::remove(t.desktop.PathOf(QStringLiteral("data/savedgame.ini")))); }},
        {"another copy's save since",
         [](Game& t) {
             QByteArray record = t.desktop.ReadFile(QStringLiteral("data\\record.dat"));
             record[700] = char(record[700] ^ 1);  // the same game, one counter on
             t.desktop.WriteFile(QStringLiteral("data\\record.dat"), record);
         }},
        {"a range out of bounds",
         [](Game& t) {
             QByteArray file = t.desktop.ReadFile(QStringLiteral("data\\savedgame.ini"));
             file.replace("Range=0", "Range=7");
             t.desktop.WriteFile(QStringLiteral("data\\savedgame.ini"), file);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game t([](FakeDesktop& d) { LayRangeAndList(d, 0); });
        t.Press(Key::Enter);
        ChooseProblemRange(t.g, t.desktop, ProblemRange::All);
        Save(t);
        ASSERT_TRUE(t.desktop.ReadFile(QStringLiteral("data\\savedgame.ini")).contains("Range=0"));
        c.change(t);
        auto resumed = StartAgainAndResume(t);
        EXPECT_EQ(resumed->g.RangeInPlay, ProblemRange::All);
        EXPECT_GE(kBuiltinCount + resumed->g.AddedCount, kBasicBank + 1000);
        EXPECT_TRUE(resumed->g.Playing) << "resumed all the same";
        resumed->Quit();
    }
}

// A dictionary idiom in play when the game was saved counts as dealt in the cycle the resumed
// game goes on with, whether or not another range has been chosen since: emptied from its slot,
// it is not dealt again before every other problem not yet dealt has come.
TEST(SavedGameExtras, ADictionaryIdiomInPlayCountsAsDealtInTheResumedCycle) {
    for (const int chosenSince : {3, 0}) {
        SCOPED_TRACE(chosenSince);
        Game t([](FakeDesktop& d) { LayRangeAndList(d, 3); });
        const int s = StartWithADictionaryIdiomInPlay(t);
        ASSERT_GE(s, 0) << "no dictionary idiom in seven deals";
        const QString idiom = t.g.SlotIdiom[s];
        ChooseProblemRange(t.g, t.desktop, ProblemRange(chosenSince));
        Save(t);
        auto resumed = StartAgainAndResume(t);
        Game& r = *resumed;
        ASSERT_EQ(r.g.SlotIdiom[s], idiom);
        const int bank = kBuiltinCount + r.g.AddedCount;
        const int dealtAlready = r.g.BuiltinUsedCount + r.g.AddedUsedCount;
        EXPECT_GE(dealtAlready, 1);
        for (QString& slot : r.g.SlotIdiom) slot.clear();  // nothing in play to hold any problem back
        QStringList rest;
        for (const int n : Deal(r, bank - dealtAlready))
            rest << (n < kBuiltinCount ? r.g.BuiltinIdiom[n] : r.g.AddedIdiom[n - kBuiltinCount]);
        EXPECT_EQ(rest.size(), bank - dealtAlready);
        EXPECT_FALSE(rest.contains(idiom)) << "dealt again within its cycle";
        r.Quit();
    }
}

// A problem dealt back for review shows its sign after a save and a new start, at its slot and
// beside its meaning, at both levels; the others show none; and it goes with its meaning.
TEST(SavedGameExtras, TheReviewSignIsResumedWithItsProblem) {
    for (const int level : {0, 1}) {
        SCOPED_TRACE(level);
        Game t;
        t.desktop.MakeDataFolder();
        t.Press(Key::Enter);
        t.g.Level = level;
        t.g.DealWeakIdioms = true;
        const QString missed = t.g.BuiltinIdiom[0];
        t.g.BuiltinUsed[0] = true;
        ++t.g.BuiltinUsedCount;
        CountJudgementForDealing(t.g.Due, missed, false);
        for (int row = 1; row <= 4; ++row) ASSERT_TRUE(DealProblemIntoRow(t.g, row));
        ASSERT_TRUE(DealProblemIntoRow(t.g, 0));
        const int s = t.g.DealtSlot;
        ASSERT_EQ(t.g.SlotIdiom[s], missed);
        ASSERT_TRUE(t.g.ReviewSign[s].Visible);
        const int top = t.g.ReviewSign[s].Top;
        Save(t);
        auto resumed = StartAgainAndResume(t);
        Game& r = *resumed;
        ASSERT_EQ(r.g.SlotIdiom[s], missed);
        for (int i = 0; i < kSlots; ++i) EXPECT_EQ(r.g.ReviewSign[i].Visible, i == s) << i;
        EXPECT_EQ(r.g.ReviewSign[s].Top, top);
        EXPECT_EQ(r.g.ReviewSign[s].Top, 534 + 13) << "beside row 0";
        // Its row completed: the sign goes with the meaning.
        for (int k = 0; k < 3; ++k) r.LayBall(s, k, 0, k);
        r.Fly(s, 3, 0, 3);
        r.Tick();
        ASSERT_TRUE(r.g.Clearing);
        r.AnimUntilCleared();
        EXPECT_FALSE(r.g.ReviewSign[s].Visible);
        r.Quit();
    }
}

// A sign kept for a slot whose row was swept away since its deal, or for an empty slot, is not
// shown: the sign never stands without its meaning.
TEST(SavedGameExtras, NoSignIsResumedWithoutItsMeaning) {
    Game t;
    t.desktop.MakeDataFolder();
    t.Playing(1);
    t.PutProblem(0, QStringLiteral("以心伝心"), 2);
    t.Fly(0, 0, 9, 2);
    // Slot 1's row was swept away: its idiom stays for the ball still to drop, its labels went.
    t.PutProblem(1, QStringLiteral("温故知新"), 0);
    t.LayBall(1, 0, 0, 0);
    t.g.SlotRow[1] = -1;
    ClearMeaning(t.g, 1);
    Save(t);
    QByteArray file = t.desktop.ReadFile(QStringLiteral("data\\savedgame.ini"));
    ASSERT_TRUE(file.contains("ReviewSigns=\r\n")) << file.toStdString();
    file.replace("ReviewSigns=", "ReviewSigns=0,1,4");
    t.desktop.WriteFile(QStringLiteral("data\\savedgame.ini"), file);
    auto resumed = StartAgainAndResume(t);
    EXPECT_TRUE(resumed->g.ReviewSign[0].Visible) << "slot 0 has its meaning";
    ASSERT_EQ(resumed->g.SlotIdiom[1], QStringLiteral("温故知新"));
    EXPECT_FALSE(resumed->g.ReviewSign[1].Visible) << "slot 1 has lost its meaning";
    EXPECT_FALSE(resumed->g.ReviewSign[4].Visible) << "slot 4 is empty";
}

// The file's bytes, as literal text: the CRC-32 of the record ("abc" gives 352441c2), the range
// in play and the slots with a sign, in order.
TEST(SavedGameExtras, TheFileNamesItsRecordTheRangeInPlayAndTheSignedSlots) {
    Game t;
    t.g.Range = ProblemRange::Basic;
    t.g.RangeInPlay = ProblemRange::JuniorHigh;
    t.g.ReviewSign[5].Visible = t.g.ReviewSign[2].Visible = true;
    EXPECT_EQ(SavedGameExtrasBytes(t.g, "abc"), QByteArray("[SavedGame]\r\nRecord=352441c2\r\nRange=2\r\nReviewSigns=2,5\r\n"));
    t.g.ReviewSign[5].Visible = t.g.ReviewSign[2].Visible = false;
    t.g.ReviewSign[8].Visible = t.g.ReviewSign[0].Visible = true;
    EXPECT_EQ(SavedGameExtrasBytes(t.g, "abc"), QByteArray("[SavedGame]\r\nRecord=352441c2\r\nRange=2\r\nReviewSigns=0,8\r\n"))
        << "the first slot and the last";
}

// Read back, a file is taken only with its own record, and only slots there are.
TEST(SavedGameExtras, ReadingTakesOnlyItsOwnRecordAndSlotsThatExist) {
    struct Case {
        const char* name;
        QByteArray file;
        std::optional<QList<int>> signs;  // nothing: the file is not taken
        ProblemRange range = ProblemRange::Basic;
    };
    const Case cases[] = {
        {"as written", "[SavedGame]\r\nRecord=352441c2\r\nRange=3\r\nReviewSigns=0,8\r\n", QList<int>{0, 8}, ProblemRange::All},
        {"hex in capitals, keys in any case", "[savedgame]\r\nrecord=352441C2\r\nRANGE=1\r\nReviewSigns=4\r\n", QList<int>{4},
         ProblemRange::Elementary},
        {"slots out of the nine, twice, or no number", "[SavedGame]\r\nRecord=352441c2\r\nRange=0\r\nReviewSigns=9,-1,x,3,3,10\r\n",
         QList<int>{3}},
        {"no signs", "[SavedGame]\r\nRecord=352441c2\r\nRange=0\r\nReviewSigns=\r\n", QList<int>{}},
        {"another record", "[SavedGame]\r\nRecord=352441c3\r\nRange=3\r\nReviewSigns=1\r\n", std::nullopt},
        {"no record", "[SavedGame]\r\nRange=3\r\nReviewSigns=1\r\n", std::nullopt},
        {"a range of 4", "[SavedGame]\r\nRecord=352441c2\r\nRange=4\r\nReviewSigns=1\r\n", std::nullopt},
        {"a range of -1", "[SavedGame]\r\nRecord=352441c2\r\nRange=-1\r\nReviewSigns=1\r\n", std::nullopt},
        {"no range", "[SavedGame]\r\nRecord=352441c2\r\nReviewSigns=1\r\n", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<SavedGameExtras> extras = SavedGameExtrasOf(c.file, "abc");
        ASSERT_EQ(extras.has_value(), c.signs.has_value());
        if (!extras) continue;
        EXPECT_EQ(extras->ReviewSignSlots, *c.signs);
        EXPECT_EQ(extras->Range, c.range);
    }
}

}  // namespace
