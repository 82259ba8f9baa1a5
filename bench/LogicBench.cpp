// Whole games of the rules alone: start-up, three rounds played by the scripted player in
// simulated time, and the best score written at the end.
#include <benchmark/benchmark.h>

#include <memory>

#include "Simulation.h"
#include "core/BuiltinProblems.h"
#include "core/GameFileNames.h"
#include "play/RoundClock.h"
#include "play/RoundSetUp.h"
#include "store/ReviewFile.h"
#include "store/SavedGame.h"
#include "ui/LocalTimeZone.h"

namespace {

// A record in which every built-in idiom was met 30 days ago, a third of them missed: with the
// setting on, every deal finds idioms due and picks the weakest.
QByteArray RecordOfEveryIdiomMetLongAgo() {
    ReviewRecord record;
    const QDateTime met = FakeDesktop().now.addDays(-30);
    for (int n = 0; n < kBuiltinProblemCount; ++n)
        CountJudgement(record, QString::fromUtf8(kBuiltinProblems[n].Idiom), QString::fromUtf8(kBuiltinProblems[n].Reading),
                       QString::fromUtf8(kBuiltinProblems[n].Meaning), n % 3 != 0, met.addSecs(n));
    return EncodeReview(record);
}

// Plays one game at the beginner level; false when the player did not clear all three rounds.
// With `dealWeak`, 苦手な熟語を多めに出す is on over `record`.
bool PlayWholeGame(benchmark::State& state, quint64 seed, long long& simulatedMs, bool dealWeak = false,
                   const QByteArray& record = {}) {
    // The temporary folder standing in for the game's folder is the harness, not the game: made
    // and removed outside the timing. The game's sounds lie in it, as beside the real game.
    state.PauseTiming();
    auto game = std::make_unique<Game>([&](FakeDesktop& d) {
        d.WriteResultBitmaps();
        for (const char* sound : {"Down", "Ending", "GameClear", "Seikai", "Shometu1", "Shometu2", "Shutugen",
                                  "StageClear", "buzz"})
            d.WriteFile(QStringLiteral("data\\%1.wav").arg(QLatin1String(sound)), QByteArray());
        if (dealWeak) d.WriteFile(kReviewFile, record);
        state.ResumeTiming();
    });
    Game& t = *game;
    t.g.Random.Seed(seed);
    t.g.DealWeakIdioms = dealWeak;
    if (dealWeak && t.g.Review.Entries.size() != kBuiltinProblemCount) return false;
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

// Whole games, each with its own seed; with `dealWeak`, 苦手な熟語を多めに出す on.
void RunWholeGames(benchmark::State& state, bool dealWeak) {
    const QByteArray record = dealWeak ? RecordOfEveryIdiomMetLongAgo() : QByteArray();
    quint64 seed = 1;
    long long simulatedMs = 0;
    for (auto _ : state) {
        if (!PlayWholeGame(state, seed++, simulatedMs, dealWeak, record)) {
            state.SkipWithError("the scripted player lost a game, or the game did not read the record");
            return;
        }
    }
    state.counters["simulated_s_per_game"] = double(simulatedMs) / 1000.0 / double(state.iterations());
}

void BM_WholeGames(benchmark::State& state) { RunWholeGames(state, false); }
BENCHMARK(BM_WholeGames)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with 苦手な熟語を多めに出す on, over a record of every built-in idiom met: each deal
// weighs the whole record's recall.
void BM_WholeGamesDealingWeakIdioms(benchmark::State& state) { RunWholeGames(state, true); }
BENCHMARK(BM_WholeGamesDealingWeakIdioms)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    // Made entry by entry: counting stops at the record's limit of idioms, reading does not.
    ReviewRecord record;
    const QDateTime judged(QDate(2026, 12, 15), QTime(0, 0), Qt::UTC);
    for (int i = 0; i < 50000; ++i) {
        const bool correct = i % 3 == 0;  // each as after its first judgement
        record.Entries.append(ReviewEntry{QStringLiteral("熟語%1").arg(i, 5, 10, QLatin1Char('0')),
                                          QStringLiteral("じゅくごのよみかた"),
                                          QStringLiteral("四字熟語の意味を説明する二十文字ほどの文です"), correct ? 0 : 1,
                                          correct ? 1 : 0, correct ? QDate() : judged.date(), judged.addSecs(i),
                                          correct ? 2.3065 : 0.212, correct ? 2.118104 : 6.4133});
    }
    const QByteArray bytes = EncodeReview(record);
    for (auto _ : state) {
        const auto read = DecodeReview(bytes, QDateTime());
        if (!read || read->Entries.size() != 50000) {
            state.SkipWithError("the record did not read back whole");
            return;
        }
        benchmark::DoNotOptimize(read->Entries.data());
    }
    // A label, not a counter: the CSV report wants the same counters in every benchmark.
    state.SetLabel(QStringLiteral("file %1 MB").arg(double(bytes.size()) / 1e6, 0, 'f', 1).toStdString());
}
BENCHMARK(BM_ReadReviewRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    ReadLocalTimeZoneOnce();  // as the game does at start
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
