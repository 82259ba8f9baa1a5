#include "RoundClock.h"

#include "../core/ClockCaption.h"
#include "../core/Desktop.h"
#include "../core/GameState.h"
#include "../core/HeldBoxes.h"
#include "../core/MediaEffects.h"
#include "../core/PitCells.h"
#include "../core/RoundTables.h"
#include "RoundEnd.h"

namespace {

// Something of the round is still to finish: a ball resting before its landing, or a clear.
bool RoundStillFinishing(const GameState& g) {
    if (g.FallingRow == 0) return true;
    if (g.FallingRow > 0 && !IsFree(g, g.FallingRow - 1, g.FallingCol)) return true;
    return g.AnimationTimer.Enabled;
}

ClockOutcome ClearGame(GameState& g, Desktop& desktop) {
    PlaySoundEffect(g, desktop, QStringLiteral("data\\GameClear.wav"));
    const ResultPicture picture = ShowResultPicture(g, desktop, QStringLiteral("data\\GameClear.bmp"));
    g.GameClearImage = picture.View;
    if (!picture.Loaded) return ClockOutcome::Running;
    // 復習 stays: a learner looks back exactly when the game ends.
    g.SaveItem.Enabled = false;
    if (g.TotalScore > HighScoreOfLevel(g)) {
        g.HighScore[g.Level == 1 ? 1 : 0] = g.TotalScore;
        g.NewRecord = true;
    }
    return ClockOutcome::GameCleared;
}

ClockOutcome JudgeRound(GameState& g, Desktop& desktop) {
    g.RoundClock.Enabled = false;
    g.FallTimer.Enabled = false;
    g.Playing = false;
    KeepRoundsRecord(g, desktop);
    if (g.RoundScore < RoundTargetBalls(g)) {
        PlaySoundEffect(g, desktop, QStringLiteral("data\\Ending.wav"));
        ShowGameOver(g, desktop);
        return ClockOutcome::Running;
    }
    g.RoundCleared = true;
    if (g.Round < 3) {
        PlaySoundEffect(g, desktop, QStringLiteral("data\\StageClear.wav"));
        const ResultPicture picture = ShowResultPicture(g, desktop, QStringLiteral("data\\StageClear.bmp"));
        g.StageClearImage = picture.View;
        if (picture.Loaded) ShowMessageBox(g, desktop, QStringLiteral("おめでとうございます。\rEnterキーを押してください。"));
        return ClockOutcome::Running;
    }
    return ClearGame(g, desktop);
}

void ChangeLevel(GameState& g, Desktop& desktop, int level) {
    MenuItemState& chosen = level == 1 ? g.AdvancedItem : g.BeginnerItem;
    MenuItemState& other = level == 1 ? g.BeginnerItem : g.AdvancedItem;
    if (chosen.Checked) return;
    const QString question = level == 1
        ? QStringLiteral("第１ラウンドからのスタートになりますが\r言葉の意味を表示しない上級レベルで遊びますか？")
        : QStringLiteral("第１ラウンドからのスタートになりますが\r言葉の意味を表示する初級レベルで遊びますか？");
    if (AskYesNo(g, desktop, question, Desktop::Answer::Yes) != Desktop::Answer::Yes) return;
    chosen.Checked = true;
    other.Checked = false;
    if (g.RoundCleared) {
        if (g.Round == 1 || g.Round == 2) g.StageClearImage.reset();
        if (g.Round == 3) g.GameClearImage.reset();
    }
    g.Level = level;
    g.Round = 0;
    g.Playing = false;
    // In the wait for a time-up judgement the clock and the fall timer still run; a round 0
    // has no time limit nor target, so neither may go on, nor come back when the menu closes.
    g.RoundClock.Enabled = false;
    g.FallTimer.Enabled = false;
    g.TimersHeldByMenu.reset();
    g.MessageLabel.Visible = false;
    ShowMessageBox(g, desktop, QStringLiteral("Enterキーを押してください。"));
}

}  // namespace

ClockOutcome CountDownRound(GameState& g, Desktop& desktop) {
    if (!RoundInRange(g)) {
        // No round to time (a damaged save): the clock stops instead of judging nothing.
        g.RoundClock.Enabled = false;
        return ClockOutcome::Running;
    }
    ++g.ElapsedSeconds;
    const int limit = RoundLimitSeconds(g);
    if (limit >= g.ElapsedSeconds) g.ClockLabel.Caption = ClockCaption(limit - g.ElapsedSeconds);
    if (g.ElapsedSeconds < limit) return ClockOutcome::Running;
    if (RoundStillFinishing(g)) {
        g.Playing = false;
        return ClockOutcome::Running;
    }
    return JudgeRound(g, desktop);
}

void ChooseAdvancedLevel(GameState& g, Desktop& desktop) { ChangeLevel(g, desktop, 1); }
void ChooseBeginnerLevel(GameState& g, Desktop& desktop) { ChangeLevel(g, desktop, 0); }
