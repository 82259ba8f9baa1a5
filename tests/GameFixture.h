#pragma once

#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <array>
#include <functional>
#include <gtest/gtest.h>

#include "FakeDesktop.h"
#include "core/ChosenBank.h"
#include "core/GameState.h"
#include "core/Keys.h"
#include "core/PitCells.h"
#include "play/BallRelease.h"
#include "play/FallingBall.h"
#include "ui/AnimationTimer.h"
#include "ui/FallTimerTick.h"
#include "ui/StartUp.h"

// A started game on the scripted desktop, past its title screen.
struct Game {
    FakeDesktop desktop;
    GameState g;

    Game() : Game([](FakeDesktop&) {}) {}
    // `prepare` lays files beside the executable before start-up.
    explicit Game(const std::function<void(FakeDesktop&)>& prepare) {
        prepare(desktop);
        CreateMainWindow(g, desktop);
        g.GameMenu.Enabled = g.SettingsMenu.Enabled = g.HelpMenu.Enabled = true;
    }

    // An added problem in slot 8, so that a save writes "data\TuikaMondai.ini".
    void AddedProblemInPlay() {
        g.AddedIdiom = {QStringLiteral("花鳥風月")};
        g.AddedMeaning = {QStringLiteral("自然の美しい景色")};
        g.AddedReading = {QStringLiteral("かちょうふうげつ")};
        g.AddedUsed = {false};
        g.AddedCount = g.PlayersListCount = 1;
        RebuildProblemIndex(g);
        g.SlotProblem[8] = 170;
        g.SlotIdiom[8] = QStringLiteral("花鳥風月");
    }

    // The game has ended: the player's folders are let go for the next start.
    void Quit() { g.FolderLocks.reset(); }

    void Press(int key) { OnKey(g, desktop, key); }
    void Tick() { FallTimerTick(g, desktop); }
    void Anim() { AnimationTick(g, desktop); }
    void AnimUntilCleared() {
        for (int i = 0; i < 100 && g.Clearing; ++i) Anim();
    }

    // File names of the sounds played so far ("Down.wav", ...).
    QStringList Sounds() const {
        QStringList names;
        for (const QString& path : desktop.sounds) names << QFileInfo(path).fileName();
        return names;
    }

    // A problem in slot s for pit row `row`, as a deal would leave it.
    void PutProblem(int s, const QString& idiom, int row, std::array<int, 4> colours = {0, 1, 2, 3}) {
        g.SlotIdiom[s] = idiom;
        g.SlotProblem[s] = int(std::find(g.BuiltinIdiom.begin(), g.BuiltinIdiom.end(), idiom) - g.BuiltinIdiom.begin());
        g.SlotRow[s] = row;
        g.MeaningLabel[s].Caption = QStringLiteral("意味 ");
        g.MeaningLabel[s].Top = RowTop(g, row);
        g.ReadingLabel[s].Caption = QStringLiteral("よみ ");
        for (int k = 0; k < kChars; ++k) {
            g.BallColor[s][k] = colours[k];
            PaintBall(g, s, k, colours[k]);
            g.BallLabel[s][k].Caption = idiom.mid(k, 1) + QLatin1Char(' ');
        }
        g.BallsLeft += 4;
    }

    // Slot s's balls in the given colours, as a deal that drew them would leave them.
    void Recolour(int s, std::array<int, 4> colours) {
        for (int k = 0; k < kChars; ++k) {
            g.BallColor[s][k] = colours[k];
            PaintBall(g, s, k, colours[k]);
        }
    }

    // Ball (s, k) lying in a cell, as after its landing.
    void LayBall(int s, int k, int row, int col) {
        g.Board[row][col] = PitCell{g.Board[row][col].X, g.Board[row][col].Y, g.SlotIdiom[s].mid(k, 1), s, k};
        PlaceBall(g, {s, k}, ColumnLeft(g, col), RowTop(g, row));
        g.BallImage[s][k].Visible = g.BallLabel[s][k].Visible = true;
        --g.BallsLeft;
    }

    // Ball (s, k) in the air at a cell, as SpawnBall and the fall steps would leave it.
    void Fly(int s, int k, int row, int col) {
        g.FallingSlot = s;
        g.FallingChar = k;
        g.FallingImage = g.FallingLabel = BallRef{s, k};
        g.FallingRow = row;
        g.FallingCol = col;
        PlaceBall(g, {s, k}, ColumnLeft(g, col), RowTop(g, row));
        g.BallImage[s][k].Visible = g.BallLabel[s][k].Visible = true;
        g.BallInFlight = true;
        --g.BallsLeft;
    }

    // A round in play with an empty pit and no problem dealt.
    void Playing(int round = 1, int level = 0) {
        g.Round = round;
        g.Level = level;
        g.Playing = true;
        for (int s = 0; s < kSlots; ++s) {
            g.SlotRow[s] = g.SlotProblem[s] = -1;
            g.BallColor[s].fill(-1);
        }
        for (auto& row : g.Board)
            for (PitCell& cell : row) cell.Slot = cell.CharIndex = -1;
        g.NextDealRow = g.DealtSlot = g.MatchedSlot = g.FallingRow = -1;
        g.FallTimer.Enabled = g.RoundClock.Enabled = true;
    }

    // The pit as text, top row first; "." for a free cell.
    QStringList Pit() const {
        QStringList rows;
        for (int r = kPitRows - 1; r >= 0; --r) {
            QString row;
            for (int c = 0; c < kColumns; ++c)
                row += g.Board[r][c].Char.isEmpty() ? QStringLiteral(".") : g.Board[r][c].Char;
            rows << row;
        }
        return rows;
    }
};
