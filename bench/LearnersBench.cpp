// Simulated learners of four kinds play the real game logic over five schedules, with
// 苦手な熟語を多めに出す off and on, and the table says how many idioms each recalls the day after the
// last session and, after 30 days without play, 30 days later. Run: tools/learners.sh.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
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
#include "core/DueLine.h"
#include "core/ProblemRange.h"
#include "core/ReviewRecord.h"
#include "play/ProblemBank.h"
#include "ui/LocalTimeZone.h"


namespace {

// A stretch of sessions played alike.
struct Phase {
    int Sessions;
    int DaysApart;
    int Rounds;      // a session's rounds at most: a game over ends it
    bool WholeBank;  // すべての熟語: the built-in idioms and the dictionary's
    bool SettingOn;  // 苦手な熟語を多めに出す on whichever side of the table: the stretch before
};

struct Schedule {
    char Letter;
    const char* Name;
    std::vector<Phase> Phases;
    int Added = 0;  // problems in the player's list
    // The days from the first session to the first measure: the day after the last stretch.
    int Span() const {
        int days = 0;
        for (const Phase& p : Phases) days += p.Sessions * p.DaysApart;
        return days;
    }
    bool WholeBank() const {
        return std::any_of(Phases.begin(), Phases.end(), [](const Phase& p) { return p.WholeBank; });
    }
};

const Schedule kDaily{'a', "(a) a whole game a day, built-in bank", {{60, 1, 3, false, false}}};
const Schedule kEveryOtherDay{'b', "(b) one round every other day, built-in bank + 500 added", {{30, 2, 1, false, false}}, 500};
const Schedule kWholeBank{'c', "(c) a whole game a day, すべての熟語 (built-in + dictionary)", {{60, 1, 3, true, false}}};
// The backlog: two months of the 170 with the setting on, then the whole bank. Both sides play the
// same first stretch, so the table compares what the setting does to a player who switches.
const Schedule kBacklog{'d', "(d) 60 days of the 170 with the setting on, then 30 whole games a day over すべての熟語",
                        {{60, 1, 3, false, true}, {30, 1, 3, true, false}}};
const Schedule kChanging{'e', "(e) a whole game a day for 30 days, then a round every other day for 30", {{30, 1, 3, false, false}, {15, 2, 1, false, false}}};

// What-if, never the game's own setting: idioms count as due below this recall instead of the
// game's due line (the record's recall is shifted by the difference before the dealing sees it).
std::optional<double> gDueBelow;
// What-if: with the setting on, only every N-th deal may go to a due idiom (the others are the
// designed draw), as flash-card programs keep a share of each day for new cards.
int gDueEvery = 1;
// What-if: at most one deal in N a due one instead of the game's kDealsPerDueDeal (1: no cap, as
// before the share), counted over a game's deals as the game counts them, in every game.
std::optional<int> gDueShare;
// What-if: the share (the game's, or --due-share's) only for a game that starts with more than
// this many idioms due instead of the game's kBacklogDueIdioms; no cap for any other.
std::optional<int> gShareAbove;
// What-if: in every game at most this many due deals in a row, then a designed one, instead of
// the game's share over a backlog.
std::optional<int> gDueRun;
// What-if: among the due idioms the strongest first, the idiom likeliest to be recalled.
bool gStrongestFirst = false;
// What-if: no relearning step (a missed idiom waits for its recall to fall like any other).
bool gNoRelearning = false;

// The first evening's game; the measures are taken 60 and 90 days later, on days 61 and 91.
const QDateTime kFirstDay(QDate(2027, 1, 4), QTime(19, 0));
constexpr double kFirm = 0.9;  // a recall this high counts an idiom as firmly known

struct Outcome {
    // Measured the day after the schedule's last stretch (day 61; 91 for the backlog), and 30 days later.
    double Recalled = 0;       // the sum of the true recall over the last bank dealt from
    double RecalledLater = 0;  // the same 30 days later, without play
    double Firm = 0;           // idioms at a true recall of at least kFirm
    double MeanRecallMet = 0;  // over the idioms met
    double MissesPerSession = 0;
    double Met = 0;
    double DictionaryMet = 0;  // of the idioms met, those of the dictionary bank
    double DealsPerSession = 0;
    double ShareCleared = 0;  // of the rounds played, those that ran to time rather than ending full
    double BankSize = 0;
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

// Every idiom the game can deal from, each once: read off the game once its range is in force.
QStringList BankIdioms(const GameState& g) {
    QStringList bank;
    QSet<QString> seen;
    for (int n = 0; n < BankSize(g); ++n)
        if (!seen.contains(IdiomOf(g, n))) {
            seen.insert(IdiomOf(g, n));
            bank << IdiomOf(g, n);
        }
    return bank;
}

// The record's day lines must be whole days of the player's zone: one line for each day that had
// play, at that day's date, as many as the sessions so far (a DST night moves no line).
void CheckDayLines(const ReviewRecord& record, const std::vector<QDate>& played, quint64 learner) {
    if (record.Days.size() != qsizetype(std::min<size_t>(played.size(), kMaxReviewDays)))
        Fail("the record's day lines are not one a day of play", learner);
    for (qsizetype i = 0; i < record.Days.size(); ++i)
        if (record.Days[i].Date != played[played.size() - size_t(record.Days.size()) + size_t(i)])
            Fail("a day line is not the local date of its day's play", learner);
}

Outcome Learn(const Schedule& schedule, LearnerKind kind, quint64 learner, bool dealWeak) {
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
    QStringList builtin;
    for (const BuiltinProblem& p : kBuiltinProblems) builtin << QString::fromUtf8(p.Idiom);
    SimulatedLearner mind(kind, learner, builtin, kFirstDay);
    QStringList bank;

    Outcome out;
    int misses = 0, missesKept = 0, deals = 0, cleared = 0, sessions = 0;
    std::vector<QDate> played;
    QDateTime start = kFirstDay;
    for (const Phase& phase : schedule.Phases) {
        bank.clear();
        const bool on = phase.SettingOn || dealWeak;
        for (int session = 0; session < phase.Sessions; ++session, ++sessions, start = start.addDays(phase.DaysApart)) {
            Game t([&](FakeDesktop& d) {
                d.UseFolder(folder.path());
                d.now = start;
                d.today = start.date();
                d.seed = learner * 1000 + quint64(sessions);  // the same games off and on
            });
            if (t.g.AddedCount != schedule.Added) Fail("the game did not take every added problem", learner);
            if (TotalMisses(t.g.Review) != missesKept) Fail("the record was not carried to the next start", learner);
            t.g.DealWeakIdioms = on;
            t.g.Range = phase.WholeBank ? ProblemRange::All : ProblemRange::Basic;
            if (gDueBelow || gStrongestFirst)
                t.g.Due.Recall = [&g = t.g](const ReviewEntry& e, const QDateTime& now) {
                    const double line = DueRecallLine(g.Review.Days, DayOfPlay(now.toLocalTime()));
                    std::optional<double> recall = RecallNow(e, now);
                    if (recall) *recall += line - gDueBelow.value_or(line);
                    // The same idioms due, in the opposite order.
                    if (recall && gStrongestFirst && *recall < line) *recall = std::max(0.0, line - 1e-9 - *recall);
                    return recall;
                };
            MistakePlayer player(t);
            int dealsThisSession = 0;
            // The game's own count says whether the next deal may be a due one: set from the
            // bench's count of deals since the last due deal, the first of a game free to be one.
            std::optional<int> share = gDueShare;
            if (gShareAbove) {  // the game's rule at another threshold
                const double line = DueRecallLine(t.g.Review.Days, DayOfPlay(start));
                const auto due = std::count_if(t.g.Review.Entries.cbegin(), t.g.Review.Entries.cend(), [&](const ReviewEntry& e) {
                    const std::optional<double> recall = RecallNow(e, start);
                    return recall && *recall < line;
                });
                share = due > *gShareAbove ? gDueShare.value_or(kDealsPerDueDeal) : 1;
            }
            int sinceDueDeal = share.value_or(1) - 1;
            int dueInARow = 0;
            const auto allowShare = [&] {
                if (gDueRun) {
                    t.g.Due.Backlog = true;
                    t.g.Due.DealsSinceDueDeal = dueInARow >= *gDueRun ? 0 : kDealsPerDueDeal - 1;
                    return;
                }
                if (!share) return;
                // The game's own share holds only over a backlog: the what-if's holds for any game.
                t.g.Due.Backlog = true;
                t.g.Due.DealsSinceDueDeal = sinceDueDeal >= *share - 1 ? kDealsPerDueDeal - 1 : 0;
            };
            allowShare();
            player.planForIdiom = [&](const QString& idiom) {
                ++deals;
                ++dealsThisSession;
                // A due deal leaves the game's count at 0, any other deal above it.
                sinceDueDeal = t.g.Due.DealsSinceDueDeal == 0 ? 0 : sinceDueDeal + 1;
                dueInARow = t.g.Due.DealsSinceDueDeal == 0 ? dueInARow + 1 : 0;
                allowShare();
                t.g.DealWeakIdioms = on && dealsThisSession % gDueEvery == 0;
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
            for (int round = 0; round < phase.Rounds; ++round) {
                t.Press(Key::Enter);
                sim.Sync();
                if (bank.isEmpty()) bank = BankIdioms(t.g);
                player();
                if (!sim.RunUntil([&] { return !t.g.RoundClock.Enabled; }, 2000)) Fail("a round did not end", learner);
                ++out.Rounds;
                if (!t.g.RoundCleared) break;
                ++cleared;
            }
            if (played.empty() || played.back() != t.desktop.today) played.push_back(t.desktop.today);
            CheckDayLines(t.g.Review, played, learner);
            misses += TotalMisses(t.g.Review) - missesKept;
            missesKept = TotalMisses(t.g.Review);
            t.Quit();
        }
    }

    const QDateTime end = kFirstDay.addDays(schedule.Span()), later = end.addDays(30);
    for (const QString& idiom : bank) {
        const double recall = mind.Recall(idiom, end);
        out.Recalled += recall;
        out.Firm += recall >= kFirm ? 1 : 0;
        out.RecalledLater += mind.Recall(idiom, later);
    }
    const QSet<QString> builtinSet(builtin.begin(), builtin.end());
    const QStringList added = PracticeIdioms(schedule.Added);
    const QSet<QString> addedSet(added.begin(), added.end());
    for (const QString& idiom : mind.Met()) {
        out.MeanRecallMet += mind.Recall(idiom, end);
        if (!builtinSet.contains(idiom) && !addedSet.contains(idiom)) ++out.DictionaryMet;
    }
    out.Met = double(mind.Met().size());
    out.MeanRecallMet /= std::max(1.0, out.Met);
    out.MissesPerSession = double(misses) / sessions;
    out.DealsPerSession = double(deals) / sessions;
    out.ShareCleared = double(cleared) / out.Rounds;
    out.BankSize = double(bank.size());
    return out;
}

struct Interval {
    double Mean, Half;  // 95 %: mean ± 1.96 sd / √n
    double Low() const { return Mean - Half; }
    double High() const { return Mean + Half; }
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

struct Tables {
    QStringList Main, Context;
    int Met = 0, Missed = 0;
};

struct Measure {
    const char* Name;
    double Outcome::*Field;
    int Decimals;
};

// off, on and the paired on − off of one measure
struct Paired {
    Interval Off, On, Gain;
};

Paired Pair(const std::vector<Outcome>& off, const std::vector<Outcome>& on, double Outcome::*field) {
    std::vector<double> a, b, d;
    for (size_t i = 0; i < off.size(); ++i) {
        a.push_back(off[i].*field);
        b.push_back(on[i].*field);
        d.push_back(on[i].*field - off[i].*field);
    }
    return {Over(a), Over(b), Over(d)};
}

QString Row(const Schedule& schedule, LearnerKind kind, const Measure& m, const Paired& p) {
    return QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 |")
        .arg(QString::fromUtf8(schedule.Name), QLatin1String(KindName(kind)), QString::fromUtf8(m.Name),
             Shown(p.Off, m.Decimals), Shown(p.On, m.Decimals), Shown(p.Gain, m.Decimals));
}

QString Span(const Interval& gain, int decimals) {
    return QStringLiteral("%1 … %2").arg(gain.Low(), 0, 'f', decimals).arg(gain.High(), 0, 'f', decimals);
}

void Report(const Schedule& schedule, LearnerKind kind, int learners, Tables& tables) {
    std::vector<Outcome> off, on;
    for (int i = 1; i <= learners; ++i) {
        off.push_back(Learn(schedule, kind, quint64(i), false));
        on.push_back(Learn(schedule, kind, quint64(i), true));
        std::fprintf(stderr, "\r%c, %s: %d/%d learners", schedule.Letter, KindName(kind), i, learners);
    }
    std::fprintf(stderr, "\n");
    const bool perRound = schedule.Phases.back().Rounds == 1;
    const QByteArray day = QByteArray::number(schedule.Span() + 1), dayLater = QByteArray::number(schedule.Span() + 31);
    const QByteArray recalledName = "idioms recalled on day " + day + " (expected)";
    const QByteArray laterName = "idioms recalled on day " + dayLater + ", after 30 days without play (expected)";
    const QByteArray firmName = "idioms at a recall ≥ 0.9 on day " + day;
    const Measure recalled{recalledName.constData(), &Outcome::Recalled, 1};
    const Measure later{laterName.constData(), &Outcome::RecalledLater, 1};
    const Measure firm{firmName.constData(), &Outcome::Firm, 1};
    const Measure dictionaryMet{"dictionary idioms met", &Outcome::DictionaryMet, 1};
    const Paired pRecalled = Pair(off, on, recalled.Field), pLater = Pair(off, on, later.Field),
                 pFirm = Pair(off, on, firm.Field), pDictionary = Pair(off, on, dictionaryMet.Field);
    tables.Main << Row(schedule, kind, recalled, pRecalled) << Row(schedule, kind, later, pLater)
                << Row(schedule, kind, firm, pFirm);
    const bool backlog = schedule.Letter == 'd';
    if (backlog) tables.Main << Row(schedule, kind, dictionaryMet, pDictionary);

    // On is not below off on either day; for the FSRS kinds in (b) and (c), it also gains idioms
    // firmly known; in the backlog, on meets at least half the dictionary idioms off meets.
    const bool wantFirm = kind != LearnerKind::HalfLife && (schedule.Letter == 'b' || schedule.Letter == 'c');
    const bool notBelow = pRecalled.Gain.High() >= 0 && pLater.Gain.High() >= 0;
    const bool gainsFirm = pFirm.Gain.Low() > 0;
    std::vector<double> halfShort;  // on − off / 2, paired
    for (size_t i = 0; i < off.size(); ++i) halfShort.push_back(on[i].DictionaryMet - off[i].DictionaryMet / 2);
    const Interval pHalf = Over(halfShort);
    const bool metHalf = pHalf.High() >= 0;
    const bool met = notBelow && (!wantFirm || gainsFirm) && (!backlog || metHalf);
    ++(met ? tables.Met : tables.Missed);
    QString goal = QStringLiteral("on − off day %1: %2; day %3: %4")
                       .arg(QLatin1String(day), Span(pRecalled.Gain, 1), QLatin1String(dayLater), Span(pLater.Gain, 1));
    if (wantFirm) goal += QStringLiteral("; ≥ 0.9: %1").arg(Span(pFirm.Gain, 1));
    if (backlog) goal += QStringLiteral("; dictionary idioms met, on − off/2: %1").arg(Span(pHalf, 1));
    tables.Main << QStringLiteral("| %1 | %2 | goal: on not below off on days %3 and %4%5 | | | %6: %7 |")
                       .arg(QString::fromUtf8(schedule.Name), QLatin1String(KindName(kind)), QLatin1String(day),
                            QLatin1String(dayLater),
                            wantFirm   ? QStringLiteral(", and more idioms at ≥ 0.9")
                            : backlog ? QStringLiteral(", and on meets half the dictionary idioms off meets or more")
                                      : QString(),
                            goal, met ? QStringLiteral("met") : QStringLiteral("missed"));

    const QByteArray meanName = "mean recall of the idioms met, day " + day;
    const Measure context[] = {{meanName.constData(), &Outcome::MeanRecallMet, 3},
                               {perRound ? "misses per round" : "misses per game", &Outcome::MissesPerSession, 2},
                               {"idioms met", &Outcome::Met, 1},
                               {perRound ? "problems dealt per round" : "problems dealt per game",
                                &Outcome::DealsPerSession, 1},
                               {"share of rounds cleared (not ended by a full pit)", &Outcome::ShareCleared, 2},
                               {"idioms in the bank", &Outcome::BankSize, 0}};
    for (const Measure& m : context) tables.Context << Row(schedule, kind, m, Pair(off, on, m.Field));
}

}  // namespace

int main(int argc, char** argv) {
    // As the game does; without it most of the run went to the zone file's status, for the
    // harness moves the desktop's local clock at every 100 ms step.
    ReadLocalTimeZoneOnce();
    QCoreApplication app(argc, argv);
    int learners = 50;
    QString which = QStringLiteral("abcde");
    QString kinds = QStringLiteral("all");
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QStringLiteral("--learners")) learners = args[i + 1].toInt();
        else if (args[i] == QStringLiteral("--schedule")) which = args[i + 1];
        else if (args[i] == QStringLiteral("--kind")) kinds = args[i + 1];
        else if (args[i] == QStringLiteral("--due-below")) gDueBelow = args[i + 1].toDouble();
        else if (args[i] == QStringLiteral("--due-every")) gDueEvery = args[i + 1].toInt();
        else if (args[i] == QStringLiteral("--due-share")) gDueShare = args[i + 1].toInt();
        else if (args[i] == QStringLiteral("--share-above")) gShareAbove = args[i + 1].toInt();
        else if (args[i] == QStringLiteral("--due-run")) gDueRun = args[i + 1].toInt();
        else if (args[i] == QStringLiteral("--order")) gStrongestFirst = args[i + 1] == QStringLiteral("strongest");
        else if (args[i] == QStringLiteral("--relearning")) gNoRelearning = args[i + 1] == QStringLiteral("off");
    }
    std::vector<LearnerKind> chosenKinds;
    if (kinds == QStringLiteral("all"))
        chosenKinds = {LearnerKind::Fsrs, LearnerKind::Steep, LearnerKind::HalfLife, LearnerKind::Kanji};
    else if (const std::optional<LearnerKind> k = KindNamed(kinds)) chosenKinds = {*k};
    std::vector<const Schedule*> schedules;
    for (const Schedule* s : {&kDaily, &kEveryOtherDay, &kWholeBank, &kBacklog, &kChanging})
        if (which.contains(QLatin1Char(s->Letter))) schedules.push_back(s);
    if (learners < 2 || gDueEvery < 1 || (gDueShare && *gDueShare < 1) || (gDueRun && (*gDueRun < 1 || gDueShare || gShareAbove)) || (args.size() % 2) == 0 || chosenKinds.empty() || schedules.empty()) {
        std::fprintf(stderr, "usage: bench_learners [--learners N (50)] [--schedule a|b|c|d|e|abcde...]"
                             " [--kind fsrs|steep|halflife|kanji|all] [--due-below RECALL (what-if)]"
                             " [--due-every N (what-if)] [--due-share N (what-if)] [--share-above DUE (what-if)] [--due-run N (what-if)] [--order weakest|strongest (what-if)]"
                             " [--relearning on|off (what-if)]\n");
        return 2;
    }
    QElapsedTimer clock;
    clock.start();
    Tables tables;
    for (const Schedule* s : schedules)
        for (LearnerKind k : chosenKinds) Report(*s, k, learners, tables);

