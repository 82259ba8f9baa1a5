/*
 * Removes a completed row over many timer ticks, then settles the pit for further play. AnimTick
 * picks the phase: blinking, sound, removal. Removal empties cells and shifts pictures and labels,
 * while SlotRow and the rows above in Board keep their old numbers until FinishClear renumbers
 * them together. FallingRow, Combo and Round are read afresh on each tick, so they must hold still
 * until the last one. AnimTick has to start from 0, and nothing here resets it.
 */
#include "Clearing.h"

#include "../core/Desktop.h"
#include "../core/GameState.h"
#include "../core/MediaEffects.h"
#include "../core/PitCells.h"
#include "../core/RoundTables.h"
#include "../core/SlotLabels.h"

namespace {

// Round 1 needs a chain of 3, round 2 one of 4.
bool SweepDue(const GameState& g) { return g.Combo == g.Round + 2; }

void SetTopMenus(GameState& g, bool enabled) { g.GameMenu.Enabled = g.SettingsMenu.Enabled = g.HelpMenu.Enabled = enabled; }

template <typename F>
void ForBallsInRow(GameState& g, int row, F&& f) {
    for (int c = 0; c < kColumns; ++c) {
        const BallRef b = BallIn(g, row, c);
        if (!b.IsNone()) f(g.BallImage[b.Slot][b.Char], g.BallLabel[b.Slot][b.Char]);
    }
}

// The completed row, and with a sweep due every row below it.
template <typename F>
void ForBlinkingPictures(GameState& g, F&& f) {
    const int lowest = SweepDue(g) ? 0 : g.FallingRow;
    for (int r = lowest; r <= g.FallingRow; ++r)
        ForBallsInRow(g, r, [&](PictureView& image, LabelView&) { f(image); });
}

void RemoveCell(GameState& g, int row, int col) {
    const BallRef b = BallIn(g, row, col);
    if (!b.IsNone()) {
        g.BallImage[b.Slot][b.Char].Visible = false;
        LabelView& label = g.BallLabel[b.Slot][b.Char];
        label.Visible = false;
        // The empty caption tells FinishClear that this ball is gone; a slot is freed once all its
        // balls have one.
        label.Caption.clear();
        label.Left = label.Top = 0;
    }
    if (PitCell* cell = CellAt(g, row, col)) {
        cell->Char.clear();
        cell->Slot = cell->CharIndex = -1;
    }
}

void RemoveRow(GameState& g, int row) {
    for (int c = 0; c < kColumns; ++c) RemoveCell(g, row, c);
}

// On screen only: the pit data moves once, in FinishClear.
void LowerBallsAbove(GameState& g, int row) {
    for (int r = std::max(1, row + 1); r < kPitRows; ++r)
        ForBallsInRow(g, r, [](PictureView& image, LabelView& label) {
            image.Top += kCell;
            label.Top += kCell;
        });
}

void LowerSlotLabelsAbove(GameState& g, int row) {
    for (int i = 0; i < kSlots; ++i) {
        // SlotRow holds the row from before the clear, even midway through a sweep, so it compares
        // correctly with the equally old row number.
        if (g.SlotRow[i] <= row || g.MeaningLabel[i].Caption.isEmpty()) continue;
        g.MeaningLabel[i].Top += kCell;
        g.ReviewSign[i].Top += kCell;
        // A correction beside a wrong row goes down with its row.
        if (g.ReadingLabel[i].Visible) g.ReadingLabel[i].Top += kCell;
    }
}

void SingleRemoval(GameState& g) {
    RemoveRow(g, g.FallingRow);
    LowerSlotLabelsAbove(g, g.FallingRow);
    LowerBallsAbove(g, g.FallingRow);
    g.ClearedRows = 1;
    FinishClear(g);
}

void SweepTick(GameState& g) {
    const int k = g.SweepRow;
    RemoveRow(g, k);
    for (int i = 0; i < kSlots; ++i) {
        if (g.SlotRow[i] != k || g.MeaningLabel[i].Caption.isEmpty()) continue;
        ClearMeaning(g, i);
        // Balls of this slot may still be waiting, so it keeps its idiom; -1 only takes it out of
        // the row comparisons.
        g.SlotRow[i] = -1;
    }
    LowerBallsAbove(g, k);
    LowerSlotLabelsAbove(g, k);
    // With FallingRow 2, ticks 21, 22 and 23 remove rows 0, 1 and 2, and ClearedRows becomes 3.
    if (++g.SweepRow == g.FallingRow + 1) {
        // Reset only after the last row: SweepDue reads Combo, and an earlier 0 would send the
        // remaining ticks to SingleRemoval.
        g.Combo = 0;
        g.ComboLabel.Visible = false;
        g.ClearedRows = g.FallingRow + 1;
        FinishClear(g);
    }
}

}  // namespace

