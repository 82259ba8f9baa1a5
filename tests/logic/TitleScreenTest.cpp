/*
 * Checks what the player meets outside the rounds: the title animation, the offer of a saved game
 * and the animation after the last round. Titled shows the window, and each Anim() is then one
 * animation tick; the 31st ends the title with either the new-game message or a resumed game.
 * Cleared goes on from there to the end of round 3. Files and queued answers must be in place
 * before the tick that uses them, as the question is asked and answered within it. The last test
 * runs the timers through Simulation instead and watches the menus over a whole game.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "Simulation.h"
#include "TestFiles.h"
#include "store/SaveBlockLayout.h"
#include "ui/RoundClockTick.h"
#include "ui/TitleScreen.h"

namespace {

const QString kNewGameMessage = QStringLiteral(
    "初級でゲームを始める場合はEnterキーを押してください。\r上級でゲームを始める場合は\r"
    "メニューの「ゲーム(G)」-「上級(H)」をクリックしてください。");

// The menus are switched off by hand before the window is shown, so a test that later finds them
// enabled knows that the end of the title did it. The prepare function goes to Game's constructor,
// which has finished before OnWindowShown runs.
struct Titled : Game {
    explicit Titled(const std::function<void(FakeDesktop&)>& prepare = [](FakeDesktop&) {}) : Game(prepare) {
        g.GameMenu.Enabled = g.SettingsMenu.Enabled = g.HelpMenu.Enabled = false;
        OnWindowShown(g, desktop);
    }
    std::array<bool, 4> BallsShown() const {
        return {g.TitleBall1.Visible, g.TitleBall2.Visible, g.TitleBall3.Visible, g.TitleBall4.Visible};
    }
};

TEST(TitleScreen, LaidOutByTheOuterWidth) {
    Titled t;
    EXPECT_TRUE(t.g.TitleShowing);
    const std::array<PictureView*, 4> balls{&t.g.TitleBall1, &t.g.TitleBall2, &t.g.TitleBall3, &t.g.TitleBall4};
    // The balls stand 168 apart, the outer two 100 lower than the inner two.
    const int lefts[] = {118, 286, 454, 622}, tops[] = {200, 100, 100, 200};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ((std::array{balls[i]->Left, balls[i]->Top}), (std::array{lefts[i], tops[i]}));
        EXPECT_FALSE(balls[i]->Visible) << "the first tick shows them";
    }
    EXPECT_TRUE(t.g.Logo.Visible);
    EXPECT_EQ(t.g.MessageLabel.Caption, QStringLiteral("四字熟語クイズ風落ち物ゲーム"));
    EXPECT_EQ((std::array{t.g.MessageLabel.Left, t.g.MessageLabel.Top}), (std::array{335, 350}));
    EXPECT_TRUE(t.g.MessageLabel.Visible);
    EXPECT_TRUE(t.g.AnimationTimer.Enabled);
}

TEST(TitleScreen, TheGapWalksForThirtyTicks) {
    Titled t;
    struct Case {
        int tick;
        std::array<bool, 4> shown;
    };
    // Tick n hides the ball with index n mod 4, counted from 0: tick 1 hides the second ball, tick
    // 4 the first, and tick 30 (30 mod 4 = 2) the third.
    const Case cases[] = {{1, {true, false, true, true}},  {2, {true, true, false, true}}, {3, {true, true, true, false}},
                          {4, {false, true, true, true}}, {29, {true, false, true, true}}, {30, {true, true, false, true}}};
    int tick = 0;
    // The tick count carries over from case to case, so the cases must stay in ascending order.
    for (const Case& c : cases) {
        while (tick < c.tick) {
            t.Anim();
            ++tick;
        }
        EXPECT_EQ(t.BallsShown(), c.shown) << "tick " << c.tick;
        EXPECT_TRUE(t.g.AnimationTimer.Enabled);
        EXPECT_TRUE(t.desktop.messages.empty());
        EXPECT_FALSE(t.g.GameMenu.Enabled);
    }
    // Enter does nothing while the title is up, and closing asks nothing.
    t.Press(Key::Enter);
    EXPECT_EQ(t.g.Round, 0);
    // One tick past the walk, all four balls show at once, the timer stops, the menus open and the
    // message appears.
    t.Anim();  // 31
    EXPECT_EQ(t.BallsShown(), (std::array{true, true, true, true}));
    EXPECT_FALSE(t.g.AnimationTimer.Enabled);
    EXPECT_FALSE(t.g.TitleShowing);
    EXPECT_EQ(t.desktop.messages, std::vector<QString>{kNewGameMessage});
    EXPECT_TRUE(t.desktop.questions.empty()) << "no saved game, no offer";
    EXPECT_TRUE(t.g.GameMenu.Enabled && t.g.SettingsMenu.Enabled && t.g.HelpMenu.Enabled);
    EXPECT_TRUE(t.g.Logo.Visible && t.g.MessageLabel.Visible) << "the title stays until Enter";
    t.Press(Key::Enter);
    EXPECT_FALSE(t.g.Logo.Visible || t.g.TitleBall2.Visible || t.g.MessageLabel.Visible);
    EXPECT_EQ(t.g.Round, 1);
}

// Writes a record that is zero but for its round and an empty pit. The two tables lie back to
// back: 36 cells (9 rows of 4) of 4 bytes run from 172 to 316, where the second starts. Both need
// -1, since 0 is itself a valid slot and index.
void SavedRound(FakeDesktop& d, int round) {
    QByteArray record(732, '\0');
    for (int i = 0; i < 36; ++i) {
        PutInt32(record, 172 + 4 * i, -1);  // Board slots
        PutInt32(record, 316 + 4 * i, -1);  // and character indices: an empty pit
    }
    PutInt32(record, 684, round);
    d.WriteFile(QStringLiteral("data\\record.dat"), record);
}

// A case without an answer expects no question at all; rounds 0 and -1 cover both sides of "not
// above zero". Declining leads to the same state as having no saved game: round 0, the logo still
// up and one message.
TEST(TitleScreen, TheSavedGameIsOfferedOnlyWhenItsRoundIsAboveZero) {
    struct Case {
        int savedRound;
        std::optional<Desktop::Answer> answer;
        bool resumed;
    };
    for (const Case& c : {Case{0, std::nullopt, false}, Case{-1, std::nullopt, false}, Case{2, Desktop::Answer::Yes, true},
                          Case{2, Desktop::Answer::No, false}}) {
        SCOPED_TRACE(testing::Message() << "round " << c.savedRound);
        Titled t([&](FakeDesktop& d) { SavedRound(d, c.savedRound); });
        if (c.answer) t.desktop.answers = {*c.answer};
        for (int i = 0; i < 31; ++i) t.Anim();
        ASSERT_EQ(t.desktop.questions.size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(t.desktop.questions[0], QStringLiteral("前回の続きからゲームを始めますか？"));
        }
        EXPECT_EQ(t.g.Playing, c.resumed);
        EXPECT_EQ(t.g.Round, c.resumed ? 2 : 0);
        EXPECT_EQ(t.g.Logo.Visible, !c.resumed);
        EXPECT_EQ(t.desktop.messages.size(), c.resumed ? 0u : 1u);
        EXPECT_FALSE(t.g.TitleShowing);
        // No keeps the saved game for the next start.
        EXPECT_EQ(Int32At(t.desktop.ReadFile(QStringLiteral("data\\record.dat")), 684), c.savedRound);
    }
}

// The backlog is not saved: a resumed game counts it afresh, as a new one would (more than 50
// idioms due: the share of due deals holds).
TEST(TitleScreen, AResumedGameCountsItsBacklog) {
    // A fixed clock keeps the number of due idioms the same whatever day the test runs.
    const QDateTime now(QDate(2026, 12, 15), QTime(20, 30));
    // The two counts sit on either side of the limit: exactly 50 is not yet a backlog, 51 is.
    for (const auto& [due, backlog] : {std::pair{50, false}, std::pair{51, true}}) {
        SCOPED_TRACE(testing::Message() << due << " due");
        Titled t([&](FakeDesktop& d) {
            SavedRound(d, 2);
            d.now = now;
            d.today = now.date();
        });
        // The entries are filled in while the title is still up, before the 31st tick resumes the
        // game and counts them.
        for (int n = 0; n < kBuiltinCount; ++n) {
            // Due: judged a month ago with a stability of a day, a recall near 0.59. The others
            // an hour ago, near 0.99.
            ReviewEntry& e = EntryFor(t.g.Review, t.g.BuiltinIdiom[size_t(n)]);
            e.Hits = 1;
            e.LastJudged = n < due ? now.addDays(-30) : now.addSecs(-3600);
            e.Stability = 1.0;
            e.Difficulty = 5.0;
        }
        // Starts from the opposite of the expected value, so the check passes only if resuming
        // really sets it: with 51 due it must turn from false to true.
        t.g.Due.Backlog = !backlog;
        t.desktop.answers = {Desktop::Answer::Yes};
        for (int i = 0; i < 31; ++i) t.Anim();
        ASSERT_EQ(t.g.Round, 2) << "resumed";
        EXPECT_EQ(t.g.Due.Backlog, backlog);
    }
}

// A game cleared in round 3, on its way into the end-of-game animation.
struct Cleared : Titled {
    // Plays the title out first, then sets up round 3 with its scores. The messages are emptied so
    // that the title's own message is not counted with those of the ending.
    explicit Cleared(bool newRecord) {
        desktop.WriteResultBitmaps();
        for (int i = 0; i < 31; ++i) Anim();
        Playing(3);
        g.TotalLabel.Visible = true;
        g.RoundScore = 100;
        g.TotalScore = newRecord ? 400 : 200;
        desktop.messages.clear();
        // Only the clock ticks here, past the end of the round. No Anim() has run since the
        // judgement, so the tests can count the ending's ticks from 1.
        for (int i = 0; i < 900; ++i) ClockTick(g, desktop);
    }
};

TEST(TitleScreen, EndOfGameBlinksTheTotalOnANewRecordThenCongratulates) {
    for (bool record : {false, true}) {
        SCOPED_TRACE(record ? "new record" : "no new record");
        Cleared t(record);
        ASSERT_TRUE(t.g.AnimationTimer.Enabled);
        ASSERT_EQ(t.g.NewRecord, record);
        // On a new record, odd ticks hide the total and even ticks show it, so tick 49 leaves it
        // hidden and the 50th has to bring it back. Without a record it never blinks.
        for (int tick = 1; tick < 50; ++tick) {
            t.Anim();
            EXPECT_EQ(t.g.TotalLabel.Visible, record ? tick % 2 == 0 : true) << tick;
            EXPECT_TRUE(t.desktop.messages.empty());
        }
        t.Anim();
        EXPECT_TRUE(t.g.TotalLabel.Visible);
        EXPECT_FALSE(t.g.AnimationTimer.Enabled);
        const QString congratulation = QStringLiteral("おめでとうございます。\rEnterキーを押すと最初からゲームが始まります。");
        // The record line is put in front of the congratulation in the same message; comparing the
        // whole list also rules out a second one.
        EXPECT_EQ(t.desktop.messages,
                  std::vector<QString>{record ? QStringLiteral("新記録達成！！\r") + congratulation : congratulation});
        t.Press(Key::Enter);
        EXPECT_EQ(t.g.Round, 1);
        EXPECT_EQ(t.g.TotalScore, 0);
    }
}

TEST(TitleScreen, EnterDuringTheEndOfGameAnimationStartsRoundOneAtOnce) {
    Cleared t(true);
    for (int i = 0; i < 10; ++i) t.Anim();
    t.desktop.messages.clear();
    t.Press(Key::Enter);
    EXPECT_EQ(t.g.Round, 1);
    EXPECT_FALSE(t.g.AnimationTimer.Enabled);
    EXPECT_FALSE(t.g.GameClearImage.has_value());
    // With the ten before Enter this makes 70 ticks, well past the 50th, so an ending that had
    // survived Enter would have shown its congratulation by now.
    for (int i = 0; i < 60; ++i) t.Anim();
    EXPECT_EQ(t.desktop.messages.size(), 1u) << "only the round message; no congratulation";
}

TEST(TitleScreen, MenuStatesThroughAWholeGame) {
    Titled t;
    Simulation sim(t);
    EXPECT_FALSE(t.g.GameMenu.Enabled);
    ASSERT_TRUE(sim.RunUntil([&] { return !t.g.TitleShowing; }, 5));
    EXPECT_TRUE(t.g.GameMenu.Enabled && t.g.SettingsMenu.Enabled && t.g.HelpMenu.Enabled);
    t.desktop.answers = {Desktop::Answer::Yes};
    ChooseAdvancedLevel(t.g, t.desktop);
    EXPECT_TRUE(t.g.AdvancedItem.Checked && !t.g.BeginnerItem.Checked);
    t.desktop.WriteResultBitmaps();
    bool sawClearing = false;
    // Runs after every simulated event. While Clearing is set but AnimTick is still 0, neither
    // branch applies and the menus are not checked.
    sim.afterEvent = [&] {
        PlayWell(t);
        // From the clear's first tick to its end the menus cannot open.
        if (t.g.Clearing && t.g.AnimTick > 0) {
            // Without this flag the test would pass even if no clear was ever seen with its ticks
            // running.
            sawClearing = true;
            EXPECT_FALSE(t.g.GameMenu.Enabled || t.g.SettingsMenu.Enabled || t.g.HelpMenu.Enabled);
        } else if (!t.g.Clearing) {
            EXPECT_TRUE(t.g.GameMenu.Enabled && t.g.SettingsMenu.Enabled && t.g.HelpMenu.Enabled);
        }
    };
    for (int round = 1; round <= 3; ++round) {
        t.Press(Key::Enter);
        EXPECT_TRUE(t.g.SaveItem.Enabled && t.g.ReviewItem.Enabled);
        // Enter was pressed outside the simulation, so it has to take up the changed timers before
        // it runs on. PlayWell is called once by hand because the hook acts only after an event.
        sim.Sync();
        PlayWell(t);
        // The round clock stopping marks the judgement; the next Enter then starts the following
        // round.
        ASSERT_TRUE(sim.RunUntil([&] { return !t.g.RoundClock.Enabled; }, 1000));
        ASSERT_TRUE(t.g.RoundCleared);
    }
    EXPECT_TRUE(sawClearing);
    EXPECT_FALSE(t.g.SaveItem.Enabled) << "nothing to save once the game is cleared";
    EXPECT_TRUE(t.g.ReviewItem.Enabled) << "復習 stays for looking back";
    EXPECT_TRUE(t.g.AdvancedItem.Checked && !t.g.BeginnerItem.Checked);
    EXPECT_TRUE(t.g.SoundItem.Checked);
    t.Press(Key::Enter);
    EXPECT_TRUE(t.g.SaveItem.Enabled && t.g.ReviewItem.Enabled);
}

}  // namespace
