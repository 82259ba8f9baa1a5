/*
 * Runs the title before play and the closing message after a cleared game, both on ticks of
 * AnimationTimer. OnWindowShown places the four balls and starts the timer; TitleTick moves the
 * gap until its count runs out, then EndTitle resumes the saved game or tells the player how to
 * start. EndOfGameTick keeps a count of its own in AnimTick. Both endings stop the timer before
 * they open a box.
 */
#include "TitleScreen.h"

#include <utility>

#include "../core/Desktop.h"
#include "../core/GameState.h"
#include "../core/HeldBoxes.h"
#include "../play/DueDeal.h"
#include "../store/SaveBlockLayout.h"
#include "../store/SavedGame.h"
#include "../store/UnreadableFiles.h"
#include "LeftOutProblemsNotice.h"

namespace {

constexpr int kTitleTicks = 30;
constexpr int kEndOfGameTicks = 50;

const QString kNewGameMessage = QStringLiteral(
    "初級でゲームを始める場合はEnterキーを押してください。\r上級でゲームを始める場合は\r"
    "メニューの「ゲーム(G)」-「上級(H)」をクリックしてください。");

std::array<PictureView*, 4> TitleBalls(GameState& g) { return {&g.TitleBall1, &g.TitleBall2, &g.TitleBall3, &g.TitleBall4}; }

void EndTitle(GameState& g, Desktop& desktop) {
    // The count is already past kTitleTicks, so one more TitleTick would end the title a second
    // time.
    g.AnimationTimer.Enabled = false;
    for (PictureView* ball : TitleBalls(g)) ball->Visible = true;
    // First: the question or the start message after it is what the player acts on next.
    TellLeftOutProblems(g, desktop);
    // The list is emptied before the first box opens, so no notice is told twice.
    for (const QString& notice : std::exchange(g.StartUpNotices, {})) ShowMessageBox(g, desktop, notice);
    // A Round of 0 or an unreadable save skips the question; the player then gets the start
    // message, as after a No.
    if (ReadInt32(g.SaveBlock, RecordDat::Round) > 0 && !SavedGameUnreadable(g) &&
        AskYesNo(g, desktop, QStringLiteral("前回の続きからゲームを始めますか？"), Desktop::Answer::Yes) == Desktop::Answer::Yes) {
        g.TitleShowing = false;
        for (PictureView* ball : TitleBalls(g)) ball->Visible = false;
        g.Logo.Visible = false;
        g.MessageLabel.Visible = false;
        ResumeGame(g, desktop);
        // Not saved: a resumed game counts its backlog afresh.
        CountBacklog(g);
    } else {
        ShowMessageBox(g, desktop, kNewGameMessage);
    }
    g.TitleShowing = false;
    g.GameMenu.Enabled = g.HelpMenu.Enabled = g.SettingsMenu.Enabled = true;
}

}  // namespace

void OnWindowShown(GameState& g, Desktop& desktop) {
    g.TitleShowing = true;
    const int q = desktop.MainWindowOuterWidth() / 5;
    const int tops[] = {200, 100, 100, 200};
    int i = 0;
    for (PictureView* ball : TitleBalls(g)) {
        // With an outer width of 800, q is 160 and the balls stand at 110, 270, 430 and 590.
        ball->Left = (i + 1) * q - 50;
        ball->Top = tops[i++];
    }
    g.Logo.Visible = true;
    g.MessageLabel.Caption = QStringLiteral("四字熟語クイズ風落ち物ゲーム");
    g.MessageLabel.Top = g.TitleBall1.Top + 150;
    g.MessageLabel.Visible = true;
    g.AnimationTimer.Enabled = true;
}

void TitleTick(GameState& g, Desktop& desktop) {
    const int n = ++g.ElapsedSeconds;
    // Counted from 0, ticks 1 to 30 move the gap and tick 31 ends the title.
    if (n > kTitleTicks) {
        EndTitle(g, desktop);
        return;
    }
    // The gap walks from the second ball to the right and starts again at the first.
    const int hidden = n % 4;
    auto balls = TitleBalls(g);
    for (int b = 0; b < 4; ++b) balls[b]->Visible = b != hidden;
}

void EndOfGameTick(GameState& g, Desktop& desktop) {
    QString prefix;
    if (g.NewRecord) {
        prefix = QStringLiteral("新記録達成！！\r");
        g.TotalLabel.Visible = !g.TotalLabel.Visible;
    }
    if (++g.AnimTick < kEndOfGameTicks) return;
    // The blinking may have left the total hidden.
    g.TotalLabel.Visible = true;
    g.AnimationTimer.Enabled = false;
    ShowMessageBox(g, desktop, prefix + QStringLiteral("おめでとうございます。\rEnterキーを押すと最初からゲームが始まります。"));
}
