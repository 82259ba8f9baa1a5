#include "BallRelease.h"

#include <algorithm>

#include "../core/GameState.h"
#include "../core/PitCells.h"
#include "Dealing.h"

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
