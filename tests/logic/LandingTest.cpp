#include <gtest/gtest.h>
#include <vector>

#include "GameFixture.h"

namespace {

// 一期一会 in row 0 (slot 0) and 一喜一憂 in row 1 (slot 1), colours distinct per ball.
struct TwoProblems : Game {
    TwoProblems() {
        Playing();
        PutProblem(0, QStringLiteral("一期一会"), 0, {0, 1, 2, 3});
        PutProblem(1, QStringLiteral("一喜一憂"), 1, {3, 2, 1, 0});
        g.NextDealRow = 1;
        g.DealtSlot = 1;
    }
};

TEST(Landing, AnotherProblemWaitingForTheSameCharacterTakesTheBall) {
    struct Case {
        int col;
        int expectedIndex;  // of 一期一会's ball that the landed ball becomes
    };
    for (const Case& c : {Case{0, 0}, Case{1, 2}, Case{2, 2}, Case{3, 2}}) {
        SCOPED_TRACE(testing::Message() << "column " << c.col);
        TwoProblems t;
        t.Fly(1, 0, 0, c.col);  // a 一 of 一喜一憂 (colour 3) lands in 一期一会's row
        const int landedColour = 3;
        // The first 一 of 一期一会 takes the ball over first, and hands on its colour.
        const int firstTakerColour = 0;
        t.g.Random.Script({0, 1});  // the next ball: 期
        t.Tick();
        const PitCell& cell = t.g.Board[0][c.col];
        EXPECT_EQ((std::array{cell.Slot, cell.CharIndex}), (std::array{0, c.expectedIndex}));
        EXPECT_EQ(cell.Char, QStringLiteral("一"));
        // The ball on screen keeps its colour; the one that waits again takes the other's.
        EXPECT_EQ(t.g.BallColor[0][c.expectedIndex], landedColour);
        EXPECT_EQ(t.g.BallImage[0][c.expectedIndex].Picture.Id, PictureId::Ball3);
        EXPECT_EQ(t.g.BallLabel[0][c.expectedIndex].Font.Color, Colors::White);
        EXPECT_EQ(t.g.BallImage[0][c.expectedIndex].Left, 185 + 50 * c.col);
        EXPECT_TRUE(t.g.BallImage[0][c.expectedIndex].Visible);
        EXPECT_EQ(t.g.BallColor[1][0], firstTakerColour);
        EXPECT_TRUE(IsWaiting(t.g, 1, 0));
        EXPECT_EQ(t.g.BallImage[1][0].Picture.Id, PictureId::Ball0);
        EXPECT_EQ(t.g.BallLabel[1][0].Font.Color, Colors::Black);
        EXPECT_EQ((std::array{t.g.BallImage[1][0].Left, t.g.BallImage[1][0].Top}), (std::array{0, 0}));
    }
}

TEST(Landing, ABallAlreadyReleasedIsNeverExchanged) {
    TwoProblems t;
    // Both 一 of 一期一会 already lie in its row.
    t.LayBall(0, 0, 0, 0);
    t.LayBall(0, 2, 0, 2);
    t.Fly(1, 0, 0, 1);  // a 一 of 一喜一憂 lands between them
    t.g.Random.Script({0, 1});  // the next ball: 期
    t.Tick();
    EXPECT_EQ((std::array{t.g.Board[0][0].Slot, t.g.Board[0][0].CharIndex}), (std::array{0, 0}));
    EXPECT_EQ((std::array{t.g.Board[0][1].Slot, t.g.Board[0][1].CharIndex}), (std::array{1, 0}));
    EXPECT_EQ((std::array{t.g.Board[0][2].Slot, t.g.Board[0][2].CharIndex}), (std::array{0, 2}));
    EXPECT_EQ((std::array{t.g.BallImage[0][0].Left, t.g.BallImage[1][0].Left, t.g.BallImage[0][2].Left}),
              (std::array{185, 235, 285}));
    EXPECT_EQ(t.g.BallColor[1][0], 3) << "the landed ball keeps its own colour";
}

TEST(Landing, ARepeatedCharacterInItsOwnRowTakesThePositionOfItsColumn) {
    struct Case {
        int col;
        int expectedIndex;
    };
    for (const Case& c : {Case{2, 2}, Case{0, 0}, Case{1, 0}, Case{3, 0}}) {
        SCOPED_TRACE(testing::Message() << "column " << c.col);
        TwoProblems t;
        t.Fly(0, 0, 0, c.col);  // 一期一会's first 一 lands in its own row
        t.g.Random.Script({0, 1});  // the next ball: 期
        t.Tick();
        EXPECT_EQ(t.g.Board[0][c.col].CharIndex, c.expectedIndex);
        EXPECT_EQ(t.g.Board[0][c.col].Slot, 0);
        EXPECT_EQ(IsWaiting(t.g, 0, 0), c.expectedIndex == 2);
    }
}

TEST(Landing, ACorrectRowMayBeAnotherRowsIdiom) {
    TwoProblems t;
    // 一喜一憂 built in row 0, whose problem is 一期一会.
    t.LayBall(1, 0, 0, 0);
    t.LayBall(1, 1, 0, 1);
    t.LayBall(1, 2, 0, 2);
    t.Fly(1, 3, 0, 3);
    t.Tick();
    EXPECT_TRUE(t.g.Clearing);
    EXPECT_EQ(t.g.MatchedSlot, 1);
    EXPECT_TRUE(t.g.AnimationTimer.Enabled);
    EXPECT_FALSE(t.g.FallTimer.Enabled);
    EXPECT_EQ(t.Sounds(), QStringList{"Seikai.wav"});
    EXPECT_FALSE(t.g.GameMenu.Enabled || t.g.SettingsMenu.Enabled || t.g.HelpMenu.Enabled) << "no menu opens on a row being cleared";
    const LabelView& reading = t.g.ReadingLabel[1];
    EXPECT_TRUE(reading.Visible);
    EXPECT_EQ(reading.Color, Colors::Green);
    EXPECT_EQ(reading.Font.Size, 15);
    EXPECT_EQ(reading.Top, t.g.MeaningLabel[1].Top);
    // A correct row in row 0 leaves the chain alone.
    EXPECT_EQ(t.g.Combo, 0);
    EXPECT_FALSE(t.g.ComboLabel.Visible);
}

TEST(Landing, AWrongRowShowsTheIdiomAndReadingInRed) {
    TwoProblems t;
    t.g.ReadingLabel[0].Caption = QStringLiteral("いちごいちえ ");
    t.g.Combo = 2;
    t.g.ComboLabel.Visible = true;
    t.LayBall(0, 1, 0, 0);  // 期
    t.LayBall(0, 0, 0, 1);  // 一
    t.LayBall(0, 3, 0, 2);  // 会
    t.Fly(0, 2, 0, 3);      // 一: 期一会一
    t.Tick();
    EXPECT_FALSE(t.g.Clearing);
    const LabelView& reading = t.g.ReadingLabel[0];
    EXPECT_EQ(reading.Caption, QStringLiteral("一期一会(いちごいちえ) "));
    EXPECT_EQ(reading.Color, Colors::Red);
    EXPECT_EQ(reading.Font.Size, 12);
    EXPECT_EQ(reading.Top, t.g.MeaningLabel[0].Top);
    EXPECT_TRUE(reading.Visible && t.g.MeaningLabel[0].Visible);
    EXPECT_EQ(t.g.Combo, 0);
    EXPECT_FALSE(t.g.ComboLabel.Visible);
    // The next ball comes without its appearing sound.
    EXPECT_EQ(t.Sounds(), QStringList{"buzz.wav"});
    EXPECT_TRUE(t.g.BallInFlight);
    EXPECT_TRUE(t.g.FallTimer.Enabled);
    EXPECT_EQ(t.Pit().mid(8), QStringList{"期一会一"});
}

TEST(Landing, ALandingInTheNewestRowDealsTheNextProblem) {
    TwoProblems t;
    t.LayBall(0, 0, 0, 0);
    t.Fly(1, 1, 1, 0);  // 喜 on the 一 in row 1, the newest problem's row
    t.Tick();
    EXPECT_EQ(t.g.NextDealRow, 2);
    EXPECT_EQ(t.g.SlotRow[t.g.DealtSlot], 2);
    EXPECT_EQ(t.Sounds(), QStringList{"Shutugen.wav"});
    EXPECT_TRUE(t.g.BallInFlight);
    EXPECT_EQ(t.g.FallingRow, 9);
}

// A pit filled up to row 7 with other balls.
void FillBelowTopRow(Game& t) {
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < kColumns; ++c) t.g.Board[r][c] = PitCell{50 * c, 400 - 50 * r, QStringLiteral("x"), 5, c};
}