void ClearingTick(GameState& g, Desktop& desktop) {
    SetTopMenus(g, false);
    ++g.AnimTick;
    if (g.AnimTick < 20) {
        ForBlinkingPictures(g, [](PictureView& image) { image.Visible = !image.Visible; });
    } else if (g.AnimTick == 20) {
        // Nineteen toggles are an odd number and leave visible pictures hidden, so they are shown
        // outright.
        ForBlinkingPictures(g, [](PictureView& image) { image.Visible = true; });
        if (SweepDue(g)) {
            PlaySoundEffect(g, desktop, QStringLiteral("data\\Shometu2.wav"));
            g.SweepRow = 0;
        } else {
            PlaySoundEffect(g, desktop, QStringLiteral("data\\Shometu1.wav"));
        }
    } else if (g.FallingRow >= 1 && SweepDue(g)) {
        SweepTick(g);
    } else {
        SingleRemoval(g);
    }
}

void FinishClear(GameState& g) {
    g.FallingSlot = g.FallingChar = -1;
    g.FallingImage = g.FallingLabel = BallRef{};
    if (ValidBall(g.MatchedSlot, 0)) {
        ClearMeaning(g, g.MatchedSlot);
        g.SlotIdiom[g.MatchedSlot].clear();
        g.SlotProblem[g.MatchedSlot] = -1;
    }
    // Also frees other slots whose last balls went with the removed rows; dealing takes an empty
    // SlotIdiom as a free slot.
    for (int i = 0; i < kSlots; ++i) {
        bool allGone = true;
        for (const LabelView& label : g.BallLabel[i]) allGone = allGone && label.Caption.isEmpty();
        if (allGone) {
            g.ReviewSign[i].Visible = false;
            g.SlotIdiom[i].clear();
            g.SlotProblem[i] = -1;
        }
    }
    for (int i = 0; i < kSlots; ++i)
        if (g.SlotRow[i] > g.FallingRow && !g.MeaningLabel[i].Caption.isEmpty()) g.SlotRow[i] -= g.ClearedRows;
    g.NextDealRow -= g.ClearedRows;
    // Going upwards, each target cell was already emptied by the removal or an earlier move. After
    // a sweep up to row 2, row 3 goes to 0 and row 4 to 1.
    for (int r = 1; r < kPitRows; ++r) {
        if (r <= g.FallingRow) continue;
        for (int c = 0; c < kColumns; ++c) {
            PitCell& from = g.Board[r][c];
            PitCell* to = CellAt(g, r - g.ClearedRows, c);
            if (from.Char.isEmpty() || !to) continue;
            to->Char = from.Char;
            to->Slot = from.Slot;
            to->CharIndex = from.CharIndex;
            from.Char.clear();
            from.Slot = from.CharIndex = -1;
        }
    }
    g.FallingRow = -1;
    g.RoundScore += 4 * g.ClearedRows;
    g.TotalScore += 4 * g.ClearedRows;
    g.RoundScoreLabel.Caption = QStringLiteral("%1/%2 ").arg(g.RoundScore).arg(RoundTargetBalls(g));
    if (g.Round >= 2) {
        g.TotalLabel.Caption = QString::number(g.TotalScore) + QLatin1Char(' ');
        g.TotalLabel.Visible = true;
    }
    g.Clearing = false;
    g.AnimationTimer.Enabled = false;
    // Undoes the disabling done at the start of this same tick.
    SetTopMenus(g, true);
    if (g.Playing) g.FallTimer.Enabled = true;
    if (g.CloseAfterClear) {
        g.CloseAfterClear = false;
        g.CloseRequested = true;
    }
}
