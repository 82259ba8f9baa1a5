#include <gtest/gtest.h>

#include "GameFixture.h"
#include "play/Clearing.h"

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
        for (size_t i = 0; i < c.rows.size(); ++i) {
            CompleteRow(t, 0, 1, c.rows[i]);
            EXPECT_EQ(t.g.ComboLabel.Caption, c.counter[i]);
            EXPECT_TRUE(t.g.ComboLabel.Visible);
            EXPECT_EQ(t.g.ComboLabel.Top, RowTop(t.g, 1));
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
    EXPECT_EQ(t.Sounds().last(), QStringLiteral("Shometu1.wav"));
    const int topAbove = t.g.BallImage[1][0].Top;
    t.Anim();  // 21
    EXPECT_FALSE(t.g.Clearing);
    EXPECT_FALSE(t.g.AnimationTimer.Enabled);
    EXPECT_TRUE(t.g.FallTimer.Enabled);
    EXPECT_TRUE(t.g.GameMenu.Enabled && t.g.SettingsMenu.Enabled && t.g.HelpMenu.Enabled);
    EXPECT_EQ(t.Pit().mid(7), (QStringList{"....", "以心伝心"}));
    EXPECT_EQ(t.g.Board[0][0].Slot, 1);
    EXPECT_EQ(t.g.BallImage[1][0].Top, topAbove + 50);
    EXPECT_EQ(t.g.BallLabel[1][0].Top, topAbove + 60);
    EXPECT_EQ(t.g.SlotRow[1], 0);
    EXPECT_EQ(t.g.MeaningLabel[1].Top, RowTop(t.g, 0));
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
    EXPECT_EQ(t.Sounds().last(), QStringLiteral("Shutugen.wav"));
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
    EXPECT_EQ(t.Sounds().last(), QStringLiteral("Shometu2.wav"));
    const int topOfRow4 = t.g.BallImage[4][0].Top;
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
    EXPECT_EQ(t.Pit().last(), QStringLiteral("大..."));
    EXPECT_EQ(t.g.Board[0][0].Slot, 4);
    EXPECT_EQ(t.g.SlotRow[4], 0);
    EXPECT_EQ(t.g.MeaningLabel[4].Top, RowTop(t.g, 0));
    // Slots whose balls are all gone are free again; the one with balls to drop stays.
    for (int s : {0, 1, 2, 3}) EXPECT_TRUE(t.g.SlotIdiom[s].isEmpty()) << s;
    EXPECT_EQ(t.g.SlotIdiom[4], QStringLiteral("大器晩成"));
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
    t.g.Combo = 3;
    CompleteRow(t, 0, 0);
    t.AnimUntilCleared();
    EXPECT_EQ(t.g.RoundScore, 4);
    EXPECT_EQ(t.Sounds().last(), QStringLiteral("Shometu2.wav")) << "the chain was due";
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

}  // namespace
