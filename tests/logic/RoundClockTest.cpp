/*
 * Drives the round clock one simulated second at a time and checks what happens when the time is
 * up. No real time passes: ClockTick works on the game state g and a fake desktop, which collects
 * sounds, messages, questions and written files for the checks. Round 1 runs 600 seconds and asks
 * for 60 points, rounds 2 and 3 run 900 seconds and ask for 100. The tests start a round,
 * overwrite scores or ball positions, let the time run out, and then look at the judgement, the
 * record files or a level change that cuts in. The last test plays whole games through the
 * simulation instead.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "Simulation.h"
#include "play/RoundClock.h"
#include "play/RoundSetUp.h"
#include "TestFiles.h"
#include "store/SaveBlockLayout.h"
#include "ui/RoundClockTick.h"

namespace {

// A game whose data folder has the result pictures.
struct Clocked : Game {
    // The bitmaps are written in the callback handed to Game, so they lie in the data folder for
    // the judgements that show a result picture.
    Clocked() : Game([](FakeDesktop& d) { d.WriteResultBitmaps(); }) {}
    void Second() { ClockTick(g, desktop); }
    // Each second is a full ClockTick, so a judgement that falls due partway happens there and the
    // remaining ticks run on the state it leaves.
    void Seconds(int n) {
        for (int i = 0; i < n; ++i) Second();
    }
};

// The caption shows the time left as minutes, a double quote, two-digit seconds and a trailing
// space. In round 1, 591 seconds leave 600 - 591 = 9, shown as 0"09; 540 leave 60, shown as 1"00.
// Round 2 starts from 900, so one second gives 14"59.
TEST(RoundClock, CaptionCountsDownAndStopsAtZero) {
    struct Case {
        int round, seconds;
        QString caption;
    };
    const Case cases[] = {{1, 1, "9\"59 "}, {1, 591, "0\"09 "}, {1, 540, "1\"00 "}, {2, 1, "14\"59 "}, {1, 600, "0\"00 "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "round " << c.round << " after " << c.seconds << " s");
        Clocked t;
        t.Playing(c.round);
        // 100 points meet the target of either round used here, so the case that reaches time-up
        // ends as a cleared round.
        t.g.RoundScore = 100;
        t.Seconds(c.seconds);
        EXPECT_EQ(t.g.ClockLabel.Caption, c.caption);
    }
    Clocked t;
    t.Playing(1);
    t.g.FallingRow = 0;  // a ball resting on the floor keeps the round waiting
    // Five seconds more than the round has: the clock goes on ticking during the wait, and the
    // caption must stay at zero instead of going negative.
    t.Seconds(605);
    EXPECT_EQ(t.g.ClockLabel.Caption, QStringLiteral("0\"00 "));
}

// Time-up has two stages. At 600 seconds Playing goes false at once, but while the falling ball
// rests on something or a clear runs, the clock stays enabled and no verdict is given. Each later
// tick looks again, and the first one that finds nothing pending judges the round.
TEST(RoundClock, TimeUpWaitsForARestingBallOrAClear) {
    struct Case {
        const char* name;
        std::function<void(Clocked&)> arrange;
    };
    // Fly takes slot, character, row and column, as LayBall does. The second case lays a ball at
    // row 0 of column 1 and holds the falling one right above it at row 1. The third leaves the
    // ball in the air at row 3, so the running animation timer alone causes the wait.
    const Case cases[] = {
        {"ball on the floor", [](Clocked& t) { t.Fly(0, 0, 0, 1); }},
        {"ball on another ball", [](Clocked& t) { t.LayBall(0, 1, 0, 1); t.Fly(0, 0, 1, 1); }},
        {"a clear running", [](Clocked& t) { t.g.AnimationTimer.Enabled = true; t.g.FallingRow = 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clocked t;
        t.Playing(1);
        t.PutProblem(0, QStringLiteral("一期一会"), 0);
        c.arrange(t);
        // Exactly the target of round 1, so the delayed judgement must come out as cleared.
        t.g.RoundScore = 60;
        t.Seconds(600);
        EXPECT_FALSE(t.g.Playing) << "waiting";
        EXPECT_TRUE(t.g.RoundClock.Enabled);
        EXPECT_FALSE(t.g.RoundCleared);
        // Steering and pausing are over.
        const int col = t.g.FallingCol;
        t.Press(Key::Left);
        t.Press(Key::Space);
        EXPECT_EQ(t.g.FallingCol, col);
        EXPECT_FALSE(t.g.Paused);
        // Once nothing rests and no clear runs, the next second judges.
        t.g.FallingRow = 9;
        t.g.FallingCol = 2;
        t.g.AnimationTimer.Enabled = false;
        t.Second();
        EXPECT_TRUE(t.g.RoundCleared);
        EXPECT_FALSE(t.g.RoundClock.Enabled || t.g.FallTimer.Enabled);
    }
}

// Each round is judged once, by score against target: 59 of 60 loses, 60 of 60 wins, and in round
// 2, 99 loses where 140 wins. The score is in place from the start, so the winning cases also show
// that reaching the target does not end a round early.
TEST(RoundClock, TheRoundIsJudgedWhenItsTimeIsUp) {
    struct Case {
        const char* name;
        int round, seconds, score;
        QString sound, message;
        bool cleared, gameOver;
    };
    const QString lost = QStringLiteral("お疲れ様でした。\rEnterキーを押すとゲームを再開します。");
    const QString won = QStringLiteral("おめでとうございます。\rEnterキーを押してください。");
    const Case cases[] = {
        {"under target", 1, 600, 56, "Ending.wav", lost, false, true},
        {"one ball short", 1, 600, 59, "Ending.wav", lost, false, true},
        {"target reached long before", 1, 600, 60, "StageClear.wav", won, true, false},
        {"round 2 cleared", 2, 900, 140, "StageClear.wav", won, true, false},
        {"round 2 lost", 2, 900, 99, "Ending.wav", lost, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clocked t;
        t.Playing(c.round);
        t.g.RoundScore = c.score;
        // Stops one second short, 599 or 899, to pin the judgement to the very last tick: until
        // then the round plays on and no sound is heard.
        t.Seconds(c.seconds - 1);
        EXPECT_TRUE(t.g.Playing) << "a round runs until its time is up";
        EXPECT_TRUE(t.desktop.sounds.empty());
        t.Second();
        EXPECT_FALSE(t.g.Playing);
        EXPECT_FALSE(t.g.RoundClock.Enabled || t.g.FallTimer.Enabled);
        EXPECT_EQ(t.Sounds(), QStringList{c.sound});
        // Comparing the whole list, not just its last entry, also catches a message shown twice.
        EXPECT_EQ(t.desktop.messages, std::vector<QString>{c.message});
        EXPECT_EQ(t.g.RoundCleared, c.cleared);
        EXPECT_EQ(t.g.GameOverShown, c.gameOver);
        EXPECT_EQ(t.g.GameOverImage.has_value(), c.gameOver);
        EXPECT_EQ(t.g.StageClearImage.has_value(), c.cleared);
    }
}

// A lost round takes its points back. The total of 120 is the 64 from before the round plus its
// 56, which is under the target of 100; Enter replays round 2 with the total at 64 again.
TEST(RoundClock, GameOverInRoundTwoIsReplayedFromItsStartingTotal) {
    Clocked t;
    t.Playing(2);
    t.g.TotalAtRoundStart = 64;
    t.g.TotalScore = 120;
    t.g.RoundScore = 56;
    t.Seconds(900);
    ASSERT_TRUE(t.g.GameOverShown);
    t.Press(Key::Enter);
    EXPECT_EQ(t.g.Round, 2);
    EXPECT_EQ(t.g.TotalScore, 64);
    EXPECT_FALSE(t.g.GameOverImage.has_value());
    EXPECT_FALSE(t.g.GameOverShown);
    EXPECT_TRUE(t.g.Playing);
}

// Clearing round 3 ends the game and compares the total with the best of the level played. Only a
// higher total is a new record: 300 against 300 is not, 301 is. The beginner best lies at offset
// 692 of record.dat and the advanced best at offset 4 of record3.dat, and both files are written
// whether or not there is a record.
TEST(RoundClock, GameClearUpdatesTheBestScoreAndWritesBothRecordFiles) {
    struct Case {
        const char* name;
        int level, total, best;
        bool newRecord;
        int beginnerBestInFile, advancedBestInFile;
    };
    const Case cases[] = {
        {"equal to the best", 0, 300, 300, false, 300, 555},
        {"below the best", 0, 280, 300, false, 300, 555},
        {"above the best", 0, 301, 300, true, 301, 555},
        {"advanced level above", 1, 420, 260, true, 444, 420},
        {"advanced level below", 1, 250, 260, false, 444, 260},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clocked t;
        // The other level's best stands in its field of the images, as read at start-up.
        PutInt32(t.g.SaveBlock, 692, 444);
        // 444 and 555 act as markers. The field of the level not played must reach its file
        // unchanged, while the played level's marker is replaced by HighScore: a beginner game
        // with a best of 300 writes 300 over the 444 even without a new record.
        PutInt32(t.g.SaveBlock3, 4, 555);
        t.Playing(3, c.level);
        t.g.HighScore[c.level] = c.best;
        t.g.TotalScore = c.total;
        // Enough to clear round 3. The judgement does not add it to TotalScore again: a total of
        // 301 is recorded as 301.
        t.g.RoundScore = 100;
        t.Seconds(900);
        EXPECT_TRUE(t.g.RoundCleared);
        EXPECT_EQ(t.Sounds(), QStringList{"GameClear.wav"});
        EXPECT_TRUE(t.g.GameClearImage.has_value());
        EXPECT_FALSE(t.g.SaveItem.Enabled);
        EXPECT_EQ(t.g.NewRecord, c.newRecord);
        EXPECT_EQ(t.g.HighScore[c.level], c.level == 0 ? c.beginnerBestInFile : c.advancedBestInFile);
        EXPECT_TRUE(t.g.AnimationTimer.Enabled) << "the end-of-game animation";
        EXPECT_EQ(t.g.AnimTick, 0);
        EXPECT_TRUE(t.desktop.messages.empty()) << "no message before the animation ends";
        const QByteArray record = t.desktop.ReadFile(QStringLiteral("data\\record.dat"));
        const QByteArray record3 = t.desktop.ReadFile(QStringLiteral("data\\record3.dat"));
        ASSERT_EQ(record.size(), 732);
        ASSERT_EQ(record3.size(), 12);
        EXPECT_EQ(Int32At(record, 692), c.beginnerBestInFile);
        EXPECT_EQ(Int32At(record3, 4), c.advancedBestInFile);
    }
}

// The saved game's round is at offset 684 of record.dat and its level at offset 0 of record3.dat.
// Clearing the game sets the round from 2 to 0 only if the level cleared is the saved one; a saved
// game of the other level keeps its 2. The saved level itself does not change in either case.
TEST(RoundClock, ClearingTheGameAtTheSavedLevelEndsTheSavedGame) {
    struct Case {
        int savedLevel, clearedLevel;
        int roundInFile;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 2}, Case{1, 1, 0}, Case{0, 1, 2}}) {
        SCOPED_TRACE(testing::Message() << "saved at " << c.savedLevel << ", cleared at " << c.clearedLevel);
        Clocked t;
        PutInt32(t.g.SaveBlock, 684, 2);
        PutInt32(t.g.SaveBlock3, 0, c.savedLevel);
        t.Playing(3, c.clearedLevel);
        t.g.RoundScore = 100;
        t.Seconds(900);
        ASSERT_TRUE(t.g.RoundCleared);
        EXPECT_EQ(Int32At(t.g.SaveBlock, 684), c.roundInFile);
        EXPECT_EQ(Int32At(t.desktop.ReadFile(QStringLiteral("data\\record.dat")), 684), c.roundInFile);
        EXPECT_EQ(Int32At(t.desktop.ReadFile(QStringLiteral("data\\record3.dat")), 0), c.savedLevel);
    }
}

// A level change asks first, and No leaves level and menu marks as they were. Yes puts the game
// back to round 0 with both timers off, and Enter then starts round 1 at the new level. That must
// hold even if time-up is still waiting for its judgement, or the clock would go on to judge a
// round that no longer exists.
TEST(RoundClock, LevelChange) {
    struct Case {
        const char* name;
        std::function<void(Clocked&)> arrange;
        Desktop::Answer answer;
        bool changed;
    };
    const Case cases[] = {
        {"while paused", [](Clocked& t) { t.Press(Key::Enter); OnTopMenuOpened(t.g); }, Desktop::Answer::Yes, true},
        {"answered no", [](Clocked& t) { t.Press(Key::Enter); OnTopMenuOpened(t.g); }, Desktop::Answer::No, false},
        {"in the wait for a time-up judgement",
         [](Clocked& t) {
             t.Press(Key::Enter);
             // A ball on the floor at time-up keeps the judgement pending, which leaves RoundClock
             // enabled although the round no longer plays.
             t.g.FallingRow = 0;
             t.Seconds(600);
             ASSERT_TRUE(t.g.RoundClock.Enabled);
             OnTopMenuOpened(t.g);  // cannot pause: the round is no longer playing
         },
         Desktop::Answer::Yes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clocked t;
        c.arrange(t);
        // One answer for one question; the check below that exactly one was asked shows that the
        // answer went to this one.
        t.desktop.answers = {c.answer};
        ChooseAdvancedLevel(t.g, t.desktop);
        ASSERT_EQ(t.desktop.questions.size(), 1u);
        EXPECT_EQ(t.desktop.questions[0],
                  QStringLiteral("第１ラウンドからのスタートになりますが\r言葉の意味を表示しない上級レベルで遊びますか？"));
        EXPECT_EQ(t.g.Level, c.changed ? 1 : 0);
        EXPECT_EQ(t.g.AdvancedItem.Checked, c.changed);
        EXPECT_EQ(t.g.BeginnerItem.Checked, !c.changed);
        if (!c.changed) continue;
        EXPECT_EQ(t.g.Round, 0);
        EXPECT_FALSE(t.g.Playing);
        EXPECT_FALSE(t.g.RoundClock.Enabled || t.g.FallTimer.Enabled) << "nothing keeps timing a round 0";
        ASSERT_FALSE(t.desktop.messages.empty());
        EXPECT_EQ(t.desktop.messages.back(), QStringLiteral("Enterキーを押してください。"));
        t.Seconds(3);  // a stray tick judges nothing
        EXPECT_FALSE(t.g.GameOverShown || t.g.RoundCleared);
        t.Press(Key::Enter);
        EXPECT_EQ(t.g.Round, 1);
        EXPECT_EQ(t.g.LevelLabel.Caption, QStringLiteral("上級"));
    }
    Clocked t;
    ChooseBeginnerLevel(t.g, t.desktop);  // already checked: nothing is asked
    EXPECT_TRUE(t.desktop.questions.empty());
    EXPECT_EQ(t.g.Level, 0);
}

// A clear picture goes at the level change, a game-over picture only at the next Enter. That Enter
// leads to round 1 even after a loss in round 2, so the level change takes precedence over the
// usual replay.
TEST(RoundClock, ALevelChangeReleasesTheClearPictureOfTheRoundThatEnded) {
    struct Case {
        const char* name;
        int round, score;
        bool gameOver, stageClear, gameClear;  // pictures on screen after the level change
    };
    const Case cases[] = {
        {"round 1 cleared", 1, 60, false, false, false},
        {"round 2 cleared", 2, 100, false, false, false},
        {"round 3 cleared", 3, 100, false, false, false},
        {"game over: its picture stays until Enter", 2, 10, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clocked t;
        t.Playing(c.round);
        t.g.RoundScore = c.score;
        // Full length of the round, so it is judged on the last tick: 600 seconds for round 1, 900
        // for the others.
        t.Seconds(c.round == 1 ? 600 : 900);
        ASSERT_TRUE(t.g.GameOverImage || t.g.StageClearImage || t.g.GameClearImage);
        t.desktop.answers = {Desktop::Answer::Yes};
        ChooseAdvancedLevel(t.g, t.desktop);
        ASSERT_EQ(t.g.Level, 1);
        EXPECT_EQ(t.g.GameOverImage.has_value(), c.gameOver);
        EXPECT_EQ(t.g.StageClearImage.has_value(), c.stageClear);
        EXPECT_EQ(t.g.GameClearImage.has_value(), c.gameClear);
        // Enter starts round 1 of the new level and lets go of what is left.
        t.Press(Key::Enter);
        EXPECT_EQ(t.g.Round, 1);
        EXPECT_FALSE(t.g.GameOverImage || t.g.StageClearImage || t.g.GameClearImage);
    }
}

// The animation after a cleared game ends in a closing message. A level change does not stop its
// timer, so the ticks that still arrive must neither show that message nor disturb the new start.
TEST(RoundClock, LevelChangeDuringTheEndOfGameAnimation) {
    Clocked t;
    t.Playing(3, 0);
    t.g.RoundScore = 100;
    t.Seconds(900);
    ASSERT_TRUE(t.g.GameClearImage.has_value());
    t.desktop.answers = {Desktop::Answer::Yes};
    ChooseAdvancedLevel(t.g, t.desktop);
    EXPECT_FALSE(t.g.GameClearImage.has_value());
    EXPECT_TRUE(t.g.AnimationTimer.Enabled) << "ticks on without effect";
    for (int i = 0; i < 60; ++i) t.Anim();
    // The one message is the prompt from the level change; an exact match would expose any other
    // that the 60 ticks produced.
    EXPECT_EQ(t.desktop.messages, std::vector<QString>{QStringLiteral("Enterキーを押してください。")})
        << "no closing message";
    t.Press(Key::Enter);
    EXPECT_EQ(t.g.Round, 1);
    EXPECT_EQ(t.g.Level, 1);
}

// Plays three rounds per level with real falls, clears and clock ticks instead of preset scores.
// Seeds 7 and 8 make the dealt balls repeatable, so a failure can be reproduced.
TEST(RoundClock, WholeGamesAtBothLevels) {
    for (int level : {0, 1}) {
        SCOPED_TRACE(level);
        Clocked t;
        t.g.Random.Seed(7 + level);
        if (level == 1) {
            t.desktop.answers = {Desktop::Answer::Yes};
            ChooseAdvancedLevel(t.g, t.desktop);
        }
        Simulation sim(t);
        sim.afterEvent = [&] { PlayWell(t); };
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE(round);
            t.Press(Key::Enter);
            sim.Sync();
            PlayWell(t);
            ASSERT_EQ(t.g.Round, round);
            // A disabled RoundClock marks the end of a round however it came about, so the next
            // check must tell a cleared round from a full pit. The limit of 1000 keeps a round
            // that never ends from hanging the test.
            ASSERT_TRUE(sim.RunUntil([&] { return !t.g.RoundClock.Enabled; }, 1000));
            ASSERT_TRUE(t.g.RoundCleared) << "score " << t.g.RoundScore << ", pit full: " << t.g.GameOverShown;
        }
        // The least that three cleared rounds can give: 60 + 100 + 100.
        EXPECT_GE(t.g.TotalScore, 260);
        EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\record.dat")).size(), 732);
    }
}

}  // namespace
