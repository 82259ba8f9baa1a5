#pragma once

#include <array>
#include <functional>
#include <optional>

#include "GameFixture.h"

// A player for whole games who builds rows as PlayWell does, except where told to go wrong.
// Each problem dealt in a round is numbered 0, 1, 2, ... in the order of its deal; `plan`
// says, for the round and that number, how its row is to be built and whether its balls get
// chosen colours instead of the dealt ones.
//
// A row built wrongly has one ball put into the column of another character. The column that
// ball leaves open may then take a ball of the row above, which the player puts into an open
// column of its own row in turn; so the mistake can climb a row or two before the rows come
// right again. Every ball still goes into its own problem's row while that row has room.
// A row finished by a stranger has its last cell filled by a ball of another problem: one of
// its own balls is then still to come when the row is full, and has no row to go to.
struct MistakePlayer {
    struct Plan {
        bool wrong = false;
        bool finishedByStranger = false;
        std::optional<std::array<int, 4>> colours;
    };

    Game& t;
    std::function<Plan(int round, int deal)> plan = [](int, int) { return Plan{}; };
    // When set, decides instead of `plan` by the idiom dealt (a player who knows some idioms).
    std::function<Plan(const QString& idiom)> planForIdiom;

    explicit MistakePlayer(Game& game) : t(game) {}

    // Call after every event: notes new deals, then steers the ball in flight.
    void operator()() {
        NoteDeals();
        Steer();
    }

private:
    void NoteDeals() {
        GameState& g = t.g;
        // A new round, or the same one played again, numbers its deals from 0.
        if (g.Round != round_ || g.ElapsedSeconds < elapsed_) {
            round_ = g.Round;
            deals_ = 0;
            known_.fill({});
            wrong_.fill(false);
            stranger_.fill(false);
            misplaced_.fill(false);
        }
        elapsed_ = g.ElapsedSeconds;
        for (int s = 0; s < kSlots; ++s) {
            if (g.SlotIdiom[s] == known_[s]) continue;
            known_[s] = g.SlotIdiom[s];
            misplaced_[s] = false;
            wrong_[s] = stranger_[s] = false;
            if (g.SlotIdiom[s].isEmpty()) continue;
            const int deal = deals_++;
            const Plan p = planForIdiom ? planForIdiom(g.SlotIdiom[s]) : plan(g.Round, deal);
            wrong_[s] = p.wrong;
            stranger_[s] = p.finishedByStranger;
            if (p.colours) t.Recolour(s, *p.colours);
        }
    }

    int Height(int col) const {
        int h = 0;
        while (h < kPitRows && !IsFree(t.g, h, col)) ++h;
        return h;
    }

    // The column of the one cell left free in slot s's row, when it can take a ball now.
    int LastOpenCell(int s) const {
        const int row = t.g.SlotRow[s];
        if (row < 0 || row >= kPitRows) return -1;
        int found = -1;
        for (int c = 0; c < kColumns; ++c) {
            if (!IsFree(t.g, row, c)) continue;
            if (found >= 0 || Height(c) != row) return -1;
            found = c;
        }
        return found;
    }

    int Target() {
        const GameState& g = t.g;
        const int s = g.FallingSlot, k = g.FallingChar, row = g.SlotRow[s];
        auto charOf = [&](int slot, int c) { return g.SlotIdiom[slot].mid(c, 1); };
        auto open = [&](int c) { return Height(c) == row; };
        for (int other = 0; other < kSlots; ++other) {
            if (other == s || !stranger_[other] || misplaced_[other]) continue;
            const int c = LastOpenCell(other);
            if (c >= 0 && charOf(other, c) != charOf(s, k)) {
                misplaced_[other] = true;
                return c;
            }
        }
        if (wrong_[s] && !misplaced_[s]) {
            for (int c = 0; c < kColumns; ++c) {
                if (open(c) && charOf(s, c) != charOf(s, k)) {
                    misplaced_[s] = true;
                    return c;
                }
            }
        }
        if (open(k)) return k;
        for (int c = 0; c < kColumns; ++c)
            if (open(c) && charOf(s, c) == charOf(s, k)) return c;
        for (int c = 0; c < kColumns; ++c)
            if (open(c)) return c;
        int lowest = 0;
        for (int c = 1; c < kColumns; ++c)
            if (Height(c) < Height(lowest)) lowest = c;
        return lowest;
    }

    void Steer() {
        const GameState& g = t.g;
        if (!g.BallInFlight) target_.reset();
        if (!g.Playing || g.Paused || !g.BallInFlight || g.AutoDrop || !ValidBall(g.FallingSlot, g.FallingChar)) return;
        // Chosen once per ball, when it appears at the entry position (the tick that lands one
        // ball releases the next): lower down, the columns it passes are no longer free.
        if (!target_ || (g.FallingRow == kEntryRow && lastRow_ != kEntryRow)) target_ = Target();
        const int target = *target_;
        for (int i = 0; i < 4 && g.FallingCol < target; ++i) t.Press(Key::Right);
        for (int i = 0; i < 4 && g.FallingCol > target; ++i) t.Press(Key::Left);
        for (int i = 0; i < 10; ++i) t.Press(Key::Down);
        lastRow_ = g.FallingRow;
    }

    int round_ = -1, elapsed_ = 0;
    int deals_ = 0;
    std::optional<int> target_;
    int lastRow_ = -1;
    std::array<QString, kSlots> known_;
    std::array<bool, kSlots> wrong_{}, stranger_{}, misplaced_{};
};
