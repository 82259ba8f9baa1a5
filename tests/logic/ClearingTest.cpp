#include <gtest/gtest.h>

#include "GameFixture.h"
#include "play/Clearing.h"
#include "ui/SaveCommands.h"

namespace {

// Fills row `row` with a correct 一期一会 (slot s), the last ball landing now.
void CompleteRow(Game& t, int s, int row, std::array<int, 4> colours = {0, 1, 2, 3}) {
    t.PutProblem(s, QStringLiteral("一期一会"), row, colours);
    for (int k = 0; k < 3; ++k) t.LayBall(s, k, row, k);
    t.Fly(s, 3, row, 3);
    t.Tick();
    ASSERT_TRUE(t.g.Clearing);
}

// Row r filled with the four balls of another problem in slot s (a wrong row, say).
void FillRow(Game& t, int s, int row, const QString& idiom) {
    t.PutProblem(s, idiom, row);
    for (int k = 0; k < 4; ++k) t.LayBall(s, k, row, k);
}

TEST(Clearing, ChainCountsDownAndOneColourCompletesItAtOnce) {
    struct Case {
        const char* name;
        int round;
        std::vector<std::array<int, 4>> rows;  // colours of successive correct rows above row 0
        std::vector<QString> counter;
    };
    const Case cases[] = {
        {"round 1, three rows", 1, {{0, 1, 2, 3}, {1, 1, 2, 3}, {3, 2, 1, 0}}, {"2 ", "1 ", "0 "}},
        {"round 2 counts from 3", 2, {{0, 1, 2, 3}}, {"3 "}},
        {"one colour", 2, {{2, 2, 2, 2}}, {"0 "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game t;
        t.Playing(c.round);
        FillRow(t, 8, 0, QStringLiteral("以心伝心"));
        ASSERT_EQ(c.rows.size(), c.counter.size());
        for (size_t i = 0; i < c.rows.size(); ++i) {
            CompleteRow(t, 0, 1, c.rows[i]);
            EXPECT_EQ(t.g.ComboLabel.Caption, c.counter[i]);
            EXPECT_TRUE(t.g.ComboLabel.Visible);
            EXPECT_EQ(t.g.ComboLabel.Top, 484) << "beside row 1";
            EXPECT_EQ(t.g.ComboRow, 1);
            if (c.counter[i] != QStringLiteral("0 ")) t.AnimUntilCleared();
        }
    }
}

TEST(Clearing, ASingleRowBlinksVanishesAndTheRowsAboveComeDown) {
    Game t;
    t.Playing();
    FillRow(t, 1, 1, QStringLiteral("以心伝心"));  // a wrong row above, to come down
    CompleteRow(t, 0, 0);
    for (int tick = 1; tick <= 19; ++tick) {
        t.Anim();
        // Pictures blink, characters stay; the menus are shut.
        EXPECT_EQ(t.g.BallImage[0][0].Visible, tick % 2 == 0) << tick;
        EXPECT_TRUE(t.g.BallLabel[0][0].Visible);
        EXPECT_TRUE(t.g.BallImage[1][0].Visible) << "rows above do not blink";
        EXPECT_FALSE(t.g.GameMenu.Enabled || t.g.SettingsMenu.Enabled || t.g.HelpMenu.Enabled);
    }
    t.Anim();  // 20
    EXPECT_TRUE(t.g.BallImage[0][0].Visible);
    EXPECT_EQ(t.Sounds(), (QStringList{"Seikai.wav", "Shometu1.wav"}));
    EXPECT_EQ(t.g.BallImage[1][0].Top, 484) << "row 1 until the removal";
    t.Anim();  // 21
    EXPECT_FALSE(t.g.Clearing);
    EXPECT_FALSE(t.g.AnimationTimer.Enabled);
    EXPECT_TRUE(t.g.FallTimer.Enabled);
    EXPECT_TRUE(t.g.GameMenu.Enabled && t.g.SettingsMenu.Enabled && t.g.HelpMenu.Enabled);
    EXPECT_EQ(t.Pit().mid(7), (QStringList{"....", "以心伝心"}));
    EXPECT_EQ(t.g.Board[0][0].Slot, 1);
    EXPECT_EQ(t.g.BallImage[1][0].Top, 534) << "down to row 0";
    EXPECT_EQ(t.g.BallLabel[1][0].Top, 544);
    EXPECT_EQ(t.g.SlotRow[1], 0);
    EXPECT_EQ(t.g.MeaningLabel[1].Top, 534) << "beside row 0";
    // The completed problem is gone.
    EXPECT_TRUE(t.g.SlotIdiom[0].isEmpty());
    EXPECT_EQ(t.g.SlotProblem[0], -1);
    EXPECT_TRUE(t.g.MeaningLabel[0].Caption.isEmpty());
    EXPECT_FALSE(t.g.ReadingLabel[0].Visible);
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(t.g.BallLabel[0][k].Caption.isEmpty());
    EXPECT_EQ(t.g.FallingRow, -1);
    EXPECT_EQ(t.g.RoundScore, 4);
    EXPECT_EQ(t.g.RoundScoreLabel.Caption, QStringLiteral("4/60 "));
    EXPECT_FALSE(t.g.TotalLabel.Visible) << "round 1 shows no total";
    // The next tick hands over to a new ball with its sound.
    t.Tick();
    EXPECT_TRUE(t.g.BallInFlight);
    EXPECT_EQ(t.Sounds(), (QStringList{"Seikai.wav", "Shometu1.wav", "Shutugen.wav"}));
}

TEST(Clearing, AChainSweepsTheRowsBelowOneTickEachFromTheBottom) {
    Game t;
    t.Playing(1);
    FillRow(t, 1, 0, QStringLiteral("以心伝心"));
    FillRow(t, 2, 1, QStringLiteral("温故知新"));
    FillRow(t, 3, 2, QStringLiteral("電光石火"));
    t.PutProblem(4, QStringLiteral("大器晩成"), 4);  // a problem above, still to drop
    t.LayBall(4, 0, 4, 0);
    t.g.Combo = 2;  // the third correct row completes the chain in round 1
    CompleteRow(t, 0, 3);
    EXPECT_EQ(t.g.ComboLabel.Caption, QStringLiteral("0 "));
    for (int tick = 1; tick <= 19; ++tick) {
        t.Anim();
        for (int r = 0; r <= 3; ++r) EXPECT_EQ(t.g.BallImage[r == 3 ? 0 : r + 1][1].Visible, tick % 2 == 0);
    }
    t.Anim();
    EXPECT_EQ(t.Sounds(), (QStringList{"Seikai.wav", "Shometu2.wav"}));
    const int topOfRow4 = 334;
    for (int tick = 21; tick <= 23; ++tick) {
        t.Anim();
        EXPECT_TRUE(t.g.Clearing) << tick;
        // The pit data moves only at the end; on screen the rest sinks a row per tick.
        EXPECT_EQ(t.g.BallImage[4][0].Top, topOfRow4 + 50 * (tick - 20));
        const int removed = tick - 21;
        EXPECT_TRUE(t.g.BallLabel[removed + 1][0].Caption.isEmpty());
        EXPECT_FALSE(t.g.MeaningLabel[removed + 1].Visible);
        EXPECT_EQ(t.g.SlotRow[removed + 1], -1);
    }
    t.Anim();  // 24 removes row 3 and ends
    EXPECT_FALSE(t.g.Clearing);
    EXPECT_EQ(t.g.RoundScore, 16);
    EXPECT_EQ(t.g.Combo, 0);
    EXPECT_FALSE(t.g.ComboLabel.Visible);
    EXPECT_EQ(t.Pit().mid(7), (QStringList{"....", "大..."}));
    EXPECT_EQ(t.g.Board[0][0].Slot, 4);
    EXPECT_EQ(t.g.SlotRow[4], 0);
    EXPECT_EQ(t.g.MeaningLabel[4].Top, 534) << "beside row 0";
    // Slots whose balls are all gone are free again; the one with balls to drop stays.
    for (int s : {0, 1, 2, 3}) {
        EXPECT_TRUE(t.g.SlotIdiom[s].isEmpty()) << s;
        EXPECT_EQ(t.g.SlotProblem[s], -1) << s;
    }
    EXPECT_EQ(t.g.SlotIdiom[4], QStringLiteral("大器晩成"));
    EXPECT_EQ(t.g.SlotProblem[4], 37);
}

TEST(Clearing, ACorrectionBesideAWrongRowSinksWithItDuringASweep) {
    Game t;
    t.Playing(1);
    FillRow(t, 1, 0, QStringLiteral("以心伝心"));
    // Row 1 was judged wrong: its balls in reverse, its correction shown beside it.
    t.PutProblem(2, QStringLiteral("温故知新"), 1);
    for (int k = 0; k < 4; ++k) t.LayBall(2, k, 1, 3 - k);
    t.g.ReadingLabel[2].Top = 484;
    t.g.ReadingLabel[2].Color = Colors::Red;
    t.g.ReadingLabel[2].Visible = t.g.MeaningLabel[2].Visible = true;
    t.g.Combo = 2;
    CompleteRow(t, 0, 2);  // the third correct row: rows 0 to 2 go
    for (int tick = 1; tick <= 20; ++tick) t.Anim();
    t.Anim();  // 21: row 0 goes, and everything above it sinks one row
    EXPECT_EQ(t.g.MeaningLabel[2].Top, 534);
    EXPECT_EQ(t.g.ReadingLabel[2].Top, 534);
    EXPECT_EQ(t.g.BallImage[2][0].Top, 534);
    t.Anim();  // 22: the wrong row goes with its labels
    EXPECT_FALSE(t.g.ReadingLabel[2].Visible || t.g.MeaningLabel[2].Visible);
    EXPECT_TRUE(t.g.ReadingLabel[2].Caption.isEmpty());
}

TEST(Clearing, ASweptSlotWithBallsToDropKeepsItsIdiomButLosesItsLabels) {
    Game t;
    t.Playing(1);
    t.PutProblem(1, QStringLiteral("以心伝心"), 0);
    FillRow(t, 2, 0, QStringLiteral("温故知新"));  // row 0 made of another problem's balls
    t.g.Combo = 2;
    CompleteRow(t, 0, 1);
    t.AnimUntilCleared();
    EXPECT_EQ(t.g.SlotIdiom[1], QStringLiteral("以心伝心"));
    EXPECT_EQ(t.g.SlotRow[1], -1);
    EXPECT_TRUE(t.g.MeaningLabel[1].Caption.isEmpty());
    EXPECT_TRUE(t.g.ReadingLabel[1].Caption.isEmpty());
    EXPECT_TRUE(t.g.SlotIdiom[2].isEmpty());
}

TEST(Clearing, ARowZeroNeverSweeps) {
    Game t;
    t.Playing(1);
    // The chain is due (3 in round 1), and the counter of the last row still shows.
    t.g.Combo = 3;
    t.g.ComboLabel.Caption = QStringLiteral("0 ");
    t.g.ComboLabel.Visible = true;
    t.PutProblem(1, QStringLiteral("以心伝心"), 1);
    t.LayBall(1, 0, 1, 0);  // above, to come down
    CompleteRow(t, 0, 0);
    t.AnimUntilCleared();
    ASSERT_FALSE(t.g.Clearing);
    // A sweep would end the chain; a single removal leaves it as it stands.
    EXPECT_EQ(t.g.Combo, 3);
    EXPECT_TRUE(t.g.ComboLabel.Visible);
    EXPECT_EQ(t.g.RoundScore, 4);
    EXPECT_EQ(t.Pit().mid(7), (QStringList{"....", "以..."}));
    EXPECT_EQ(t.g.SlotRow[1], 0);
}

TEST(Clearing, TotalShownFromRoundTwoAndNoFallWhenTheTimeRanOut) {
    Game t;
    t.Playing(2);
    t.g.TotalScore = 60;
    CompleteRow(t, 0, 0);
    t.g.Playing = false;  // the round's time ran out meanwhile
    t.AnimUntilCleared();
    EXPECT_EQ(t.g.TotalLabel.Caption, QStringLiteral("64 "));
    EXPECT_TRUE(t.g.TotalLabel.Visible);
    EXPECT_EQ(t.g.RoundScoreLabel.Caption, QStringLiteral("4/100 "));
    EXPECT_FALSE(t.g.FallTimer.Enabled);
}

TEST(Clearing, ACloseAskedForDuringTheClearComesWhenItEnds) {
    Game t;
    t.Playing();
    CompleteRow(t, 0, 0);
    t.g.CloseAfterClear = true;
    for (int i = 0; i < 20; ++i) t.Anim();
    EXPECT_FALSE(t.g.CloseRequested);
    t.Anim();
    EXPECT_TRUE(t.g.CloseRequested);
    EXPECT_FALSE(t.g.CloseAfterClear);
}

// A save chosen while a row is being cleared waits for that clear and is asked for once: not
// again at the clears that follow, whatever the answer was.
TEST(Clearing, ASaveAskedForDuringTheClearIsAskedOnceWhenItEndsAndNeverAgain) {
    for (const Desktop::Answer answer : {Desktop::Answer::Yes, Desktop::Answer::No}) {
        SCOPED_TRACE(answer == Desktop::Answer::Yes ? "はい" : "いいえ");
        Game t;
        t.desktop.MakeDataFolder();
        t.Playing();
        CompleteRow(t, 0, 0);
        t.desktop.answers = {answer};
        SaveFromMenu(t.g, t.desktop);
        EXPECT_TRUE(t.desktop.questions.empty()) << "not while the row is half cleared";
        t.AnimUntilCleared();
        ASSERT_FALSE(t.g.Clearing);
        EXPECT_EQ(t.desktop.questions.size(), 1u) << "asked when the clear ends";
        EXPECT_EQ(t.desktop.Exists(QStringLiteral("data/record2.dat")), answer == Desktop::Answer::Yes);
        EXPECT_EQ(t.g.JustSaved, answer == Desktop::Answer::Yes);

        for (int next = 1; next <= 2; ++next) {
            t.g.JustSaved = false;
            CompleteRow(t, next, 0);
            t.AnimUntilCleared();
            ASSERT_FALSE(t.g.Clearing);
        }
        EXPECT_EQ(t.desktop.questions.size(), 1u) << "not asked again at later clears";
        EXPECT_FALSE(t.g.JustSaved) << "nor saved again";
    }
}

}  // namespace
