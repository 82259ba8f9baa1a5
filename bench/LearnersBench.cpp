// Simulated learners play 60 days of the real game logic, with 苦手な熟語を多めに出す off and on,
// and the table says how many idioms each recalls at the end. Run: tools/learners.sh.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "MistakePlayer.h"
#include "PracticeList.h"
#include "SimulatedLearner.h"
#include "Simulation.h"
#include "core/BuiltinProblems.h"
#include "ui/LocalTimeZone.h"

namespace {

struct Schedule {
    const char* Name;
    int Sessions;
    int DaysApart;
    int Rounds;  // a session's rounds at most: a game over ends it
    int Added;   // problems in the player's list
};

const Schedule kDaily{"(a) a whole game a day, built-in bank", 60, 1, 3, 0};
const Schedule kEveryOtherDay{"(b) one round every other day, built-in bank + 500 added", 30, 2, 1, 500};

// What-if, never the game's own setting: idioms count as due below this recall instead of the
// game's 0.9 (the record's recall is shifted by the difference before the dealing sees it).
std::optional<double> gDueBelow;
// What-if: with the setting on, only every N-th deal may go to a due idiom (the others are the
// designed draw), as flash-card programs keep a share of each day for new cards.
int gDueEvery = 1;
// What-if: among the due idioms the strongest first, the idiom likeliest to be recalled.
bool gStrongestFirst = false;
// What-if: no relearning step (a missed idiom waits for its recall to fall like any other).
bool gNoRelearning = false;

// The first evening's game; the measure is taken 60 days later, on day 61.
const QDateTime kFirstDay(QDate(2027, 1, 4), QTime(19, 0));

struct Outcome {
    double Recalled = 0;       // the sum of the true recall over the whole bank on day 61
    double MeanRecallMet = 0;  // over the idioms met
    double MissesPerSession = 0;
    double Met = 0;
    double DealsPerSession = 0;
    double ShareCleared = 0;  // of the rounds played, those that ran to time rather than ending full
    int Rounds = 0;
};

int TotalMisses(const ReviewRecord& record) {
    int misses = 0;
    for (const ReviewEntry& e : record.Entries) misses += e.Misses;
    return misses;
}

[[noreturn]] void Fail(const char* what, quint64 learner) {
    std::fprintf(stderr, "learner %llu: %s\n", static_cast<unsigned long long>(learner), what);
    std::exit(1);
}

// The game folders live in memory where there is a tmpfs: each round end writes the record,
// synced, and a disk's syncs would be most of the run.
QString FolderTemplate() {
    const QDir shm(QStringLiteral("/dev/shm"));
    return (shm.exists() ? shm.path() : QDir::tempPath()) + QStringLiteral("/mojifuru-learner-XXXXXX");
}

Outcome Learn(const Schedule& schedule, quint64 learner, bool dealWeak) {
    QTemporaryDir folder(FolderTemplate());
    {
        FakeDesktop lay;
        lay.UseFolder(folder.path());
        lay.WriteResultBitmaps();
        for (const char* sound : {"Down", "Ending", "GameClear", "Seikai", "Shometu1", "Shometu2", "Shutugen",
                                  "StageClear", "buzz"})
            lay.WriteFile(QStringLiteral("data\\%1.wav").arg(QLatin1String(sound)), QByteArray());
        if (schedule.Added > 0) lay.WriteFile(QStringLiteral("追加問題.txt"), PracticeList(schedule.Added));
    }
    QStringList bank;
    for (const BuiltinProblem& p : kBuiltinProblems) bank << QString::fromUtf8(p.Idiom);
    SimulatedLearner mind(learner, bank, kFirstDay);
    bank << PracticeIdioms(schedule.Added);

    Outcome out;
    int misses = 0, missesKept = 0, deals = 0, cleared = 0;
    for (int session = 0; session < schedule.Sessions; ++session) {
        const QDateTime start = kFirstDay.addDays(qint64(session) * schedule.DaysApart);
        Game t([&](FakeDesktop& d) {
            d.UseFolder(folder.path());
            d.now = start;
            d.today = start.date();
            d.seed = learner * 1000 + quint64(session);  // the same games off and on
        });
        if (t.g.AddedCount != schedule.Added) Fail("the game did not take every added problem", learner);
        if (TotalMisses(t.g.Review) != missesKept) Fail("the record was not carried to the next start", learner);
        t.g.DealWeakIdioms = dealWeak;
        if (gDueBelow || gStrongestFirst)
            t.g.Due.Recall = [shift = 0.9 - gDueBelow.value_or(0.9)](const ReviewEntry& e, const QDateTime& now) {
                std::optional<double> recall = RecallNow(e, now);
                if (recall) *recall += shift;
                // The same idioms due, in the opposite order.
                if (recall && gStrongestFirst && *recall < 0.9) *recall = std::max(0.0, 0.9 - 1e-9 - *recall);
                return recall;
            };
        MistakePlayer player(t);
        int dealsThisSession = 0;
        player.planForIdiom = [&](const QString& idiom) {
            ++deals;
            ++dealsThisSession;
            t.g.DealWeakIdioms = dealWeak && dealsThisSession % gDueEvery == 0;
            MistakePlayer::Plan plan;
            plan.wrong = !mind.Attempt(idiom, t.desktop.now);
            return plan;
        };
        Simulation sim(t);
        sim.beforeTick = [&](Simulation::Timer) {
            t.desktop.now = start.addMSecs(sim.elapsedMs);
            t.desktop.today = t.desktop.now.date();
        };
        sim.afterEvent = [&] {
            if (gNoRelearning) t.g.Due.Relearning.clear();
            player();
        };
        for (int round = 0; round < schedule.Rounds; ++round) {
            t.Press(Key::Enter);
            sim.Sync();
            player();
            if (!sim.RunUntil([&] { return !t.g.RoundClock.Enabled; }, 2000)) Fail("a round did not end", learner);
            ++out.Rounds;
            if (!t.g.RoundCleared) break;
            ++cleared;
        }
        misses += TotalMisses(t.g.Review) - missesKept;
        missesKept = TotalMisses(t.g.Review);
        t.Quit();
    }

    const QDateTime end = kFirstDay.addDays(60);
    for (const QString& idiom : bank) out.Recalled += mind.Recall(idiom, end);
    for (const QString& idiom : mind.Met()) out.MeanRecallMet += mind.Recall(idiom, end);
    out.Met = double(mind.Met().size());
    out.MeanRecallMet /= std::max(1.0, out.Met);
    out.MissesPerSession = double(misses) / schedule.Sessions;
    out.DealsPerSession = double(deals) / schedule.Sessions;
    out.ShareCleared = double(cleared) / out.Rounds;
    return out;
}

struct Interval {
    double Mean, Half;  // 95 %: mean ± 1.96 sd / √n
};

Interval Over(const std::vector<double>& v) {
    double sum = 0, squares = 0;
    for (double x : v) sum += x;
    const double mean = sum / double(v.size());
    for (double x : v) squares += (x - mean) * (x - mean);
    const double sd = v.size() > 1 ? std::sqrt(squares / double(v.size() - 1)) : 0;
    return {mean, 1.96 * sd / std::sqrt(double(v.size()))};
}

QString Shown(Interval i, int decimals) {
    return QStringLiteral("%1 ± %2").arg(i.Mean, 0, 'f', decimals).arg(i.Half, 0, 'f', decimals);
}

void Report(const Schedule& schedule, int learners) {
    std::vector<Outcome> off, on;
    for (int i = 1; i <= learners; ++i) {
        off.push_back(Learn(schedule, quint64(i), false));
        on.push_back(Learn(schedule, quint64(i), true));
        std::fprintf(stderr, "\r%s: %d/%d learners", schedule.Name, i, learners);
    }
    std::fprintf(stderr, "\n");
    struct Measure {
        const char* Name;
        double Outcome::*Field;
        int Decimals;
    };
    const bool perRound = schedule.Rounds == 1;
    const Measure measures[] = {{"idioms recalled on day 61 (expected)", &Outcome::Recalled, 1},
                                {"mean recall of the idioms met", &Outcome::MeanRecallMet, 3},
                                {perRound ? "misses per round" : "misses per game", &Outcome::MissesPerSession, 2},
                                {"context: idioms met", &Outcome::Met, 1},
                                {perRound ? "context: problems dealt per round" : "context: problems dealt per game",
                                 &Outcome::DealsPerSession, 1},
                                {"context: share of rounds cleared (not ended by a full pit)", &Outcome::ShareCleared, 2}};
    for (const Measure& m : measures) {
        std::vector<double> a, b, d;
        for (size_t i = 0; i < off.size(); ++i) {
            a.push_back(off[i].*m.Field);
            b.push_back(on[i].*m.Field);
            d.push_back(on[i].*m.Field - off[i].*m.Field);
        }
        std::printf("| %s | %s | %s | %s | %s |\n", schedule.Name, m.Name, qPrintable(Shown(Over(a), m.Decimals)),
                    qPrintable(Shown(Over(b), m.Decimals)), qPrintable(Shown(Over(d), m.Decimals)));
    }
    std::vector<double> a, d;
    for (size_t i = 0; i < off.size(); ++i) {
        a.push_back(off[i].Recalled);
        d.push_back(on[i].Recalled - off[i].Recalled);
    }
    const Interval base = Over(a), gain = Over(d);
    const double relative = gain.Mean / base.Mean;
    const bool daily = schedule.Rounds > 1;
    const bool met = daily ? gain.Mean + gain.Half >= 0 : relative >= 0.10 && gain.Mean - gain.Half > 0;
    std::printf("| %s | goal: %s | | | %+.1f %% (%+.1f … %+.1f idioms): %s |\n", schedule.Name,
                daily ? "on not below off (the interval of on − off reaches 0 or above)"
                      : "on ≥ 1.10 × off and the interval of on − off above 0",
                100 * relative, gain.Mean - gain.Half, gain.Mean + gain.Half, met ? "met" : "missed");
}

}  // namespace

