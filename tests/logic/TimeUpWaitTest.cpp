// The wait for a time-up judgement: the round's time is up, a ball still rests or a row is
// being cleared, and the round is judged only once it has finished. Nothing the player does
// meanwhile (a box, a menu, a save) may change the judgement or keep it from coming.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "SaveFolderFixture.h"
#include "Simulation.h"
#include "TimeUpFixture.h"
#include "play/RoundClock.h"
#include "play/RoundSetUp.h"
#include "store/SavedGame.h"
#include "store/Settings.h"
#include "ui/RoundClockTick.h"
#include "ui/ReviewCommands.h"
#include "ui/SaveCommands.h"

namespace {

// The files of a save, in a new game's folder, resumed there.
std::unique_ptr<Game> ResumedFrom(Game& saved) {
    auto resumed = std::make_unique<Game>([&](FakeDesktop& d) {
        d.WriteResultBitmaps();
        for (const char* name : {"data\\record.dat", "data\\record2.dat", "data\\record3.dat"})
            d.WriteFile(QString::fromLatin1(name), saved.desktop.ReadFile(QString::fromLatin1(name)));
    });
    resumed->g.Logo.Visible = false;
    ResumeGame(resumed->g, resumed->desktop);
    return resumed;
}

TEST(TimeUpWait, AQuestionHoldsTheRoundSoTheSaveIsWhatIsShown) {
    Game t;
    RestingAtTimeUp(t);
    Simulation sim(t);
    int ticksBeneath = 0;
    // As the window's event loop would run the timers beneath the question for five seconds.
    bool questionOpen = true;
    t.desktop.whileBoxOpen = [&] {
        if (!std::exchange(questionOpen, false)) return;
        const long long before = sim.elapsedMs;
        sim.afterEvent = [&] { ++ticksBeneath; };
        while (sim.elapsedMs < before + 5000) sim.Step();
        sim.afterEvent = [] {};
    };
    const QStringList shown = t.Pit();
    t.desktop.answers = {Desktop::Answer::Yes};
    EXPECT_TRUE(AnswerCloseRequest(t.g, t.desktop));
    EXPECT_EQ(ticksBeneath, 0);
    EXPECT_TRUE(Shown(t.desktop, QStringLiteral("保存しました。")));

    auto resumed = ResumedFrom(t);
    EXPECT_EQ(resumed->Pit(), shown);
    EXPECT_EQ(resumed->g.FallingRow, 0) << "the ball still rests, not yet landed";
    EXPECT_EQ(resumed->g.RoundScore, 12);
    EXPECT_FALSE(resumed->g.ReadingLabel[0].Visible) << "a row not yet judged shows no correction";
}

TEST(TimeUpWait, AfterEveryKindOfBoxTheRoundGoesOnToItsJudgement) {
    struct Case {
        const char* name;
        bool fromMenu;  // a command of a menu, which opens and closes around it
        std::function<void(Game&)> box;
    };
    const Case cases[] = {
        {"close, then キャンセル", false,
         [](Game& t) {
             t.desktop.answers = {Desktop::Answer::Cancel};
             EXPECT_FALSE(AnswerCloseRequest(t.g, t.desktop));
         }},
        {"保存", true,
         [](Game& t) {
             t.desktop.answers = {Desktop::Answer::Yes};
             SaveFromMenu(t.g, t.desktop);
             EXPECT_TRUE(Shown(t.desktop, QStringLiteral("保存しました。")));
         }},
        {"保存, then いいえ", true,
         [](Game& t) {
             t.desktop.answers = {Desktop::Answer::No};
             SaveFromMenu(t.g, t.desktop);
         }},
        {"a level change answered いいえ", true,
         [](Game& t) {
             t.desktop.answers = {Desktop::Answer::No};
             ChooseAdvancedLevel(t.g, t.desktop);
         }},
        {"the 復習 window", true, [](Game& t) { OpenReview(t.g, t.desktop); }},
        {"the font dialog cancelled", true,
         [](Game& t) {
             t.desktop.fontChoices = {std::nullopt};
             ChooseTypeface(t.g, t.desktop);
         }},
        {"a write that fails, in a folder that is gone", true,
         [](Game& t) {
             QDir(t.desktop.PathOf(QStringLiteral("data"))).removeRecursively();
             ToggleSound(t.g, t.desktop);
             EXPECT_EQ(t.desktop.errors.size(), 1u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game t;
        RestingAtTimeUp(t, 56);
        if (c.fromMenu) OnTopMenuOpened(t.g);
        if (c.fromMenu) OnTopMenuClosed(t.g);
        c.box(t);
        EXPECT_TRUE(t.g.FallTimer.Enabled && t.g.RoundClock.Enabled) << "both timers run on after the box";
        Simulation sim(t);
        ASSERT_TRUE(sim.RunUntil([&] { return Judged(t.g); }, 10)) << "the round is judged";
        EXPECT_TRUE(t.g.RoundCleared) << "the landing row counted: 60 of 60";
        EXPECT_EQ(t.g.RoundScore, 60);
    }
}

TEST(TimeUpWait, AnOpenMenuHoldsTheRoundStillUntilItCloses) {
    Game t;
    RestingAtTimeUp(t, 56);
    Simulation sim(t);
    OnTopMenuOpened(t.g);
    sim.Sync();
    const QStringList pit = t.Pit();
    for (int i = 0; i < 50; ++i) sim.Step();  // five seconds with the menu open
    EXPECT_EQ(t.Pit(), pit) << "the ball has not landed";
    EXPECT_EQ(t.g.ElapsedSeconds, 600);
    EXPECT_FALSE(Judged(t.g));
    OnTopMenuClosed(t.g);
    sim.Sync();
    ASSERT_TRUE(sim.RunUntil([&] { return Judged(t.g); }, 10));
    EXPECT_TRUE(t.g.RoundCleared);
}

// The player runs along the menu bar: each menu holds the round while it is open and gives the
// timers back as they were once the last closes, however many follow, in either order the window
// may report a switch in; a close with no menu open changes nothing.
TEST(TimeUpWait, MenusOneAfterAnotherHoldTheRoundOnlyWhileOneIsOpen) {
    enum Event { Open, Close };
    struct Case {
        const char* name;
        std::vector<Event> events;
    };
    const Case cases[] = {
        {"three menus, each closed before the next opens", {Open, Close, Open, Close, Open, Close}},
        {"the next opened before the last is reported closed", {Open, Open, Close, Close}},
        {"a close reported twice", {Open, Close, Close, Open, Close}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game t;
        RestingAtTimeUp(t, 56);
        Simulation sim(t);
        int open = 0;
        for (const Event e : c.events) {
            if (e == Open) {
                OnTopMenuOpened(t.g);
                ++open;
            } else {
                OnTopMenuClosed(t.g);
                open = std::max(open - 1, 0);
            }
            sim.Sync();
            if (open == 0) {
                EXPECT_TRUE(t.g.FallTimer.Enabled && t.g.RoundClock.Enabled) << "both run again";
                EXPECT_FALSE(t.g.AnimationTimer.Enabled) << "the one that did not run stays off";
                EXPECT_FALSE(t.g.TimersHeldByMenu) << "nothing left held";
            } else if (e == Open) {
                EXPECT_FALSE(t.g.FallTimer.Enabled || t.g.RoundClock.Enabled || t.g.AnimationTimer.Enabled)
                    << "held while a menu is open";
            }
            EXPECT_FALSE(t.g.Paused) << "the wait cannot be paused";
            if (e == Open) {
                for (int i = 0; i < 5; ++i) sim.Step();  // half a second with the menu open
            }
        }
        EXPECT_FALSE(Judged(t.g)) << "the ball rested while the menus were open";
        ASSERT_TRUE(sim.RunUntil([&] { return Judged(t.g); }, 10));
        EXPECT_TRUE(t.g.RoundCleared);
        EXPECT_EQ(t.g.RoundScore, 60);
    }
}

TEST(TimeUpWait, ALevelChangedFromTheMenuLeavesTheClockStoppedAfterTheMenuCloses) {
    for (const bool closedFirst : {true, false}) {
        SCOPED_TRACE(closedFirst ? "the menu closes before the command" : "the menu closes after it");
        Game t;
        RestingAtTimeUp(t, 56);
        OnTopMenuOpened(t.g);
        if (closedFirst) OnTopMenuClosed(t.g);
        t.desktop.answers = {Desktop::Answer::Yes};
        ChooseAdvancedLevel(t.g, t.desktop);
        if (!closedFirst) OnTopMenuClosed(t.g);
        EXPECT_EQ(t.g.Round, 0);
        EXPECT_FALSE(t.g.RoundClock.Enabled || t.g.FallTimer.Enabled) << "round 0 has no time to count";
    }
}

// The player who opens the menu the moment the last ball lands, and saves: the row is being
// cleared. The resumed game reaches the judgement the game would have reached untouched.
TEST(TimeUpWait, ASaveAsTheLastBallLandsResumesToTheSameJudgement) {
    Game untouched;
    RestingAtTimeUp(untouched, 56);
    Simulation quiet(untouched);
    ASSERT_TRUE(quiet.RunUntil([&] { return Judged(untouched.g); }, 10));
    ASSERT_TRUE(untouched.g.RoundCleared);

    Game t;
    RestingAtTimeUp(t, 56);
    Simulation sim(t);
    ASSERT_TRUE(sim.RunUntil([&] { return t.g.Clearing; }, 5)) << "the ball lands, its row is correct";
    OnTopMenuOpened(t.g);
    OnTopMenuClosed(t.g);
    t.desktop.answers = {Desktop::Answer::Yes};
    SaveFromMenu(t.g, t.desktop);
    EXPECT_TRUE(t.desktop.questions.empty()) << "no save of a row half cleared";
    sim.Sync();
    ASSERT_TRUE(sim.RunUntil([&] { return !t.g.Clearing; }, 5));
    EXPECT_TRUE(Shown(t.desktop, QStringLiteral("保存しました。"))) << "saved once the clear has ended";

    auto resumed = ResumedFrom(t);
    Simulation after(*resumed);
    ASSERT_TRUE(after.RunUntil([&] { return Judged(resumed->g); }, 10));
    EXPECT_EQ(resumed->g.RoundCleared, untouched.g.RoundCleared);
    EXPECT_EQ(resumed->g.GameOverShown, untouched.g.GameOverShown);
    EXPECT_EQ(resumed->g.RoundScore, untouched.g.RoundScore);
    EXPECT_EQ(resumed->Pit(), untouched.Pit());
}

TEST(TimeUpWait, EnterDealsExactlyOneProblem) {
    Game t;
    RestingAtTimeUp(t);
    Simulation sim(t);
    t.desktop.whileBoxOpen = [&] {
        const long long before = sim.elapsedMs;
        while (sim.elapsedMs < before + 5000) sim.Step();
    };
    t.Press(Key::Enter);
    t.desktop.whileBoxOpen = nullptr;
    int dealt = 0;
    for (int s = 0; s < kSlots; ++s) dealt += t.g.SlotProblem[s] >= 0;
    EXPECT_EQ(dealt, 1);
    EXPECT_EQ(t.g.NextDealRow, 0);
    EXPECT_EQ(t.g.BallsLeft, 3) << "one ball of the one problem released";
    EXPECT_EQ(t.g.FallingRow, 9);
    EXPECT_EQ(t.Pit(), QStringList(9, QStringLiteral("....")));
}

}  // namespace
