#include "FallingBall.h"

#include <algorithm>
#include <vector>

#include "../core/Desktop.h"
#include "../core/HeldBoxes.h"
#include "../core/GameState.h"
#include "../core/MediaEffects.h"
#include "Dealing.h"
#include "../core/Keys.h"
#include "Landing.h"
#include "../core/PitCells.h"
#include "../core/RoundTables.h"
#include "RoundSetUp.h"

namespace {

constexpr int kMaxDraws = 100000;

void ComputeHoldBack(GameState& g) {
    int older = 0;
    if (g.NextDealRow > 6) older = g.BallsLeft - 4;
    else if (g.NextDealRow >= 1 && g.Round == 1) older = g.BallsLeft - 8;
    else if (g.NextDealRow >= 1 && g.Round == 2) older = g.BallsLeft - 12;
    g.OlderBallsLeft = std::max(older, 0);
}

// Ball k of a problem waits while ball k of a problem in a lower row still waits; the newest
// problem's balls wait while older balls are held back.
bool Eligible(const GameState& g, int s, int k, bool keepOrder) {
    if (!IsWaiting(g, s, k)) return false;
    if (!keepOrder) return true;
    for (int i = 0; i < kSlots; ++i)
        if (i != s && g.MeaningLabel[i].Top > g.MeaningLabel[s].Top && IsWaiting(g, i, k)) return false;
    return !(g.OlderBallsLeft > 0 && s == g.DealtSlot);
}

bool AnyEligible(const GameState& g, bool keepOrder) {
    for (int s = 0; s < kSlots; ++s)
        for (int k = 0; k < kChars; ++k)
            if (Eligible(g, s, k, keepOrder)) return true;
    return false;
}

BallRef ChooseBall(GameState& g) {
    // When the order rules leave no ball although some wait (a slot whose row was swept away
    // can hold back the newest problem, which holds it back in turn), any waiting ball may come.
    const bool keepOrder = AnyEligible(g, true);
    if (!keepOrder && !AnyEligible(g, false)) return {};
    for (int i = 0; i < kMaxDraws; ++i) {
        const int s = g.Random.Uniform(kSlots);
        const int k = g.Random.Uniform(kChars);
        if (Eligible(g, s, k, keepOrder)) return {s, k};
    }
    for (int s = 0; s < kSlots; ++s)
        for (int k = 0; k < kChars; ++k)
            if (Eligible(g, s, k, keepOrder)) return {s, k};
    return {};
}

void ShowAtEntry(GameState& g, BallRef ball) {
    g.FallingImage = g.FallingLabel = ball;
    g.FallingSlot = ball.Slot;
    g.FallingChar = ball.Char;
    PlaceBall(g, ball, ColumnLeft(g, 2), RowTop(g, kEntryRow));
    g.BallImage[ball.Slot][ball.Char].Visible = true;
    g.BallLabel[ball.Slot][ball.Char].Visible = true;
}

// Advanced level: the first ball to reach its problem's empty row places itself. It needs a
// ball below its own column; otherwise a waiting ball of the same problem whose column below
// holds one comes instead.
void PrepareAutoDrop(GameState& g) {
    const int r = g.SlotRow[g.FallingSlot];
    if (r >= 0 && r < kPitRows && RowEmpty(g, r)) g.AutoDrop = true;
    if (!g.AutoDrop || r <= 0 || !IsFree(g, r - 1, g.FallingChar)) return;
    for (int i = 0; i < kColumns; ++i) {
        if (IsFree(g, r - 1, i) || !IsWaiting(g, g.FallingSlot, i)) continue;
        SendBackToWait(g, {g.FallingSlot, g.FallingChar});
        ShowAtEntry(g, {g.FallingSlot, i});
        return;
    }
}

// Where an auto-placed ball goes: its own cell in its problem's row, or, when nothing lies
// below that cell, the lowest free cell of its column, so no ball ever floats.
int AutoDropRow(const GameState& g) {
    const int r = ValidBall(g.FallingSlot, g.FallingChar) ? g.SlotRow[g.FallingSlot] : -1;
    if (r >= 0 && r < kPitRows && (r == 0 || !IsFree(g, r - 1, g.FallingChar))) return r;
    for (int row = 0; row < kPitRows; ++row)
        if (IsFree(g, row, g.FallingChar)) return row;
    return std::clamp(r, 0, kPitRows - 1);
}

void MoveFallingBall(GameState& g, int row, int col) {
    g.FallingRow = row;
    g.FallingCol = col;
    PlaceBall(g, g.FallingImage, ColumnLeft(g, col), RowTop(g, row));
}

void StartRound(GameState& g, Desktop& desktop) {
    for (PictureView* p : {&g.TitleBall1, &g.TitleBall2, &g.TitleBall3, &g.TitleBall4, &g.Logo}) p->Visible = false;
    g.MessageLabel.Visible = false;
    g.SaveItem.Enabled = true;
    SetUpRound(g);
    ShowMessageBox(g, desktop, QStringLiteral("第%1ラウンド\r%2分間で%3個以上のボールを消せ！")
                            .arg(g.Round)
                            .arg(RoundLimitSeconds(g) / 60)
                            .arg(RoundTargetBalls(g)));
    g.Playing = true;
    g.GameOverShown = false;
    g.RoundCleared = false;
    g.FallingRow = -1;
    DealProblem(g);
    if (!SpawnBall(g)) {
        EndRoundWithFullPit(g, desktop);
        return;
    }
    g.FallTimer.Enabled = true;
    g.RoundClock.Enabled = true;
}

void Steer(GameState& g, int key) {
    const int row = g.FallingRow, col = g.FallingCol;
    if (key == Key::Right && col < 3 && IsFree(g, row, col + 1)) MoveFallingBall(g, row, col + 1);
    if (key == Key::Left && col > 0 && IsFree(g, row, col - 1)) MoveFallingBall(g, row, col - 1);
    if (key == Key::Down && row > 0 && row <= 8 && IsFree(g, row - 1, col)) MoveFallingBall(g, row - 1, col);
}

}  // namespace

