// The wait for a time-up judgement in the real window: its menus, its boxes and its About
// window, with the timers running for real (quickened a hundredfold).
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "AnsweringBoxes.h"
#include "TimeUpFixture.h"
#include "WindowTestFolder.h"
#include "store/SavedGame.h"
#include "ui/qt/AboutWindow.h"
#include "ui/qt/MainWindow.h"

namespace {

// Turns the event loop in passes of up to 5 ms until the condition holds or the time is up. The
// condition is asked once more at the end, so a change made in the last pass still counts.
bool Eventually(const std::function<bool()>& done, int ms = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

void Quicken(GameState& g) {
    g.SoundOn = false;
    g.FallTimer.Interval = 20;
    g.AnimationTimer.Interval = 1;
    g.RoundClock.Interval = 10;
}

// The window takes over a game built on the scripted desktop, its files in that game's folder.
void TakeOver(MainWindow& window, const Game& built) {
    window.Run([&](GameState& g, Desktop&) {
        // The whole state is replaced, intervals included, so the quickening has to come after it.
        g = built.g;
        Quicken(g);
    });
}

// The index must be that of an existing menu: value() gives a null action outside the list, and
// menu() is called on it unchecked.
QMenu* Menu(MainWindow& window, int index) { return window.menuBar()->actions().value(index)->menu(); }
QAction* Item(MainWindow& window, int menu, const QString& caption) {
    // Captions must match exactly, with the mnemonic such as (&S). Without a match the result is
    // null, which the tests assert against before triggering.
    for (QAction* action : Menu(window, menu)->actions())
        if (action->text() == caption) return action;
    return nullptr;
}

struct Judgement {
    bool Cleared = false, Over = false;
    int Score = 0;
    bool operator==(const Judgement&) const = default;
};
Judgement Of(const GameState& g) { return {g.RoundCleared, g.GameOverShown, g.RoundScore}; }

// The same position is played twice: once undisturbed for reference, once saved in mid-clear and
// resumed in a second window. Both must end in equal judgements.
TEST(TimeUpWindow, ASaveFromTheMenuAsTheLastBallLandsResumesToTheJudgementOfTheGameUntouched) {
    AnsweringBoxes answering;
    Judgement untouched;
    {
        Game built;
        RestingAtTimeUp(built, 56);
        MainWindow window(TestGameFolder());
        TakeOver(window, built);
        ASSERT_TRUE(Eventually([&] { return Judged(window.State()); }));
        untouched = Of(window.State());
    }
    // Pins the reference down, since two runs that both failed to clear could otherwise compare
    // equal.
    ASSERT_TRUE(untouched.Cleared);
    ASSERT_EQ(untouched.Score, 60);

    Game built;
    RestingAtTimeUp(built, 56);
    {
        MainWindow window(TestGameFolder());
        TakeOver(window, built);
        ASSERT_TRUE(Eventually([&] { return window.State().Clearing; })) << "the last ball lands on a correct row";
        // The player opens the Game menu that moment and chooses 保存.
        emit Menu(window, 0)->aboutToShow();
        QAction* save = Item(window, 0, QStringLiteral("保存(&S)"));
        ASSERT_NE(save, nullptr);
        // The menu is closed before its command fires, as when a player clicks an item.
        emit Menu(window, 0)->aboutToHide();
        save->trigger();
        // The save does not finish within trigger(): the loop must turn until the clear is over
        // and the box reports it.
        ASSERT_TRUE(Eventually([&] { return answering.texts.contains(QStringLiteral("保存しました。")); }));
        EXPECT_FALSE(window.State().Clearing) << "saved once the clear had ended";
    }
    // The first window is gone and the built game has quit before its folder is opened again, so
    // the next window should find no other copy running.
    built.Quit();
    MainWindow resumed(built.desktop.Folder());
    ASSERT_FALSE(resumed.State().AnotherCopyRunning);
    resumed.Run([](GameState& g, Desktop& d) {
        g.Logo.Visible = false;
        ResumeGame(g, d);
        // Comes after ResumeGame so that these intervals stand, whatever the resumed state brought
        // with it.
        Quicken(g);
    });
    ASSERT_TRUE(Eventually([&] { return Judged(resumed.State()); }));
    EXPECT_EQ(Of(resumed.State()), untouched) << "cleared " << resumed.State().RoundCleared << ", score "
                                               << resumed.State().RoundScore;
}

TEST(TimeUpWindow, AfterTheAboutWindowTheRoundGoesOnToItsJudgement) {
    AnsweringBoxes answering;
    Game built;
    RestingAtTimeUp(built, 56);
    MainWindow window(TestGameFolder());
    AboutWindow about(window);
    window.SetAboutWindow(&about);
    TakeOver(window, built);
    QAction* version = Item(window, 2, QStringLiteral("バージョン情報(&V)"));
    ASSERT_NE(version, nullptr);
    // Set before the command, because trigger() does not return while the About window is open.
    // The 200 ms would be enough for 20 ticks of the 10 ms round clock, were it running.
    QTimer::singleShot(200, &about, [&] { about.reject(); });
    emit Menu(window, 2)->aboutToShow();
    emit Menu(window, 2)->aboutToHide();
    version->trigger();
    EXPECT_FALSE(Judged(window.State())) << "nothing moved while the About window was open";
    ASSERT_TRUE(Eventually([&] { return Judged(window.State()); })) << "the round is judged after it";
    EXPECT_TRUE(window.State().RoundCleared);
}

}  // namespace
