#pragma once

#include "GameState.h"

// Reading and placing cells and balls. Rows and columns out of range (possible only with a
// damaged save) address nothing: such a cell reads as free and is never written.

inline bool InPit(int row, int col) { return row >= 0 && row <= kEntryRow && col >= 0 && col < kColumns; }

inline PitCell* CellAt(GameState& g, int row, int col) { return InPit(row, col) ? &g.Board[row][col] : nullptr; }

inline bool IsFree(const GameState& g, int row, int col) {
    return !InPit(row, col) || g.Board[row][col].Char.isEmpty();
}

inline bool RowEmpty(const GameState& g, int row) {
    for (int c = 0; c < kColumns; ++c)
        if (!IsFree(g, row, c)) return false;
    return true;
}

inline bool RowFull(const GameState& g, int row) {
    for (int c = 0; c < kColumns; ++c)
        if (IsFree(g, row, c)) return false;
    return true;
}

// Top of the pit row; row 9 is the entry position above the pit.
inline int RowTop(const GameState& g, int row) { return PitTop(g) + 400 - kCell * row; }
inline int ColumnLeft(const GameState& g, int col) { return PitLeft(g) + kCell * col; }

inline bool ValidBall(int slot, int k) { return slot >= 0 && slot < kSlots && k >= 0 && k < kChars; }

// A ball that has been dealt and not yet released.
inline bool IsWaiting(const GameState& g, int slot, int k) {
    return ValidBall(slot, k) && !g.BallLabel[slot][k].Visible && !g.BallLabel[slot][k].Caption.isEmpty();
}

// The ball lying in a cell, or none.
inline BallRef BallIn(const GameState& g, int row, int col) {
    if (!InPit(row, col)) return {};
    const PitCell& cell = g.Board[row][col];
    return ValidBall(cell.Slot, cell.CharIndex) ? BallRef{cell.Slot, cell.CharIndex} : BallRef{};
}

// Moves a ball's picture to the given top-left corner and its label on it.
inline void PlaceBall(GameState& g, BallRef ball, int left, int top) {
    if (ball.IsNone()) return;
    PictureView& image = g.BallImage[ball.Slot][ball.Char];
    LabelView& label = g.BallLabel[ball.Slot][ball.Char];
    image.Left = left;
    image.Top = top;
    label.Left = left + 6;
    label.Top = top + 10;
}

// Hidden at 0, 0: the ball waits again.
inline void SendBackToWait(GameState& g, BallRef ball) {
    if (ball.IsNone()) return;
    PictureView& image = g.BallImage[ball.Slot][ball.Char];
    LabelView& label = g.BallLabel[ball.Slot][ball.Char];
    image.Visible = label.Visible = false;
    image.Left = image.Top = label.Left = label.Top = 0;
}

// The window's ball picture of a colour 0..3.
inline const PictureView* BallPictureOfColour(const GameState& g, int colour) {
    switch (colour) {
        case 0: return &g.ColourBall0;
        case 1: return &g.ColourBall1;
        case 2: return &g.ColourBall2;
        case 3: return &g.ColourBall3;
        default: return nullptr;
    }
}

// Black characters on the light balls, white on the dark ones.
inline Rgb CharColourOn(int colour) { return colour == 1 || colour == 3 ? Colors::White : Colors::Black; }

// Gives a ball the picture and character colour of a colour; another value changes nothing.
inline void PaintBall(GameState& g, int slot, int k, int colour) {
    const PictureView* source = BallPictureOfColour(g, colour);
    if (!source || !ValidBall(slot, k)) return;
    PictureView& image = g.BallImage[slot][k];
    image.Picture = source->Picture;
    image.Width = source->Width;
    image.Height = source->Height;
    g.BallLabel[slot][k].Font.Color = CharColourOn(colour);
}
