/*
 * Resets the game state for the coming round and switches a round between running and paused.
 * SetUpRound depends on its order: the old result pictures and the new-game test need the finished
 * round's number, while target, time limit and score display need the advanced one. Pausing stops
 * both timers and hides the texts of the slots. The top menus use the same toggle, except in the
 * wait after time-up, where the timer state is held in TimersHeldByMenu until the menu closes.
 */
#include "RoundSetUp.h"

#include "../core/ChosenBank.h"
#include "../core/ClockCaption.h"
#include "../core/GameState.h"
#include "../core/HeldBoxes.h"
#include "../core/PitCells.h"
#include "../core/RoundTables.h"
#include "../core/SlotLabels.h"
#include "DueDeal.h"

void SetUpRound(GameState& g) {
    for (int s = 0; s < kSlots; ++s) {
        for (int k = 0; k < kChars; ++k) {
            SendBackToWait(g, {s, k});
            g.BallLabel[s][k].Caption.clear();
            g.BallColor[s][k] = -1;
        }
        ClearMeaning(g, s);
        g.SlotRow[s] = -1;
        g.SlotIdiom[s].clear();
        g.SlotProblem[s] = -1;
    }
    for (auto& row : g.Board) {
        for (PitCell& cell : row) {
            cell.Char.clear();
            cell.Slot = cell.CharIndex = -1;
        }
    }
    if (g.GameOverShown) g.GameOverImage.reset();
    if ((g.Round == 1 || g.Round == 2) && g.RoundCleared) g.StageClearImage.reset();
    if (g.Round == 3 && g.RoundCleared) g.GameClearImage.reset();
    // Decided before the number advances: a cleared round 3 would already read as 1 below.
    const bool newGame = g.Round == 0 || (g.RoundCleared && g.Round == 3);
    StartDueRound(g.Due, newGame);
    if (newGame) CountBacklog(g);
    // A range chosen in the menu takes effect here, from a new game on.
    if (newGame && g.RangeInPlay != g.Range) ApplyProblemRange(g);
    // Cleared rounds go 1, 2, 3 and back to 1; a lost round keeps its number and is played again.
    if (g.RoundCleared || g.Round == 0) g.Round = g.Round > 2 ? 1 : g.Round + 1;

    g.RoundLabel.Caption = QStringLiteral("Round%1 ").arg(g.Round);
    g.RoundLabel.Visible = true;
    g.LevelLabel.Caption = g.Level == 0 ? QStringLiteral("初級") : QStringLiteral("上級");
    g.LevelLabel.Visible = true;

    g.NextDealRow = -1;
    g.BallInFlight = false;
    g.Clearing = false;
    g.AnimTick = 0;
    g.MatchedSlot = -1;
    g.DealtSlot = -1;
    g.OlderBallsLeft = 0;
    g.BallsLeft = 0;

    if (g.Round >= 2) {
        // RoundCleared still tells of the previous round, since StartRound resets it only after
        // this function returns. A total of 20 at the start of round 2 that grew to 35 before the
        // round was lost goes back to 20; had the round been cleared, 35 would become the new
        // starting total.
        if (g.RoundCleared) g.TotalAtRoundStart = g.TotalScore;
        else g.TotalScore = g.TotalAtRoundStart;
        g.TotalLabel.Caption = QString::number(g.TotalScore) + QLatin1Char(' ');
        g.TotalLabel.Visible = true;
    } else {
        g.TotalScore = 0;
        g.TotalAtRoundStart = 0;
        g.TotalLabel.Visible = false;
    }
    g.RoundScore = 0;
    g.RoundScoreLabel.Caption = QStringLiteral("0/%1 ").arg(RoundTargetBalls(g));
    g.RoundScoreLabel.Visible = true;
    g.BestScoreLabel.Caption = QStringLiteral("最高記録:%1 ").arg(HighScoreOfLevel(g));
    g.BestScoreLabel.Visible = true;
    g.Combo = 0;
    g.ComboLabel.Visible = false;
    g.ElapsedSeconds = 0;
    g.ClockLabel.Caption = ClockCaption(RoundLimitSeconds(g));
    g.ClockLabel.Visible = true;

    g.NewRecord = false;
    g.SaveAfterClear = false;  // the clear it waited for is gone
    g.AnimationTimer.Enabled = false;
    g.Paused = false;
    g.AutoDrop = false;
}

void TogglePause(GameState& g) {
    if (!g.Paused) {
        if (!g.Playing) return;
        g.Paused = true;
        g.FallTimer.Enabled = false;
        g.RoundClock.Enabled = false;
        // Only visibility changes; captions and positions stay, because resuming works out from
        // them what to show again.
        for (int s = 0; s < kSlots; ++s) {
            for (LabelView& label : g.BallLabel[s]) label.Visible = false;
            g.MeaningLabel[s].Visible = false;
            g.ReadingLabel[s].Visible = false;
        }
        g.MessageLabel.Caption = kPauseMessage;
        g.MessageLabel.Left = g.MeaningTemplate.Left + 5;
        g.MessageLabel.Top = 420;
        g.MessageLabel.Visible = true;
        return;
    }
    // Paused with no round in play: a level change while paused leaves the game so until Enter,
    // and a cancelled close question must not set a round 0 going.
    if (!g.Playing) return;
    g.JustSaved = false;
    g.Paused = false;
    g.MessageLabel.Visible = false;
    g.FallTimer.Enabled = true;
    g.RoundClock.Enabled = true;
    const int pitTop = PitTop(g);
    for (int s = 0; s < kSlots; ++s) {
        // Released balls lie at or below the entry position; waiting ones at top 0.
        for (LabelView& label : g.BallLabel[s])
            if (label.Top >= pitTop - kCell && !label.Caption.isEmpty()) label.Visible = true;
        LabelView& meaning = g.MeaningLabel[s];
        LabelView& reading = g.ReadingLabel[s];
        // Beginner level shows the meanings of problems whose label lies in the pit; advanced
        // level leaves them hidden.
        if (g.Level == 0 && meaning.Top >= pitTop && !meaning.Caption.isEmpty()) meaning.Visible = true;
        // Red marks a correction left by a wrongly filled row. Its meaning was revealed along with
        // it, so both return at either level.
        if (reading.Color == Colors::Red && !reading.Caption.isEmpty() && reading.Top >= pitTop) {
            reading.Visible = true;
            meaning.Visible = true;
        }
    }
}

void OnTopMenuOpened(GameState& g) {
    // Toggling here would resume the paused game under the open menu.
    if (g.Paused) return;
    // The ball would land and the clock judge beneath the open menu, and a save from it would
    // catch a row half cleared.
    if (!g.Playing && g.RoundClock.Enabled && !g.TimersHeldByMenu) {
        g.TimersHeldByMenu = StopTimers(g);
        return;
    }
    // Without a round in play this changes nothing, and the caption is left alone too.
    TogglePause(g);
    if (g.Playing) g.MessageLabel.Caption = kPauseMessageWithInstruction;
}

void OnTopMenuClosed(GameState& g) {
    // Only held timers restart here; a pause begun by opening the menu outlasts it, until the next
    // toggle.
    if (!g.TimersHeldByMenu) return;
    RestartTimers(g, *g.TimersHeldByMenu);
    g.TimersHeldByMenu.reset();
}
