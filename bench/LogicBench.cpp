// Whole games of the rules alone: start-up, three rounds played by the scripted player in
// simulated time, and the best score written at the end.
#include <benchmark/benchmark.h>

#include <memory>

#include "Simulation.h"
#include "play/RoundClock.h"
#include "play/RoundSetUp.h"
#include "store/SavedGame.h"

namespace {

// Plays one game at the beginner level; false when the player did not clear all three rounds.
bool PlayWholeGame(benchmark::State& state, quint64 seed, long long& simulatedMs) {
    // The temporary folder standing in for the game's folder is the harness, not the game: made
    // and removed outside the timing. The game's sounds lie in it, as beside the real game.
    state.PauseTiming();
    auto game = std::make_unique<Game>([&state](FakeDesktop& d) {
        d.WriteResultBitmaps();
        for (const char* sound : {"Down", "Ending", "GameClear", "Seikai", "Shometu1", "Shometu2", "Shutugen",
                                  "StageClear", "buzz"})
            d.WriteFile(QStringLiteral("data\\%1.wav").arg(QLatin1String(sound)), QByteArray());
        state.ResumeTiming();
    });
    Game& t = *game;
    t.g.Random.Seed(seed);
    Simulation sim(t);
    sim.afterEvent = [&] { PlayWell(t); };
    for (int round = 1; round <= 3; ++round) {
        t.Press(Key::Enter);
        sim.Sync();
        PlayWell(t);
        if (t.g.Round != round || !sim.RunUntil([&] { return !t.g.RoundClock.Enabled; }, 1000) || !t.g.RoundCleared)
            return false;
    }
    simulatedMs += sim.elapsedMs;
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
    return true;
}

void BM_WholeGames(benchmark::State& state) {
    quint64 seed = 1;
    long long simulatedMs = 0;
    for (auto _ : state) {
        if (!PlayWholeGame(state, seed++, simulatedMs)) {
            state.SkipWithError("the scripted player lost a game");
            return;
        }
    }
    state.counters["simulated_s_per_game"] = double(simulatedMs) / 1000.0 / double(state.iterations());
}
BENCHMARK(BM_WholeGames)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the player waits for after answering はい: the four files written as one set, each
// synced, through the commit record, on the machine's own disk.
void BM_SaveTheFourFiles(benchmark::State& state) {
    Game t([](FakeDesktop& d) { d.MakeDataFolder(); });
    t.Press(Key::Enter);
    t.AddedProblemInPlay();
    for (auto _ : state) {
        if (!SaveGame(t.g, t.desktop)) {
            state.SkipWithError("the save failed");
            return;
        }
    }
}
BENCHMARK(BM_SaveTheFourFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
