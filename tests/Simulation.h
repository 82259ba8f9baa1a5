#pragma once

#include <functional>

#include "GameFixture.h"
#include "play/RoundClock.h"
#include "ui/RoundClockTick.h"

// Runs the three timers in simulated time, 100 ms a step, as the window would: a timer
// started by a handler first fires one interval later.
class Simulation {
public:
    explicit Simulation(Game& game) : t_(game) { Sync(); }

    enum class Timer { Fall, Animation, Clock };

    // Called before every timer tick, with the timer about to tick, for an onlooker.
    std::function<void(Timer)> beforeTick = [](Timer) {};
    // Called after every timer tick, for a player to act.
    std::function<void()> afterEvent = [] {};

    void Step() {
        Fire(t_.g.FallTimer, fall_, Timer::Fall, [this] { t_.Tick(); });
        Fire(t_.g.AnimationTimer, animation_, Timer::Animation, [this] { t_.Anim(); });
        Fire(t_.g.RoundClock, clock_, Timer::Clock, [this] { ClockTick(t_.g, t_.desktop); });
        elapsedMs += 100;
    }

    // Until `done` holds or the simulated time runs out; true when `done` held.
    bool RunUntil(const std::function<bool()>& done, int maxSeconds) {
        for (int i = 0; i < maxSeconds * 10; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // Call after acting on the game outside a timer tick, so newly started timers count anew.
    void Sync() {
        for (auto [state, countdown] : {std::pair{&t_.g.FallTimer, &fall_}, std::pair{&t_.g.AnimationTimer, &animation_},
                                        std::pair{&t_.g.RoundClock, &clock_}}) {
            if (state->Enabled && !countdown->running) *countdown = {true, state->Interval};
            if (!state->Enabled) countdown->running = false;
        }
    }

    long long elapsedMs = 0;

private:
    struct Countdown {
        bool running = false;
        int msLeft = 0;
    };

    void Fire(const TimerState& state, Countdown& countdown, Timer which, const std::function<void()>& tick) {
        if (!state.Enabled || !countdown.running) return;
        countdown.msLeft -= 100;
        if (countdown.msLeft > 0) return;
        countdown.msLeft = state.Interval;
        beforeTick(which);
        tick();
        afterEvent();
        Sync();
    }

    Game& t_;
    Countdown fall_, animation_, clock_;
};

// Steers every ball to the column of its character in its problem's row when that column is
// built up to the row, else onto the lowest column; then drops it.
inline void PlayWell(Game& t) {
    GameState& g = t.g;
    if (!g.Playing || g.Paused || !g.BallInFlight || g.AutoDrop || g.FallingSlot < 0) return;
    auto height = [&](int col) {
        int h = 0;
        while (h < kPitRows && !IsFree(g, h, col)) ++h;
        return h;
    };
    const int row = g.SlotRow[g.FallingSlot];
    int target = g.FallingChar;
    if (height(target) != row) {
        // Another ball with the same character may fit, or any column at the row's height.
        target = -1;
        for (int c = 0; c < kColumns && target < 0; ++c)
            if (height(c) == row && g.SlotIdiom[g.FallingSlot].mid(c, 1) == g.SlotIdiom[g.FallingSlot].mid(g.FallingChar, 1))
                target = c;
        if (target < 0) {
            target = 0;
            for (int c = 1; c < kColumns; ++c)
                if (height(c) < height(target)) target = c;
        }
    }
    for (int i = 0; i < 4 && g.FallingCol < target; ++i) t.Press(Key::Right);
    for (int i = 0; i < 4 && g.FallingCol > target; ++i) t.Press(Key::Left);
    for (int i = 0; i < 10; ++i) t.Press(Key::Down);
}
