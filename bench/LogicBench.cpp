// Whole games of the rules alone: start-up, three rounds played by the scripted player in
// simulated time, and the best score written at the end.
#include <benchmark/benchmark.h>

#include <memory>

#include "Simulation.h"
#include "core/BuiltinProblems.h"
#include "core/DictionaryBank.h"
#include "core/GameFileNames.h"
#include "play/Dealing.h"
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

// A record in which every idiom of すべての熟語 was met 30 days ago, a third of them missed.
QByteArray RecordOfEveryBankIdiomMetLongAgo() {
    ReviewRecord record;
    const QDateTime met = FakeDesktop().now.addDays(-30);
    int n = 0;
    for (int b = 0; b < kBuiltinProblemCount; ++b, ++n)
        CountJudgement(record, QString::fromUtf8(kBuiltinProblems[b].Idiom), QString::fromUtf8(kBuiltinProblems[b].Reading),
                       QString::fromUtf8(kBuiltinProblems[b].Meaning), n % 3 != 0, met.addSecs(n));
    for (const DictionaryIdiom& d : DictionaryBank()) {
        CountJudgement(record, d.Idiom, d.Reading, d.Meaning, n % 3 != 0, met.addSecs(n));
        ++n;
    }
    return EncodeReview(record);
}

// Plays one game at the beginner level; false when the player did not clear all three rounds.
// With `dealWeak`, 苦手な熟語を多めに出す is on over `record`; with `everyIdiom`, over すべての熟語.
bool PlayWholeGame(benchmark::State& state, quint64 seed, long long& simulatedMs, bool dealWeak = false,
                   const QByteArray& record = {}, bool everyIdiom = false) {
    // The temporary folder standing in for the game's folder is the harness, not the game: made
    // and removed outside the timing. The game's sounds lie in it, as beside the real game.
    state.PauseTiming();
    auto game = std::make_unique<Game>([&](FakeDesktop& d) {
        d.WriteResultBitmaps();
        for (const char* sound : {"Down", "Ending", "GameClear", "Seikai", "Shometu1", "Shometu2", "Shutugen",
                                  "StageClear", "buzz"})
            d.WriteFile(QStringLiteral("data\\%1.wav").arg(QLatin1String(sound)), QByteArray());
        if (dealWeak) d.WriteFile(kReviewFile, record);
        if (everyIdiom) d.WriteFile(kSettingsFile, "[Problems]\r\nRange=3\r\n");
        state.ResumeTiming();
    });
    Game& t = *game;
    t.g.Random.Seed(seed);
    t.g.DealWeakIdioms = dealWeak;
    if (dealWeak && t.g.Review.Entries.isEmpty()) return false;
    if (everyIdiom && t.g.RangeInPlay != ProblemRange::All) return false;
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

// Whole games, each with its own seed; with `dealWeak`, 苦手な熟語を多めに出す on (over a record of
// every built-in idiom met, or with `everyIdiomMet` of every idiom of すべての熟語); with
// `everyIdiom`, over すべての熟語.
void RunWholeGames(benchmark::State& state, bool dealWeak, bool everyIdiom = false, bool everyIdiomMet = false) {
    const QByteArray record = !dealWeak      ? QByteArray()
                              : everyIdiomMet ? RecordOfEveryBankIdiomMetLongAgo()
                                              : RecordOfEveryIdiomMetLongAgo();
    quint64 seed = 1;
    long long simulatedMs = 0;
    for (auto _ : state) {
        if (!PlayWholeGame(state, seed++, simulatedMs, dealWeak, record, everyIdiom)) {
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

// The same over すべての熟語: /0 over the record of every built-in idiom met, as above; /1 over
// one of every idiom of the range met a month ago, each deal weighing 1,415 idioms and each
// round's end writing them all.
void BM_WholeGamesOverEveryIdiomDealingWeakIdioms(benchmark::State& state) { RunWholeGames(state, true, true, state.range(0) == 1); }
BENCHMARK(BM_WholeGamesOverEveryIdiomDealingWeakIdioms)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One deal with 苦手な熟語を多めに出す on over a record of 5,000 idioms, all due and none of them in
// the bank (すべての熟語): each is looked up, none found, and the designed draw deals.
void BM_OneDealOverFiveThousandDueIdiomsNotInTheBank(benchmark::State& state) {
    ReviewRecord record;
    const QDateTime met = FakeDesktop().now.addDays(-60);
    for (int i = 0; i < 5000; ++i)
        CountJudgement(record, QStringLiteral("無い熟語%1").arg(i, 4, 10, QLatin1Char('0')), {}, {}, false, met.addSecs(i));
    const QByteArray bytes = EncodeReview(record);
    Game t([&](FakeDesktop& d) {
        d.WriteFile(kReviewFile, bytes);
        d.WriteFile(kSettingsFile, "[Problems]\r\nRange=3\r\n");
    });
    t.Playing(1);
    t.g.DealWeakIdioms = true;
    if (t.g.Review.Entries.size() != 5000 || t.g.RangeInPlay != ProblemRange::All) {
        state.SkipWithError("the record or the range was not read");
        return;
    }
    for (auto _ : state) {
        if (!DealProblemIntoRow(t.g, 0) || t.g.SlotProblem[t.g.DealtSlot] < 0) {
            state.SkipWithError("nothing dealt");
            return;
        }
        t.g.SlotIdiom[t.g.DealtSlot].clear();
    }
}
BENCHMARK(BM_OneDealOverFiveThousandDueIdiomsNotInTheBank)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// A first-version record of 30,000 idioms, as versions before the cap could write: each judged,
// with texts as long as the built-in problems'.
QByteArray FirstVersionRecordOf30000() {
    QByteArray file = "{\"kind\": \"mojifuru review\", \"version\": 1, \"idioms\": [";
    for (int i = 0; i < 30000; ++i)
        file += (i ? ",\n" : "") + QStringLiteral("{\"idiom\": \"熟語%1\", \"reading\": \"じゅくごのよみかた\", "
                                                  "\"meaning\": \"四字熟語の意味を説明する二十文字ほどの文です\", "
                                                  "\"misses\": %2, \"hits\": 3, \"lastMiss\": \"2026-11-%3\"}")
                                       .arg(i, 5, 10, QLatin1Char('0'))
                                       .arg(i % 3)
                                       .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                       .toUtf8();
    return file + "]}";
}

// A record at the cap of 10,000 idioms, each with its sixteen judgements kept, as years of play
// over a bank larger than the cap leave it.
QByteArray RecordAtTheCapWithFullHistories() {
    ReviewRecord record;
    const QDateTime start(QDate(2026, 1, 1), QTime(19, 0), Qt::UTC);
    for (int i = 0; i < 10000; ++i) {
        const BuiltinProblem& p = kBuiltinProblems[i % kBuiltinProblemCount];
        ReviewEntry& e = EntryFor(record, QString::fromUtf8(p.Idiom) + QString::number(i));
        e.Reading = QString::fromUtf8(p.Reading);
        e.Meaning = QString::fromUtf8(p.Meaning);
        e.Misses = 4;
        e.Hits = 12;
        e.LastMiss = start.date().addDays(i % 300);
        e.LastJudged = start.addSecs(60 * i);
        e.Stability = 12.5;
        e.Difficulty = 5.25;
        for (int j = 0; j < 16; ++j) e.History.append(ReviewJudgement{29000000 + 1440 * j + i % 1440, j % 4 != 0});
    }
    for (int d = 0; d < 400; ++d) record.Days.append(ReviewDay{start.date().addDays(d - 399), 40, 12});
    return EncodeReview(record);
}

const QByteArray& ReviewRecordOf(int kind) {
    static const QByteArray first = FirstVersionRecordOf30000(), atCap = RecordAtTheCapWithFullHistories();
    return kind == 0 ? first : atCap;
}

// Start-up's reading of a large 復習 record (the file's size is reported): state.range(0) is 0
// for the first-version record of 30,000 idioms, cut to the cap as it is read, 1 for the record at
// the cap with full histories.
void BM_ReadReviewRecord(benchmark::State& state) {
    const QByteArray& bytes = ReviewRecordOf(int(state.range(0)));
    for (auto _ : state) {
        const ReviewReading read = ReadReview(bytes, FakeDesktop().now);
        if (read.Result != ReviewReading::Outcome::Read || read.Record.Entries.size() != 10000) {
            state.SkipWithError("the record did not read back to the cap");
            return;
        }
        benchmark::DoNotOptimize(read.Record.Entries.data());
    }
    // A label, not a counter: the CSV report wants the same counters in every benchmark.
    state.SetLabel(QStringLiteral("file %1 MB").arg(double(bytes.size()) / 1e6, 0, 'f', 1).toStdString());
}
BENCHMARK(BM_ReadReviewRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first round's end after start-up read such a record: a new idiom judged (one of the cap's
// must go) and the whole record written, synced, on the machine's own disk. For the first
// version, the file as it was is written beside it too.
void BM_FirstRoundEndAfterReading(benchmark::State& state) {
    const QByteArray& bytes = ReviewRecordOf(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>([&](FakeDesktop& d) {
            d.MakeDataFolder();
            d.WriteFile(kReviewFile, bytes);
        });
        Game& t = *game;
        if (t.g.Review.Entries.size() != 10000) {
            state.SkipWithError("start-up did not read the record to the cap");
            return;
        }
        state.ResumeTiming();
        CountJudgement(t.g.Review, QStringLiteral("一期一会"), QStringLiteral("いちごいちえ"), QStringLiteral("生涯に一度限りの出会い"),
                       false, t.desktop.Now());
        if (!KeepReview(t.g, t.desktop)) {
            state.SkipWithError("the record was not written");
            return;
        }
        state.PauseTiming();
        game.reset();  // the harness's folder, removed outside the timing
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstRoundEndAfterReading)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    ReadLocalTimeZoneOnce();  // as the game does at start
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
