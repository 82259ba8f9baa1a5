/*
 * Checks how a round is prepared, paused and resumed, and how sounds and result pictures are
 * presented. SetUpRound reads the flags the last round left, RoundCleared and GameOverShown, to
 * choose the next round and its total, then resets scores, slots and pit. TogglePause and
 * OnTopMenuOpened act on the same state: pausing stops both timers and hides the characters, and
 * resuming works out again which labels belong on screen. The media tests use the fake desktop's
 * list of sounds and its bitmap files.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "core/MediaEffects.h"
#include "play/RoundSetUp.h"

namespace {

// The next round follows from how the last one ended. A cleared round 1 leads to round 2 and
// carries its 64 points over; a loss in round 2 at 90 points repeats it from the 64 held at its
// start; a cleared round 3, like round 0, leads to round 1 with a total of 0. The total label is
// shown from round 2 on.
TEST(RoundSetUp, RoundsAdvanceAndTotalsCarryOrReturn) {
    struct Case {
        const char* name;
        int round;
        bool cleared, gameOver;
        int total, totalAtStart;
        int expectedRound, expectedTotal;
        bool totalShown;
        QString timeCaption;
    };
    const Case cases[] = {
        {"a new game", 0, false, false, 0, 0, 1, 0, false, "10\"00 "},
        {"round 1 cleared", 1, true, false, 64, 0, 2, 64, true, "15\"00 "},
        {"game over in round 2 replays it from its starting total", 2, false, true, 90, 64, 2, 64, true, "15\"00 "},
        {"round 3 cleared starts a new game", 3, true, false, 300, 180, 1, 0, false, "10\"00 "},
        {"time up in round 3 under target", 3, false, true, 250, 180, 3, 180, true, "15\"00 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game t;
        t.g.Round = c.round;
        t.g.RoundCleared = c.cleared;
        t.g.GameOverShown = c.gameOver;
        t.g.TotalScore = c.total;
        t.g.TotalAtRoundStart = c.totalAtStart;
        t.g.GameOverImage = PictureView{};
        t.g.StageClearImage = PictureView{};
        // All three pictures are set although a real game would show one, so that releasing one
        // too many is noticed as well as releasing one too few.
        t.g.GameClearImage = PictureView{};
        // What the round that ended left: a chain under way, its seconds and its score.
        t.g.Combo = 2;
        t.g.ComboLabel.Visible = true;
        t.g.ElapsedSeconds = 412;
        t.g.RoundScore = 44;
        SetUpRound(t.g);
        EXPECT_EQ(t.g.Round, c.expectedRound);
        EXPECT_EQ(t.g.Combo, 0) << "no chain is carried into a round";
        EXPECT_FALSE(t.g.ComboLabel.Visible);
        EXPECT_EQ(t.g.ElapsedSeconds, 0);
        EXPECT_EQ(t.g.RoundScore, 0);
        EXPECT_EQ(t.g.TotalScore, c.expectedTotal);
        EXPECT_EQ(t.g.TotalLabel.Visible, c.totalShown);
        if (c.totalShown) {
            EXPECT_EQ(t.g.TotalLabel.Caption, QString::number(c.expectedTotal) + QLatin1Char(' '));
        }
        EXPECT_EQ(t.g.RoundLabel.Caption, QStringLiteral("Round%1 ").arg(c.expectedRound));
        EXPECT_EQ(t.g.ClockLabel.Caption, c.timeCaption);
        EXPECT_EQ(t.g.RoundScoreLabel.Caption, QStringLiteral("0/%1 ").arg(c.expectedRound == 1 ? 60 : 100));
        EXPECT_EQ(t.g.BestScoreLabel.Caption, QStringLiteral("最高記録:260 "));
        EXPECT_EQ(t.g.LevelLabel.Caption, QStringLiteral("初級"));
        // Only the pictures of the round that ended are released.
        EXPECT_EQ(t.g.GameOverImage.has_value(), !c.gameOver);
        EXPECT_EQ(t.g.StageClearImage.has_value(), !(c.cleared && c.round < 3));
        EXPECT_EQ(t.g.GameClearImage.has_value(), !(c.cleared && c.round == 3));
    }
}

// Thirty ticks of real play leave balls, captions and problems behind, so there is something to
// empty. Afterwards -1 stands for none in colours, slot rows, problems, pit cells and the next row
// to deal; 0 would not do, since it is a valid slot, character and row.
TEST(RoundSetUp, EmptiesThePitAndEverySlot) {
    Game t;
    t.Press(Key::Enter);
    for (int i = 0; i < 30; ++i) t.Tick();
    t.g.Playing = false;
    SetUpRound(t.g);
    for (int s = 0; s < kSlots; ++s) {
        for (int k = 0; k < kChars; ++k) {
            const LabelView& label = t.g.BallLabel[s][k];
            EXPECT_TRUE(label.Caption.isEmpty());
            EXPECT_FALSE(label.Visible || t.g.BallImage[s][k].Visible);
            EXPECT_EQ((std::array{label.Left, label.Top}), (std::array{0, 0}));
            EXPECT_EQ(t.g.BallColor[s][k], -1);
        }
        EXPECT_EQ(t.g.SlotRow[s], -1);
        EXPECT_EQ(t.g.SlotProblem[s], -1);
    }
    // Runs up to and including kEntryRow, so that no ball is left where the next one enters.
    for (int r = 0; r <= kEntryRow; ++r)
        for (const PitCell& cell : t.g.Board[r]) EXPECT_EQ((std::array{cell.Slot, cell.CharIndex}), (std::array{-1, -1}));
    EXPECT_EQ(t.g.NextDealRow, -1);
    EXPECT_EQ(t.g.BallsLeft, 0);
}

// Pausing hides the characters and hints so that the puzzle cannot be studied while the clock
// stands. Resuming cannot simply show everything again: it has to leave out balls not yet dropped
// and, at the advanced level, the ordinary meanings.
TEST(RoundSetUp, PauseHidesEveryCharacterAndResumeShowsWhatBelongsOnScreen) {
    for (int level : {0, 1}) {
        SCOPED_TRACE(level);
        Game t;
        t.Playing(1, level);
        t.PutProblem(0, QStringLiteral("一期一会"), 0);
        t.PutProblem(1, QStringLiteral("以心伝心"), 1);
        // Row 0 belongs to the problem in slot 0 but is filled with the four balls of slot 1,
        // which makes it a wrong row.
        for (int k = 0; k < 4; ++k) t.LayBall(1, k, 0, k);  // a wrong row 0
        t.g.ReadingLabel[0].Color = Colors::Red;
        // A red reading placed at the same height as the meaning is how a correction looks on
        // screen. Resuming must bring both labels back, even at level 1, where meanings are
        // otherwise hidden.
        t.g.ReadingLabel[0].Top = t.g.MeaningLabel[0].Top;
        t.g.ReadingLabel[0].Visible = t.g.MeaningLabel[0].Visible = true;
        t.g.MeaningLabel[1].Visible = level == 0;
        // Character 2 of slot 0 is the ball in flight at row 9, column 2. Character 0 of that slot
        // has not been dropped, which makes it the waiting ball checked after resuming.
        t.Fly(0, 2, 9, 2);
        TogglePause(t.g);
        EXPECT_TRUE(t.g.Paused);
        EXPECT_FALSE(t.g.FallTimer.Enabled || t.g.RoundClock.Enabled);
        for (int s = 0; s < kSlots; ++s) {
            for (int k = 0; k < 4; ++k) EXPECT_FALSE(t.g.BallLabel[s][k].Visible);
            EXPECT_FALSE(t.g.MeaningLabel[s].Visible || t.g.ReadingLabel[s].Visible);
        }
        EXPECT_TRUE(t.g.BallImage[1][0].Visible) << "balls stay, without their characters";
        EXPECT_EQ(t.g.MessageLabel.Caption, QStringLiteral("一時停止中"));
        EXPECT_EQ((std::array{t.g.MessageLabel.Left, t.g.MessageLabel.Top}), (std::array{400, 420}));
        EXPECT_TRUE(t.g.MessageLabel.Visible);

        // Set by hand to show that resuming clears it: once play goes on, the state is no longer
        // the one that was saved.
        t.g.JustSaved = true;
        TogglePause(t.g);
        EXPECT_FALSE(t.g.Paused || t.g.JustSaved || t.g.MessageLabel.Visible);
        EXPECT_TRUE(t.g.FallTimer.Enabled && t.g.RoundClock.Enabled);
        EXPECT_TRUE(t.g.BallLabel[0][2].Visible) << "the ball at the entry position";
        EXPECT_TRUE(t.g.BallLabel[1][3].Visible);
        EXPECT_FALSE(t.g.BallLabel[0][0].Visible) << "a waiting ball";
        // The correction beside the wrong row shows at either level; other meanings only at 初級.
        EXPECT_TRUE(t.g.ReadingLabel[0].Visible && t.g.MeaningLabel[0].Visible);
        EXPECT_EQ(t.g.MeaningLabel[1].Visible, level == 0);
    }
}

// Opening a menu only ever pauses, unlike TogglePause, which would resume on a second call. Before
// the first round there is nothing to pause, so no message appears either. This pause has its own
// longer message, which names the Space key.
TEST(RoundSetUp, OpeningAMenuPausesARunningRoundOnly) {
    Game t;
    OnTopMenuOpened(t.g);
    EXPECT_FALSE(t.g.Paused);
    EXPECT_FALSE(t.g.MessageLabel.Visible);
    t.Press(Key::Enter);
    OnTopMenuOpened(t.g);
    EXPECT_TRUE(t.g.Paused);
    EXPECT_EQ(t.g.MessageLabel.Caption, QStringLiteral("一時停止中\rSpaceキーを押すと\r再開します。"));
    OnTopMenuOpened(t.g);  // closing and opening again changes nothing
    EXPECT_TRUE(t.g.Paused);
    t.Press(Key::Space);
    EXPECT_FALSE(t.g.Paused);
}

// The path is given with a backslash and must reach the desktop as a file inside the data folder.
// With the switch off, the list keeps its one entry from before.
TEST(MediaEffects, SoundOnlyWhenSwitchedOn) {
    Game t;
    PlaySoundEffect(t.g, t.desktop, QStringLiteral("data\\Seikai.wav"));
    ASSERT_EQ(t.desktop.sounds.size(), 1u);
    EXPECT_EQ(t.desktop.sounds[0], t.desktop.PathOf(QStringLiteral("data/Seikai.wav")));
    t.g.SoundOn = false;
    PlaySoundEffect(t.g, t.desktop, QStringLiteral("data\\Seikai.wav"));
    EXPECT_EQ(t.desktop.sounds.size(), 1u);
}

// Widths 400 and 401 give the same left edge, 221, because halving in whole pixels drops the
// remainder. The file is written as stageclear.BMP and asked for as StageClear.bmp, so the lookup
// has to ignore upper and lower case.
TEST(MediaEffects, ResultPicturesAreCentredOnTheOuterWidth) {
    for (int width : {400, 401}) {
        Game t;
        t.desktop.WriteBitmap(QStringLiteral("data\\stageclear.BMP"), width, 120);
        const ResultPicture picture = ShowResultPicture(t.g, t.desktop, QStringLiteral("data\\StageClear.bmp"));
        ASSERT_TRUE(picture.Loaded);
        EXPECT_EQ(picture.View.Left, 221);
        EXPECT_EQ(picture.View.Top, 100);
        EXPECT_EQ((std::array{picture.View.Width, picture.View.Height}), (std::array{width, 120}));
        EXPECT_TRUE(picture.View.Visible && picture.View.Transparent && picture.View.AutoSize);
    }
}

}  // namespace