    std::printf("The game's due line: a recall of %.2f to %.2f, by the player's last %d days; in a game that starts with"
                " more than %d idioms due, at most one deal in %d a due one.\n\n",
                kLowestDueRecall, kHighestDueRecall, kDueLineDays, kBacklogDueIdioms, kDealsPerDueDeal);
    if (gDueBelow) std::printf("What-if: due below a recall of %.2f instead of the game's line.\n\n", *gDueBelow);
    if (gNoRelearning) std::printf("What-if: no relearning step.\n\n");
    if (gStrongestFirst) std::printf("What-if: the due idioms dealt strongest first.\n\n");
    if (gDueShare) std::printf("What-if: at most one deal in %d a due one in every game instead of the game's %d over a backlog.\n\n", *gDueShare, kDealsPerDueDeal);
    if (gShareAbove) std::printf("What-if: the share only for a game that starts with more than %d idioms due instead of %d; no cap otherwise.\n\n", *gShareAbove, kBacklogDueIdioms);
    if (gDueRun) std::printf("What-if: in every game at most %d due deals in a row, then a designed one, instead of the share over a backlog.\n\n", *gDueRun);
    if (gDueEvery > 1) std::printf("What-if: with the setting on, only one deal in %d (the first, then every so many) may go to a due idiom.\n\n", gDueEvery);
    std::printf("%d learners of each kind, 95 %% intervals (on − off paired by learner).\n\n", learners);
    std::printf("| schedule | learner | measure | off | on | on − off |\n| --- | --- | --- | --- | --- | --- |\n");
    for (const QString& row : tables.Main) std::printf("%s\n", row.toUtf8().constData());
    std::printf("\nGoals met: %d of %d.\n\nContext:\n\n", tables.Met, tables.Met + tables.Missed);
    std::printf("| schedule | learner | measure | off | on | on − off |\n| --- | --- | --- | --- | --- | --- |\n");
    for (const QString& row : tables.Context) std::printf("%s\n", row.toUtf8().constData());
    std::fprintf(stderr, "%d learners in %.0f s\n", learners, double(clock.elapsed()) / 1000);
    return 0;
}
