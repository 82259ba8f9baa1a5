#include "Landing.h"

#include "../core/Desktop.h"
#include "../core/GameState.h"
#include "../core/MediaEffects.h"
#include "../core/PitCells.h"
#include "../core/ReviewRecord.h"
#include "../core/SlotTexts.h"
#include "BallRelease.h"
#include "Dealing.h"
#include "DueDeal.h"
#include "RoundEnd.h"

namespace {

enum class Judgement { NotFull, Correct, Wrong };

QString FirstCharOf(const LabelView& label) { return label.Caption.left(1); }

// Hands the part of the landed ball F to the waiting ball W, which takes F's place on screen;
// F waits again. The two swap colours, so the pit looks exactly as before.
void Exchange(GameState& g, int i, int j) {
    const int fs = g.FallingSlot, fc = g.FallingChar;
    PictureView& f = g.BallImage[fs][fc];
    LabelView& fl = g.BallLabel[fs][fc];
    PictureView& w = g.BallImage[i][j];
    LabelView& wl = g.BallLabel[i][j];
    w.Left = f.Left;
    w.Top = f.Top;
    w.Picture = f.Picture;
    w.Width = f.Width;
    w.Height = f.Height;
    w.Visible = true;
    const int t = g.BallColor[i][j];
    g.BallColor[i][j] = g.BallColor[fs][fc];
    wl.Left = fl.Left;
    wl.Top = fl.Top;
    wl.Font.Color = fl.Font.Color;
    wl.Visible = true;
    SendBackToWait(g, {fs, fc});
    PaintBall(g, fs, fc, t);
    g.BallColor[fs][fc] = t;
    g.FallingImage = g.FallingLabel = BallRef{i, j};
    g.FallingSlot = i;
    g.FallingChar = j;
}

// A ball landing in the row of another problem that still waits for the same character
// becomes that problem's ball.
void ExchangeWithAnotherProblem(GameState& g, PitCell& cell) {
    for (int i = 0; i < kSlots; ++i) {
        if (i == g.FallingSlot || g.SlotRow[i] != g.FallingRow || g.SlotIdiom[i].isEmpty()) continue;
        for (int j = 0; j < kChars; ++j) {
            const LabelView& w = g.BallLabel[i][j];
            if (w.Caption != g.BallLabel[g.FallingSlot][g.FallingChar].Caption || w.Visible) continue;
            Exchange(g, i, j);
            cell.Slot = i;
            cell.CharIndex = j;
            cell.Char = FirstCharOf(w);
        }
    }
}

// An idiom with the same character twice: the ball takes the position of the column it
// landed in, if that position's ball still waits.
void ExchangeWithinTheProblem(GameState& g, PitCell& cell) {
    for (int i = 0; i < kChars; ++i) {
        if (i == g.FallingChar) continue;
        const LabelView& w = g.BallLabel[g.FallingSlot][i];
        if (w.Caption != g.BallLabel[g.FallingSlot][g.FallingChar].Caption ||
            g.SlotRow[g.FallingSlot] != g.FallingRow || g.FallingCol != i || w.Visible)
            continue;
        Exchange(g, g.FallingSlot, i);
        cell.CharIndex = i;
        cell.Char = FirstCharOf(w);
    }
}

void Land(GameState& g) {
    g.AutoDrop = false;
    g.BallInFlight = false;
    g.FallTimer.Enabled = false;
    PitCell* cell = CellAt(g, g.FallingRow, g.FallingCol);
    if (!cell || !ValidBall(g.FallingSlot, g.FallingChar)) return;
    cell->Char = FirstCharOf(g.BallLabel[g.FallingSlot][g.FallingChar]);
    cell->Slot = g.FallingSlot;
    cell->CharIndex = g.FallingChar;
    ExchangeWithAnotherProblem(g, *cell);
    ExchangeWithinTheProblem(g, *cell);
}

void ShowMeaningsOfTheRow(GameState& g) {
    for (int i = 0; i < kSlots; ++i)
        if (g.SlotRow[i] == g.FallingRow && !g.MeaningLabel[i].Caption.isEmpty()) g.MeaningLabel[i].Visible = true;
}

int ColourOf(const GameState& g, int row, int col) {
    const BallRef b = BallIn(g, row, col);
    return b.IsNone() ? -1 : g.BallColor[b.Slot][b.Char];
}

// For 復習: a hit for the problem a correct row completed, a miss for the one a wrong row was
// dealt for.
void Count(GameState& g, Desktop& desktop, int slot, bool correct) {
    const ProblemTexts texts = TextsOfSlot(g, slot);
    CountJudgement(g.Review, texts.Idiom, texts.Reading, texts.Meaning, correct, desktop.Now());
    CountJudgementForDealing(g.Due, g.SlotIdiom[slot], correct);
}

void StartClearing(GameState& g, Desktop& desktop, int m) {
    Count(g, desktop, m, true);
    PlaySoundEffect(g, desktop, QStringLiteral("data\\Seikai.wav"));
    g.MatchedSlot = m;
    g.Clearing = true;
    LabelView& reading = g.ReadingLabel[m];
    reading.Font.SetSize(15);
    reading.Color = Colors::Green;
    reading.Top = g.MeaningLabel[m].Top;
    reading.Visible = true;
    if (g.FallingRow >= 1) {
        const int c0 = ColourOf(g, g.FallingRow, 0);
        bool oneColour = true;
        for (int c = 1; c < kColumns; ++c) oneColour = oneColour && ColourOf(g, g.FallingRow, c) == c0;
        g.Combo = oneColour ? g.Round + 2 : g.Combo + 1;
        g.ComboRow = g.FallingRow;
        g.ComboLabel.Top = RowTop(g, g.FallingRow);
        g.ComboLabel.Caption = QString::number(g.Round + 2 - g.Combo) + QLatin1Char(' ');
        g.ComboLabel.Visible = true;
    }
    g.AnimTick = 0;
    g.AnimationTimer.Enabled = true;
    // Shut now rather than at the first tick, 100 ms on: a menu opened in between would pause
    // or save a game whose row is being cleared.
    g.GameMenu.Enabled = g.SettingsMenu.Enabled = g.HelpMenu.Enabled = false;
}

void ShowCorrections(GameState& g, Desktop& desktop) {
    PlaySoundEffect(g, desktop, QStringLiteral("data\\buzz.wav"));
    for (int i = 0; i < kSlots; ++i) {
        if (g.SlotRow[i] != g.FallingRow || g.MeaningLabel[i].Caption.isEmpty()) continue;
        Count(g, desktop, i, false);
        LabelView& reading = g.ReadingLabel[i];
        reading.Font.SetSize(12);
        reading.Color = Colors::Red;
        reading.Caption = g.SlotIdiom[i] + QLatin1Char('(') + reading.Caption.chopped(reading.Caption.isEmpty() ? 0 : 1) +
                          QStringLiteral(") ");
        reading.Top = g.MeaningLabel[i].Top;
        reading.Visible = true;
    }
    g.Combo = 0;
    g.ComboLabel.Visible = false;
}

Judgement JudgeRow(GameState& g, Desktop& desktop) {
    if (!RowFull(g, g.FallingRow)) return Judgement::NotFull;
    ShowMeaningsOfTheRow(g);
    QString text;
    for (int c = 0; c < kColumns; ++c) text += g.Board[g.FallingRow][c].Char;
    for (int m = 0; m < kSlots; ++m) {
        if (!g.SlotIdiom[m].isEmpty() && g.SlotIdiom[m] == text) {
            StartClearing(g, desktop, m);
            return Judgement::Correct;
        }
    }
    ShowCorrections(g, desktop);
    return Judgement::Wrong;
}

void HandOver(GameState& g, Desktop& desktop, bool rowWasWrong) {
    if (g.FallingRow == 8) {
        EndRoundWithFullPit(g, desktop);
        return;
    }
    if (g.FallingRow == g.NextDealRow) DealProblem(g);
    // No ball can come when every slot is taken and none of their balls waits.
    if (!SpawnBall(g)) {
        EndRoundWithFullPit(g, desktop);
        return;
    }
    if (!rowWasWrong) PlaySoundEffect(g, desktop, QStringLiteral("data\\Shutugen.wav"));
    g.FallTimer.Enabled = true;
}

}  // namespace

void LandAndHandOver(GameState& g, Desktop& desktop) {
    Judgement judgement = Judgement::NotFull;
    if (g.BallInFlight) {
        Land(g);
        judgement = JudgeRow(g, desktop);
        if (judgement == Judgement::Correct) return;
    }
    HandOver(g, desktop, judgement == Judgement::Wrong);
}

void EndRoundWithFullPit(GameState& g, Desktop& desktop) {
    g.FallTimer.Enabled = false;
    PlaySoundEffect(g, desktop, QStringLiteral("data\\Ending.wav"));
    g.RoundClock.Enabled = false;
    KeepRoundsRecord(g, desktop);
    ShowGameOver(g, desktop);
}
