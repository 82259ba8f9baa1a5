/*
 * Checks when a request to close the window is granted, refused or put off, and when the player is
 * asked to save first. Each test brings a fresh Game to some state by key presses, menu calls or
 * direct writes to its fields, queues replies in `desktop.answers`, and calls AnswerCloseRequest,
 * whose result is true when the window may close. The outcome is then read from the questions
 * recorded and from flags such as Paused, JustSaved and CloseRequested. Replies must be queued
 * before the call that asks for them.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "play/RoundClock.h"
#include "play/RoundSetUp.h"
#include "ui/SaveCommands.h"

namespace {

const QString kSaveQuestion = QStringLiteral("ゲームを保存しますか？\r以前のデータは破棄されます。");

TEST(CloseQuery, ClosesWithoutAskingInTheseStates) {
    struct Case {
        const char* name;
        std::function<void(Game&)> arrange;
    };
    // The last case starts a round with Enter, the state in which the next test does get a
    // question, so JustSaved alone makes the difference.
    const Case cases[] = {
        {"title screen", [](Game& t) { t.g.TitleShowing = true; }},
        {"game cleared", [](Game& t) { t.g.Round = 3; t.g.RoundCleared = true; t.g.Playing = false; }},
        {"title pictures up, no round started", [](Game& t) { t.g.Logo.Visible = true; }},
        {"just saved", [](Game& t) { t.Press(Key::Enter); t.g.JustSaved = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game t;
        c.arrange(t);
        EXPECT_TRUE(AnswerCloseRequest(t.g, t.desktop));
        EXPECT_TRUE(t.desktop.questions.empty());
    }
}

TEST(CloseQuery, AsksWhetherToSaveAndPausesMeanwhile) {
    struct Case {
        const char* name;
        Desktop::Answer answer;
        bool closes, saved;
    };
    for (const Case& c : {Case{"yes", Desktop::Answer::Yes, true, true}, Case{"no", Desktop::Answer::No, true, false},
                          Case{"cancel", Desktop::Answer::Cancel, false, false}}) {
        SCOPED_TRACE(c.name);
        Game t;
        // Made for all three answers, so that a missing file after No or Cancel comes from the
        // answer and not from a missing folder.
        t.desktop.MakeDataFolder();
        t.Press(Key::Enter);
        t.desktop.answers = {c.answer};
        EXPECT_EQ(AnswerCloseRequest(t.g, t.desktop), c.closes);
        EXPECT_EQ(t.desktop.questions, std::vector<QString>{kSaveQuestion});
        EXPECT_EQ(t.desktop.Exists(QStringLiteral("data\\record.dat")), c.saved);
        // Closing leaves the game paused; Cancel resumes it.
        EXPECT_EQ(t.g.Paused, c.closes);
    }
}

TEST(CloseQuery, CancelResumesEvenAGamePausedBeforeTheCloseRequest) {
    Game t;
    t.Press(Key::Enter);
    t.Press(Key::Space);
    ASSERT_TRUE(t.g.Paused);
    t.desktop.answers = {Desktop::Answer::Cancel};
    EXPECT_FALSE(AnswerCloseRequest(t.g, t.desktop));
    EXPECT_FALSE(t.g.Paused);
    EXPECT_TRUE(t.g.FallTimer.Enabled && t.g.RoundClock.Enabled);
}

TEST(CloseQuery, CancelAfterALevelChangeStartsNoRound) {
    Game t;
    t.Press(Key::Enter);
    OnTopMenuOpened(t.g);
    // Yes goes to the level change and Cancel to the close request. The level change leaves Round
    // at 0, so here Cancel has no round to resume.
    t.desktop.answers = {Desktop::Answer::Yes, Desktop::Answer::Cancel};
    ChooseAdvancedLevel(t.g, t.desktop);
    ASSERT_EQ(t.g.Round, 0);
    EXPECT_FALSE(AnswerCloseRequest(t.g, t.desktop));
    EXPECT_FALSE(t.g.FallTimer.Enabled || t.g.RoundClock.Enabled);
    EXPECT_TRUE(t.g.Paused) << "the pit stays without characters until Enter";
    t.Press(Key::Enter);
    EXPECT_EQ(t.g.Round, 1);
    EXPECT_FALSE(t.g.Paused);
}

TEST(CloseQuery, AskedOnceWhenAClearEndsAndNotAgainAfterCancel) {
    Game t;
    t.Playing();
    t.PutProblem(0, QStringLiteral("一期一会"), 0);
    for (int k = 0; k < 3; ++k) t.LayBall(0, k, 0, k);
    // The fourth ball is still in flight; the tick lands it, which completes the row and starts
    // the clear.
    t.Fly(0, 3, 0, 3);
    t.Tick();
    ASSERT_TRUE(t.g.AnimationTimer.Enabled);
    // False here means put off, not refused: nothing is asked, and the end of the clear raises
    // CloseRequested.
    EXPECT_FALSE(AnswerCloseRequest(t.g, t.desktop));
    EXPECT_TRUE(t.desktop.questions.empty());
    t.AnimUntilCleared();
    ASSERT_TRUE(t.g.CloseRequested) << "the window repeats the close request now";
    // The test plays the window's part, taking the flag down before it repeats the request. Left
    // up, it would also spoil the last check.
    t.g.CloseRequested = false;
    t.desktop.answers = {Desktop::Answer::Cancel};
    EXPECT_FALSE(AnswerCloseRequest(t.g, t.desktop));
    EXPECT_EQ(t.desktop.questions.size(), 1u);
    // A later clear does not ask again.
    t.Tick();
    t.PutProblem(1, QStringLiteral("以心伝心"), 0);
    for (int k = 0; k < 3; ++k) t.LayBall(1, k, 0, k);
    t.Fly(1, 3, 0, 3);
    t.Tick();
    t.AnimUntilCleared();
    EXPECT_FALSE(t.g.CloseRequested);
}

TEST(CloseQuery, JustSavedUntilAPauseEnds) {
    Game t;
    t.desktop.MakeDataFolder();
    t.Press(Key::Enter);
    OnTopMenuOpened(t.g);
    t.desktop.answers = {Desktop::Answer::Yes};
    SaveFromMenu(t.g, t.desktop);
    EXPECT_TRUE(t.g.JustSaved);
    EXPECT_TRUE(t.g.Paused) << "the save leaves the game paused";
    ASSERT_FALSE(t.desktop.messages.empty());
    EXPECT_EQ(t.desktop.messages.back(), QStringLiteral("保存しました。"));
    EXPECT_TRUE(AnswerCloseRequest(t.g, t.desktop));
    t.Press(Key::Space);  // resumed
    EXPECT_FALSE(t.g.JustSaved);
    // With JustSaved still set the request would return true unasked, so the false below shows
    // that the question came back.
    t.desktop.answers = {Desktop::Answer::Cancel};
    EXPECT_FALSE(AnswerCloseRequest(t.g, t.desktop));
}

TEST(CloseQuery, SavedAfterAGameOverThenANewRoundWithoutPausing) {
    Game t;
    t.desktop.MakeDataFolder();
    t.g.GameOverShown = true;
    t.g.Round = 1;
    // Only a save that was carried out may set JustSaved; declining it either way must not.
    for (auto answer : {Desktop::Answer::No, Desktop::Answer::Cancel}) {
        t.desktop.answers = {answer};
        SaveFromMenu(t.g, t.desktop);
        EXPECT_FALSE(t.g.JustSaved);
    }
    t.desktop.answers = {Desktop::Answer::Yes};
    SaveFromMenu(t.g, t.desktop);
    t.Press(Key::Enter);  // Enter does not clear it
    EXPECT_TRUE(AnswerCloseRequest(t.g, t.desktop));
}

TEST(CloseQuery, ExitAsksTheWindowToClose) {
    Game t;
    ExitFromMenu(t.g);
    EXPECT_TRUE(t.g.CloseRequested);
}

}  // namespace
