/*
 * Drives a whole game through its fixture to pin down how a ball is chosen, enters above the pit,
 * is steered, falls and lands. A test lays out problems and balls, often scripts the random draws
 * as pairs of slot and ball, then calls SpawnBall or sends keys and timer ticks. The results are
 * read back from the shared game state, the picture positions, and the recorded messages and
 * sounds. Order matters in the set-up: a released or laid ball must belong to a problem already
 * put in its slot, and a script must be in place before the spawn that draws from it.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "play/Dealing.h"
#include "play/RoundSetUp.h"

namespace {

// Where a ball in a pit cell is drawn: the pit's corner is (185, 134), a cell 50 pixels,
// row 8 at the top, row 9 just above the pit.
int CellLeft(int col) { return 185 + 50 * col; }
// Rows count upwards while pixels count downwards, hence 8 - row: row 9 gives 84, row 8 gives 134
// and the floor, row 0, gives 534.
int CellTop(int row) { return 134 + 50 * (8 - row); }

TEST(FallingBall, EnterStartsRoundOneWithItsMessageAndTheFirstBall) {
    Game t;
    t.Press(Key::Enter);
    ASSERT_EQ(t.desktop.messages.size(), 1u);
    EXPECT_EQ(t.desktop.messages[0], QStringLiteral("第1ラウンド\r10分間で60個以上のボールを消せ！"));
    EXPECT_TRUE(t.g.Playing);
    EXPECT_EQ(t.g.Round, 1);
    EXPECT_TRUE(t.g.FallTimer.Enabled && t.g.RoundClock.Enabled);
    EXPECT_EQ(t.g.NextDealRow, 0);
    EXPECT_EQ(t.g.OlderBallsLeft, 0);
    // One problem of four balls has been dealt and one of them is already in the air, so three
    // still wait.
    EXPECT_EQ(t.g.BallsLeft, 3);
    // The first ball enters silently at column 2, one row above the pit.
    EXPECT_TRUE(t.desktop.sounds.empty());
    EXPECT_TRUE(t.g.BallInFlight);
    EXPECT_EQ(t.g.FallingRow, 9);
    EXPECT_EQ(t.g.FallingCol, 2);
    // An assertion that stops the test, because both numbers index the picture arrays just below.
    ASSERT_TRUE(t.g.FallingSlot == 0 && t.g.FallingChar >= 0 && t.g.FallingChar < kChars);
    const PictureView& image = t.g.BallImage[t.g.FallingSlot][t.g.FallingChar];
    const LabelView& label = t.g.BallLabel[t.g.FallingSlot][t.g.FallingChar];
    // Column 2 gives 185 + 50 * 2 = 285 and row 9 gives 84; the label sits 6 pixels right of and
    // 10 below its picture, at 291 and 94.
    EXPECT_EQ((std::array{image.Left, image.Top, label.Left, label.Top}), (std::array{285, 84, 291, 94}));
    EXPECT_TRUE(image.Visible && label.Visible);
}

// The flags are set by hand without starting a round, so Round is still 0 and would change if
// Enter got through.
TEST(FallingBall, EnterStartsNothingWhilePlayingOnTheTitleOrPaused) {
    struct Case {
        const char* name;
        bool playing, title, paused;
    };
    for (const Case& c : {Case{"playing", true, false, false}, Case{"title", false, true, false},
                          Case{"paused", true, false, true}}) {
        SCOPED_TRACE(c.name);
        Game t;
        t.g.Playing = c.playing;
        t.g.TitleShowing = c.title;
        t.g.Paused = c.paused;
        t.Press(Key::Enter);
        EXPECT_TRUE(t.desktop.messages.empty());
        EXPECT_EQ(t.g.Round, 0);
    }
}

// Checks how many older balls must go before the newest problem's may. At rows 7 and 8 the cases
// expect the waiting balls less 4 (9 gives 5, 6 gives 2), at row 3 in round 1 less 8 (11 gives 3),
// and at row 6 in round 2 less 12 (15 gives 3). Nothing is held back in the low-row cases or when
// the difference is zero.
TEST(FallingBall, HoldBackCount) {
    struct Case {
        int nextDealRow, round, ballsLeft, expected;
    };
    const Case cases[] = {
        {0, 1, 12, 0},  {-1, 2, 12, 0}, {7, 1, 9, 5},   {7, 1, 4, 0},   {8, 3, 6, 2},  {3, 1, 11, 3},
        {3, 1, 8, 0},   {6, 2, 15, 3},  {6, 2, 12, 0},  {2, 3, 20, 0},  {1, 1, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.nextDealRow << " round " << c.round << " left " << c.ballsLeft);
        Game t;
        t.Playing(c.round);
        t.PutProblem(0, QStringLiteral("一期一会"), 0);
        t.g.NextDealRow = c.nextDealRow;
        // Set after PutProblem so that it replaces the count that came with the problem; it need
        // not match the four balls really in the slot.
        t.g.BallsLeft = c.ballsLeft;
        ASSERT_TRUE(SpawnBall(t.g));
        EXPECT_EQ(t.g.OlderBallsLeft, c.expected);
    }
}

// A ball's index is also the column it belongs to. B's ball 1 may come because A's ball 1 already
// lies below its place, while B's ball 2 would have a gap below it. A refused draw uses up its
// pair of numbers, so the script has to hold three pairs.
TEST(FallingBall, ChoiceKeepsTheOrderOfTheRows) {
    Game t;
    t.Playing();
    t.PutProblem(0, QStringLiteral("一期一会"), 0);  // A, row 0
    t.PutProblem(1, QStringLiteral("以心伝心"), 1);  // B, row 1
    t.LayBall(0, 0, 0, 0);
    t.LayBall(0, 1, 0, 1);
    t.LayBall(0, 3, 0, 3);  // A's ball 2 still waits
    t.g.NextDealRow = 1;
    t.g.DealtSlot = 1;
    // Drawn in turn: B's ball 2 (held back by A's ball 2), A's ball 0 (released), then B's ball 1.
    t.g.Random.Script({1, 2, 0, 0, 1, 1});
    ASSERT_TRUE(SpawnBall(t.g));
    EXPECT_EQ((std::array{t.g.FallingSlot, t.g.FallingChar}), (std::array{1, 1}));
}

TEST(FallingBall, NewestProblemHeldBackWhileOlderBallsWait) {
    Game t;
    t.Playing();
    t.PutProblem(0, QStringLiteral("一期一会"), 6);
    t.PutProblem(1, QStringLiteral("以心伝心"), 7);
    t.g.NextDealRow = 7;
    // Makes slot 1 the newest problem. The first scripted pair names it and must be passed over;
    // the second, slot 0 and ball 2, is an older ball and is taken.
    t.g.DealtSlot = 1;
    // 8 waiting, newest row above 6: 4 are held back. A draw of the newest slot is refused.
    t.g.Random.Script({1, 0, 0, 2});
    ASSERT_TRUE(SpawnBall(t.g));
    EXPECT_EQ(t.g.OlderBallsLeft, 4);
    EXPECT_EQ((std::array{t.g.FallingSlot, t.g.FallingChar}), (std::array{0, 2}));
}

// A refused move must leave the ball exactly where it was, so those cases expect their own
// starting position. At the entry position Down is refused although the cell below is empty, while
// a sideways move there is allowed.
TEST(FallingBall, ArrowKeys) {
    struct Case {
        const char* name;
        int row, col;  // of the falling ball
        int key;
        int expectedRow, expectedCol;
        // Does nothing by default, so cases with no obstacle or special state can leave it out.
        std::function<void(Game&)> arrange = [](Game&) {};
    };
    const Case cases[] = {
        {"right", 5, 1, Key::Right, 5, 2},
        {"left", 5, 1, Key::Left, 5, 0},
        {"down", 5, 1, Key::Down, 4, 1},
        {"right at the entry row", 9, 2, Key::Right, 9, 3},
        {"right in column 3", 5, 3, Key::Right, 5, 3},
        {"left in column 0", 5, 0, Key::Left, 5, 0},
        {"down in row 0", 0, 1, Key::Down, 0, 1},
        {"down at the entry position", 9, 2, Key::Down, 9, 2},
        {"right onto a ball", 0, 1, Key::Right, 0, 1, [](Game& t) { t.LayBall(0, 2, 0, 2); }},
        {"left onto a ball", 0, 1, Key::Left, 0, 1, [](Game& t) { t.LayBall(0, 2, 0, 0); }},
        {"down onto a ball", 1, 1, Key::Down, 1, 1, [](Game& t) { t.LayBall(0, 2, 0, 1); }},
        {"down next to a ball", 2, 1, Key::Down, 1, 1, [](Game& t) { t.LayBall(0, 2, 0, 1); }},
        {"paused", 5, 1, Key::Left, 5, 1, [](Game& t) { t.g.Paused = true; }},
        {"auto-placed ball", 5, 1, Key::Left, 5, 1, [](Game& t) { t.g.AutoDrop = true; }},
        {"round over", 5, 1, Key::Left, 5, 1, [](Game& t) { t.g.Playing = false; }},
        {"landed", 5, 1, Key::Left, 5, 1, [](Game& t) { t.g.BallInFlight = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game t;
        t.Playing();
        t.PutProblem(0, QStringLiteral("一期一会"), 0);
        t.Fly(0, 0, c.row, c.col);
        // Runs after Fly, since some cases switch off flags that a flying ball needs, such as
        // BallInFlight.
        c.arrange(t);
        t.Press(c.key);
        EXPECT_EQ(t.g.FallingRow, c.expectedRow);
        EXPECT_EQ(t.g.FallingCol, c.expectedCol);
        const PictureView& image = t.g.BallImage[0][0];
        // Checked for refused moves too: the picture and label must agree with the row and column
        // whether or not the ball moved.
        EXPECT_EQ(image.Left, CellLeft(c.expectedCol));
        EXPECT_EQ(image.Top, CellTop(c.expectedRow));
        EXPECT_EQ(t.g.BallLabel[0][0].Left, image.Left + 6);
        EXPECT_EQ(t.g.BallLabel[0][0].Top, image.Top + 10);
        // Steering never lands a ball or makes a sound.
        EXPECT_TRUE(t.desktop.sounds.empty());
        EXPECT_TRUE(IsFree(t.g, c.expectedRow, c.expectedCol));
    }
}

// From row 9 the ball takes nine ticks to reach row 0, with one sound for each step. Reaching the
// floor is not yet landing: the ball is still in flight, and the tenth tick writes it to the
// board.
TEST(FallingBall, FallStepsThenLandsOnTheNextTick) {
    Game t;
    t.Playing();
    t.PutProblem(0, QStringLiteral("一期一会"), 0);
    t.Fly(0, 1, 9, 2);
    for (int row = 8; row >= 0; --row) {
        t.Tick();
        EXPECT_EQ(t.g.FallingRow, row);
        EXPECT_EQ(t.g.BallImage[0][1].Top, CellTop(row));
    }
    EXPECT_EQ(t.Sounds(), QStringList(9, QStringLiteral("Down.wav")));
    EXPECT_TRUE(t.g.BallInFlight);
    t.Tick();
    // Read from the board and not from the falling fields, which may belong to the next ball once
    // this one has landed.
    EXPECT_EQ(t.g.Board[0][2].Char, QStringLiteral("期"));
    EXPECT_EQ((std::array{t.g.Board[0][2].Slot, t.g.Board[0][2].CharIndex}), (std::array{0, 1}));
}

// The script draws slot 0 and ball 3, so the ball belongs in column 3. One tick takes it from the
// entry straight to row 0 there, with a single sound and its left edge at 185 + 50 * 3 = 335; the
// second tick lands it.
TEST(FallingBall, AdvancedLevelPlacesTheFirstBallOfARow) {
    Game t;
    t.Playing(1, 1);
    t.PutProblem(0, QStringLiteral("一期一会"), 0);
    t.g.Random.Script({0, 3});
    ASSERT_TRUE(SpawnBall(t.g));
    EXPECT_TRUE(t.g.AutoDrop);
    t.Press(Key::Left);
    EXPECT_EQ(t.g.FallingCol, 2) << "arrow keys do nothing to an auto-placed ball";
    t.Tick();
    EXPECT_EQ((std::array{t.g.FallingRow, t.g.FallingCol}), (std::array{0, 3}));
    EXPECT_EQ(t.g.BallImage[0][3].Left, 335);
    EXPECT_EQ(t.Sounds(), QStringList{"Down.wav"});
    t.Tick();
    EXPECT_EQ(t.g.Board[0][3].Char, QStringLiteral("会"));
    // The flag has to be cleared on landing, or the arrow keys would stay dead for the ball that
    // follows.
    EXPECT_FALSE(t.g.AutoDrop);
}

// At level 1 a row's first ball is the game's to place, so one the player steers into an empty row
// returns to the entry position, still in flight and with the fall timer running. Level 0, or a
// ball already in the row, lets it land.
TEST(FallingBall, AdvancedLevelSendsASteeredBallInAnEmptyRowBack) {
    struct Case {
        int level;
        bool rowHoldsABall;
        bool landed;
    };
    for (const Case& c : {Case{0, false, true}, Case{1, true, true}, Case{1, false, false}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.rowHoldsABall ? ", row with a ball" : ", empty row"));
        Game t;
        t.Playing(1, c.level);
        t.PutProblem(0, QStringLiteral("一期一会"), 0);
        if (c.rowHoldsABall) t.LayBall(0, 0, 0, 0);
        t.Fly(0, 1, 0, 1);  // steered down to the floor, not auto-placed
        t.Tick();
        // Judged by whether the cell is filled, because BallInFlight may already speak of the next
        // ball after a landing.
        EXPECT_EQ(!IsFree(t.g, 0, 1), c.landed);
        if (!c.landed) {
            EXPECT_TRUE(t.g.BallInFlight);
            EXPECT_EQ((std::array{t.g.FallingRow, t.g.FallingCol}), (std::array{9, 2}));
            EXPECT_EQ((std::array{t.g.BallImage[0][1].Left, t.g.BallImage[0][1].Top}), (std::array{285, 84}));
            EXPECT_TRUE(t.g.FallTimer.Enabled);
        }
    }
}

// The drawn ball would hang over an empty column, so another ball of the same problem takes its
// place. Columns 0 and 1 both have support, and ball 0 is the one expected.
TEST(FallingBall, AutoPlacementReplacedByABallWithSomethingBelowIt) {
    Game t;
    t.Playing(1, 1);
    t.PutProblem(0, QStringLiteral("一期一会"), 0);
    t.PutProblem(1, QStringLiteral("以心伝心"), 1);
    t.LayBall(0, 0, 0, 0);
    t.LayBall(0, 1, 0, 1);  // row 0 has balls under columns 0 and 1 only
    t.g.Random.Script({1, 3});  // 心 (index 3) of 以心伝心: nothing under column 3
    ASSERT_TRUE(SpawnBall(t.g));
    EXPECT_TRUE(t.g.AutoDrop);
    EXPECT_EQ((std::array{t.g.FallingSlot, t.g.FallingChar}), (std::array{1, 0}));
    // The ball first drawn must go back to waiting, with its picture back at 0, or it would be
    // lost to the round.
    EXPECT_TRUE(IsWaiting(t.g, 1, 3));
    EXPECT_EQ(t.g.BallImage[1][3].Left, 0);
    EXPECT_EQ(t.g.BallImage[1][0].Left, 285);
    // Two problems of four, less two laid and one released: the swap must not count a second ball
    // as gone.
    EXPECT_EQ(t.g.BallsLeft, 8 - 2 - 1);
}

TEST(FallingBall, AutoPlacementNeverLeavesABallFloating) {
    struct Case {
        const char* name;
        std::function<void(Game&)> arrange;
    };
    const Case cases[] = {
        // Nothing at all below the problem's row: no ball can take the place.
        {"empty row below", [](Game&) {}},
        // The only column with a ball below belongs to a ball already released.
        {"replacement already released", [](Game& t) {
             t.LayBall(1, 2, 0, 0);
             t.Fly(1, 0, 5, 0);
             // Ball 0 stays released without being laid. Its column has support, but it can no
             // longer serve as the replacement.
             t.g.BallInFlight = false;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game t;
        t.Playing(1, 1);
        t.PutProblem(1, QStringLiteral("以心伝心"), 1);
        c.arrange(t);
        // Copied before the spawn, so that the picture of ball 0 can be compared with where it
        // stood.
        const GameState before = t.g;
        t.g.Random.Script({1, 3});
        ASSERT_TRUE(SpawnBall(t.g));
        EXPECT_EQ((std::array{t.g.FallingSlot, t.g.FallingChar}), (std::array{1, 3}));
        EXPECT_EQ(t.g.BallImage[1][0].Left, before.BallImage[1][0].Left) << "a released ball is never taken back";
        t.Tick();
        // It drops to the floor of its own column instead of hanging in row 1.
        EXPECT_EQ((std::array{t.g.FallingRow, t.g.FallingCol}), (std::array{0, 3}));
        t.Tick();
        EXPECT_EQ(t.g.Board[0][3].Char, QStringLiteral("心"));
        // Looks for gaps: a filled cell above the floor needs a filled cell directly below it. Row
        // 0 rests on the floor, so the scan starts at row 1.
        for (int col = 0; col < kColumns; ++col)
            for (int row = 1; row < kPitRows; ++row)
                if (!IsFree(t.g, row, col)) {
                    EXPECT_FALSE(IsFree(t.g, row - 1, col)) << row << "," << col;
                }
    }
}

TEST(FallingBall, WhenNoBallWaitsTheNextProblemIsDealt) {
    Game t;
    t.Playing();
    t.PutProblem(0, QStringLiteral("一期一会"), 0);
    for (int k = 0; k < 3; ++k) t.LayBall(0, k, 0, k);
    t.Fly(0, 3, 5, 3);
    t.g.NextDealRow = 0;
    // Clears just the flag, leaving ball 3 released but not on the board. Three laid and one
    // released make BallsLeft 0, which is what forces the next problem to be dealt in row 1.
    t.g.BallInFlight = false;
    ASSERT_EQ(t.g.BallsLeft, 0);
    ASSERT_TRUE(SpawnBall(t.g));
    EXPECT_EQ(t.g.SlotRow[t.g.FallingSlot], 1);
    EXPECT_EQ(t.g.NextDealRow, 1);
    EXPECT_EQ(t.g.BallsLeft, 3);
}

TEST(FallingBall, WhenTheOrderRulesBlockEveryWaitingBallOneComesAnyway) {
    Game t;
    t.Playing();
    // A slot whose row was swept (meaning label at top 0) waits for ball 1 behind the newest
    // problem, which is held back by it in turn.
    t.PutProblem(0, QStringLiteral("一期一会"), 7);
    t.PutProblem(1, QStringLiteral("以心伝心"), 0);
    t.g.SlotRow[1] = -1;
    t.g.MeaningLabel[1].Caption.clear();
    t.g.MeaningLabel[1].Top = 0;
    for (int k : {0, 2, 3}) t.LayBall(1, k, k == 0 ? 0 : 1, k);
    t.g.NextDealRow = 7;
    t.g.DealtSlot = 0;
    // Four balls of the newest problem and ball 1 of the swept slot. At row 7 this holds back 5 -
    // 4 = 1, so the newest problem waits for the very ball that cannot come.
    ASSERT_EQ(t.g.BallsLeft, 5);
    // No draws are scripted, since it does not matter which ball breaks the deadlock, just that
    // one comes.
    ASSERT_TRUE(SpawnBall(t.g));
    EXPECT_TRUE(t.g.BallInFlight);
}

// Fills every slot with a problem that has one released ball and three removed ones, so there is
// neither a waiting ball nor room to deal another problem.
TEST(FallingBall, WithNoBallAndNoFreeSlotTheRoundEndsInsteadOfHanging) {
    Game t;
    t.Playing();
    for (int s = 0; s < kSlots; ++s) {
        t.PutProblem(s, t.g.BuiltinIdiom[s], s);
        t.g.BallLabel[s][0].Visible = true;  // released
        for (int k = 1; k < kChars; ++k) t.g.BallLabel[s][k].Caption.clear();  // removed
    }
    t.g.NextDealRow = 8;
    t.Fly(0, 0, 1, 0);
    // Filled by hand under the ball at row 1, so that the first tick lands it instead of moving it
    // down.
    t.g.Board[0][0] = PitCell{0, 400, QStringLiteral("x"), 1, 0};
    t.Tick();  // lands and hands over: no ball can come
    EXPECT_FALSE(t.g.Playing);
    EXPECT_TRUE(t.g.GameOverShown);
    EXPECT_FALSE(t.g.FallTimer.Enabled || t.g.RoundClock.Enabled);
}

TEST(FallingBall, SpaceTogglesPauseOnlyInPlayAndNotDuringAClear) {
    Game t;
    t.Press(Key::Space);
    EXPECT_FALSE(t.g.Paused) << "no round";
    t.Press(Key::Enter);
    // Switched on by hand to stand for a clear in progress; Space must be ignored until it is off
    // again.
    t.g.AnimationTimer.Enabled = true;
    t.Press(Key::Space);
    EXPECT_FALSE(t.g.Paused) << "clearing";
    t.g.AnimationTimer.Enabled = false;
    t.Press(Key::Space);
    EXPECT_TRUE(t.g.Paused);
    EXPECT_EQ(t.g.MessageLabel.Caption, QStringLiteral("一時停止中\rSpaceキーを押すと\r再開します。"));
    // A pause has to stop the round clock as well as the fall, or time would run on; the second
    // Space must start both again.
    EXPECT_FALSE(t.g.FallTimer.Enabled || t.g.RoundClock.Enabled);
    t.Press(Key::Space);
    EXPECT_FALSE(t.g.Paused);
    EXPECT_TRUE(t.g.FallTimer.Enabled && t.g.RoundClock.Enabled);
}

}  // namespace