TEST(Landing, TheTopRowEndsTheGameUnlessItIsCorrect) {
    struct Case {
        const char* name;
        std::vector<int> laid;  // 一期一会's balls already in row 8, from column 0
        int falling;            // the ball that lands in column 3
        bool gameOver;
    };
    const Case cases[] = {
        {"a ball in row 8", {}, 1, true},
        {"a wrong row 8", {1, 0, 3}, 2, true},
        {"a correct row 8", {0, 1, 2}, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game t;
        t.desktop.WriteBitmap(QStringLiteral("data\\GameOver.bmp"), 400, 100);
        t.Playing();
        t.PutProblem(0, QStringLiteral("一期一会"), 8);
        FillBelowTopRow(t);
        for (int col = 0; col < int(c.laid.size()); ++col) t.LayBall(0, c.laid[col], 8, col);
        t.Fly(0, c.falling, 8, 3);
        t.Tick();
        EXPECT_EQ(t.g.GameOverShown, c.gameOver);
        EXPECT_EQ(t.g.Playing, !c.gameOver);
        EXPECT_EQ(t.g.Clearing, !c.gameOver);
        EXPECT_FALSE(t.g.FallTimer.Enabled);
        EXPECT_EQ(t.g.RoundClock.Enabled, !c.gameOver);
        if (!c.gameOver) continue;
        ASSERT_FALSE(t.Sounds().isEmpty());
        EXPECT_EQ(t.Sounds().last(), QStringLiteral("Ending.wav"));
        ASSERT_TRUE(t.g.GameOverImage.has_value());
        // Centred on the 843-pixel window: (843 − 400) / 2.
        EXPECT_EQ((std::array{t.g.GameOverImage->Left, t.g.GameOverImage->Top}), (std::array{221, 100}));
        EXPECT_TRUE(t.g.GameOverImage->Visible && t.g.GameOverImage->Transparent);
        ASSERT_EQ(t.desktop.messages.size(), 1u);
        EXPECT_EQ(t.desktop.messages[0], QStringLiteral("お疲れ様でした。\rEnterキーを押すとゲームを再開します。"));
    }
}

TEST(Landing, AGameOverPictureThatCannotBeLoadedIsReportedAndTheMessageLeftOut) {
    Game t;  // no data folder at all
    t.Playing();
    t.PutProblem(0, QStringLiteral("一期一会"), 8);
    for (int r = 0; r < 8; ++r) t.g.Board[r][0] = PitCell{0, 400 - 50 * r, QStringLiteral("x"), 5, 0};
    t.Fly(0, 0, 8, 0);
    t.Tick();
    EXPECT_TRUE(t.g.GameOverShown);
    EXPECT_FALSE(t.g.Playing);
    ASSERT_EQ(t.desktop.errors.size(), 1u);
    EXPECT_TRUE(t.desktop.messages.empty());
    ASSERT_TRUE(t.g.GameOverImage.has_value());
    EXPECT_EQ(t.g.GameOverImage->Picture.Id, PictureId::None);
    EXPECT_FALSE(t.g.FallTimer.Enabled || t.g.RoundClock.Enabled);
}

}  // namespace