bool SpawnBall(GameState& g) {
    ComputeHoldBack(g);
    BallRef ball = ChooseBall(g);
    if (ball.IsNone() && g.NextDealRow < kPitRows - 1 && DealProblemIntoRow(g, g.NextDealRow + 1)) {
        ComputeHoldBack(g);
        ball = ChooseBall(g);
    }
    if (ball.IsNone()) return false;
    ShowAtEntry(g, ball);
    g.FallingCol = 2;
    g.FallingRow = kEntryRow;
    --g.BallsLeft;
    if (g.Level == 1) PrepareAutoDrop(g);
    g.BallInFlight = true;
    return true;
}

void FallTick(GameState& g, Desktop& desktop) {
    if (g.FallingRow > 0 && IsFree(g, g.FallingRow - 1, g.FallingCol)) {
        PlaySoundEffect(g, desktop, QStringLiteral("data\\Down.wav"));
        // Its character index is its column; a damaged save can name no ball at all.
        if (g.Level == 1 && g.AutoDrop && ValidBall(g.FallingSlot, g.FallingChar)) {
            MoveFallingBall(g, AutoDropRow(g), g.FallingChar);
        } else {
            MoveFallingBall(g, g.FallingRow - 1, g.FallingCol);
        }
        return;
    }
    // Advanced level: a steered ball may not rest in an empty row; it goes back to the top.
    if (g.BallInFlight && g.Level == 1 && !g.AutoDrop && RowEmpty(g, g.FallingRow)) {
        MoveFallingBall(g, kEntryRow, 2);
        return;
    }
    LandAndHandOver(g, desktop);
}

void OnKey(GameState& g, Desktop& desktop, int key) {
    if (key == Key::Enter && !g.Playing && !g.TitleShowing) StartRound(g, desktop);
    if ((key == Key::Left || key == Key::Right || key == Key::Down) && g.Playing && g.BallInFlight && !g.Paused &&
        !g.AutoDrop)
        Steer(g, key);
    if (key == Key::Space && g.Playing && !g.AnimationTimer.Enabled) {
        TogglePause(g);
        if (g.Paused) g.MessageLabel.Caption = kPauseMessageWithInstruction;
    }
}
