#include "FallingBall.h"

#include <algorithm>

#include "../core/Desktop.h"
#include "../core/GameState.h"
#include "../core/HeldBoxes.h"
#include "../core/Keys.h"
#include "../core/MediaEffects.h"
#include "../core/PitCells.h"
#include "../core/RoundTables.h"
#include "BallRelease.h"
#include "Dealing.h"
#include "Landing.h"
#include "RoundSetUp.h"

namespace {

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
    g.SaveItem.Enabled = g.ReviewItem.Enabled = true;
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