int main(int argc, char** argv) {
    // As the game does; without it most of the run went to the zone file's status, for the
    // harness moves the desktop's local clock at every 100 ms step.
    ReadLocalTimeZoneOnce();
    QCoreApplication app(argc, argv);
    int learners = 50;
    QString which = QStringLiteral("ab");
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QStringLiteral("--learners")) learners = args[i + 1].toInt();
        else if (args[i] == QStringLiteral("--schedule")) which = args[i + 1];
        else if (args[i] == QStringLiteral("--due-below")) gDueBelow = args[i + 1].toDouble();
        else if (args[i] == QStringLiteral("--due-every")) gDueEvery = args[i + 1].toInt();
        else if (args[i] == QStringLiteral("--order")) gStrongestFirst = args[i + 1] == QStringLiteral("strongest");
        else if (args[i] == QStringLiteral("--relearning")) gNoRelearning = args[i + 1] == QStringLiteral("off");
    }
    if (learners < 2 || gDueEvery < 1 || (args.size() % 2) == 0) {
        std::fprintf(stderr, "usage: bench_learners [--learners N (50)] [--schedule a|b|ab] [--due-below RECALL (what-if)]"
                             " [--due-every N (what-if)] [--order weakest|strongest (what-if)]"
                             " [--relearning on|off (what-if)]\n");
        return 2;
    }
    QElapsedTimer clock;
    clock.start();
    if (gDueBelow) std::printf("What-if: due below a recall of %.2f instead of the game's 0.9.\n\n", *gDueBelow);
    if (gNoRelearning) std::printf("What-if: no relearning step.\n\n");
    if (gStrongestFirst) std::printf("What-if: the due idioms dealt strongest first.\n\n");
    if (gDueEvery > 1) std::printf("What-if: with the setting on, only one deal in %d (the first, then every so many) may go to a due idiom.\n\n", gDueEvery);
    std::printf("| schedule | measure | off | on | on − off |\n| --- | --- | --- | --- | --- |\n");
    if (which.contains(QLatin1Char('a'))) Report(kDaily, learners);
    if (which.contains(QLatin1Char('b'))) Report(kEveryOtherDay, learners);
    std::fprintf(stderr, "%d learners in %.0f s\n", learners, double(clock.elapsed()) / 1000);
    return 0;
}
