// Whole games of the rules alone: start-up, three rounds played by the scripted player in
// simulated time, and the best score written at the end.
#include <benchmark/benchmark.h>

#include <memory>

#include "Simulation.h"
#include "play/RoundClock.h"
#include "play/RoundSetUp.h"
#include "store/ReviewFile.h"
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

// Start-up's reading of a 復習 record of 50,000 idioms, each judged, with texts as long as the
// built-in problems' (the file's size is reported).
void BM_ReadReviewRecord(benchmark::State& state) {
    ReviewRecord record;
    for (int i = 0; i < 50000; ++i)
        CountJudgement(record, QStringLiteral("熟語%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("じゅくごのよみかた"),
                       QStringLiteral("四字熟語の意味を説明する二十文字ほどの文です"), i % 3 == 0,
                       QDateTime(QDate(2026, 12, 15), QTime(9, 0)).addSecs(i));
    const QByteArray bytes = EncodeReview(record);
    for (auto _ : state) {
        const auto read = DecodeReview(bytes, QDateTime());
        if (!read || read->Entries.size() != 50000) {
            state.SkipWithError("the record did not read back whole");
            return;
        }
        benchmark::DoNotOptimize(read->Entries.data());
    }
    state.counters["file_MB"] = double(bytes.size()) / 1e6;
}
BENCHMARK(BM_ReadReviewRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
