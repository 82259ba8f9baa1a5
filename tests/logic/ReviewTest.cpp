// 復習: every row judged counts for its idiom, the record outlives the run in a file of the
// game's own, and the window lists what was missed.
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

#include "GameFixture.h"
#include "MistakePlayer.h"
#include "SaveFolderFixture.h"
#include "ScopedTimeZone.h"
#include "SimulatedFileSystem.h"
#include "Simulation.h"
#include "TestFiles.h"
#include "TimeUpFixture.h"
#include "play/RoundClock.h"
#include "play/RoundSetUp.h"
#include "store/ReviewFile.h"
#include "store/Settings.h"
#include "ui/MenuTree.h"
#include "ui/ReviewCommands.h"
#include "ui/RoundClockTick.h"
#include "ui/SaveCommands.h"
#include "ui/TitleScreen.h"

namespace {

struct Counts {
    int Misses = 0, Hits = 0;
    bool operator==(const Counts&) const = default;
};
using Tally = std::map<QString, Counts>;

Tally TallyOf(const QList<ReviewEntry>& entries) {
    Tally tally;
    for (const ReviewEntry& e : entries) tally[e.Idiom] = {e.Misses, e.Hits};
    return tally;
}

const QDateTime kReadAt(QDate(2026, 12, 15), QTime(20, 30));

std::optional<ReviewRecord> DecodeFileOf(const Game& t) {
    if (!t.desktop.Exists(QStringLiteral("data/review.json"))) return std::nullopt;
    return DecodeReview(t.desktop.ReadFile(QStringLiteral("data\\review.json")), t.desktop.now);
}

// The entries as the first version kept them: the model's state is started on reading.
QList<ReviewEntry> WithoutModel(QList<ReviewEntry> entries) {
    for (ReviewEntry& e : entries) {
        e.Stability = e.Difficulty = 0;
        e.LastJudged = {};
    }
    return entries;
}

std::string Describe(const Tally& tally) {
    std::string text;
    for (const auto& [idiom, c] : tally)
        text += idiom.toStdString() + " " + std::to_string(c.Misses) + "/" + std::to_string(c.Hits) + "  ";
    return text;
}

// What the player sees judged: a correction turning red beside a row is a miss for that slot's
// idiom, a clear beginning is a hit for the idiom it completes.
struct Onlooker {
    Game& t;
    Tally seen{};
    std::array<QString, kSlots> red{};  // the idiom whose correction stands red in each slot
    bool clearing = false;

    void Observe() {
        const GameState& g = t.g;
        for (int s = 0; s < kSlots; ++s) {
            const LabelView& reading = g.ReadingLabel[s];
            const bool isRed = reading.Visible && reading.Color == Colors::Red && !g.SlotIdiom[s].isEmpty();
            if (isRed && red[s] != g.SlotIdiom[s]) ++seen[g.SlotIdiom[s]].Misses;
            red[s] = isRed ? g.SlotIdiom[s] : QString();
        }
        if (!clearing && g.Clearing) ++seen[g.SlotIdiom[g.MatchedSlot]].Hits;
        clearing = g.Clearing;
    }
};

// Short rounds (150, 180 and 180 seconds; 8, 12 and 12 balls) with the player who errs on
// purpose: the second problem of each round and every third after it built wrong.
struct ErringGame {
    Game t{[](FakeDesktop& d) {
        d.MakeDataFolder();
        d.WriteResultBitmaps();
    }};
    MistakePlayer player{t};
    Onlooker onlooker{t};
    Simulation sim{t};

    explicit ErringGame(quint64 seed) {
        t.g.Random.Seed(seed);
        t.g.Logo.Visible = false;
        t.g.RoundSeconds = {0, 150, 180, 180};
        t.g.RoundTarget = {{{8, 12, 12}, {8, 12, 12}}};
        player.plan = [](int, int deal) {
            MistakePlayer::Plan plan;
            plan.wrong = deal % 3 == 1;
            return plan;
        };
        sim.afterEvent = [this] {
            onlooker.Observe();
            player();
        };
    }

    void PlayRound() {
        t.Press(Key::Enter);
        sim.Sync();
        player();
        ASSERT_TRUE(sim.RunUntil([&] { return Judged(t.g); }, 1000));
        onlooker.Observe();
    }
};

TEST(Review, AGameWithWrongAndCorrectRowsCountsExactlyThoseMissesAndHits) {
    ErringGame game(21);
    for (int round = 0; round < 3 && !testing::Test::HasFatalFailure(); ++round) {
        game.PlayRound();
        // Kept as each round ends: a crash from here loses nothing of it.
        const auto kept = DecodeFileOf(game.t);
        ASSERT_TRUE(kept.has_value()) << "written at the end of round " << round + 1;
        EXPECT_EQ(TallyOf(kept->Entries), TallyOf(game.t.g.Review.Entries));
        if (game.t.g.GameOverShown) break;
    }
    const Tally recorded = TallyOf(game.t.g.Review.Entries);
    EXPECT_TRUE(recorded == game.onlooker.seen) << "recorded: " << Describe(recorded) << "\nseen: " << Describe(game.onlooker.seen);
    int misses = 0, hits = 0;
    for (const auto& [idiom, c] : recorded) {
        misses += c.Misses;
        hits += c.Hits;
    }
    EXPECT_GT(misses, 1) << "the game had wrong rows";
    EXPECT_GT(hits, 5) << "and correct ones";
    // Built-in idioms carry their reading and meaning from the table.
    const GameState& g = game.t.g;
    for (const ReviewEntry& e : g.Review.Entries) {
        const auto found = std::find(g.BuiltinIdiom.begin(), g.BuiltinIdiom.end(), e.Idiom);
        ASSERT_NE(found, g.BuiltinIdiom.end()) << e.Idiom.toStdString();
        const size_t n = size_t(found - g.BuiltinIdiom.begin());
        EXPECT_EQ(e.Reading, g.BuiltinReading[n]);
        EXPECT_EQ(e.Meaning, g.BuiltinMeaning[n]);
        EXPECT_EQ(e.LastMiss, e.Misses > 0 ? QDate(2026, 12, 15) : QDate());
    }
}

// Slot 0 holds 一期一会 for pit row `row` (the rows below it full of stones); three of its balls
// lie in the row, the fourth comes down beside them in the wrong column: the row reads 一期会一
// and is judged wrong.
void AWrongRow(Game& t, int row = 0) {
    t.desktop.MakeDataFolder();
    t.g.Logo.Visible = false;
    t.Playing(1);
    for (int r = 0; r < row; ++r)
        for (int col = 0; col < kColumns; ++col) t.g.Board[r][col].Char = QStringLiteral("石");
    t.PutProblem(0, QStringLiteral("一期一会"), row);
    t.LayBall(0, 0, row, 0);
    t.LayBall(0, 1, row, 1);
    t.LayBall(0, 2, row, 3);
    t.Fly(0, 3, row, 2);
    t.Tick();
    ASSERT_EQ(t.g.ReadingLabel[0].Color, Colors::Red);
}

TEST(Review, KeptOnSaveAndOnClosingAndFoundAgainAtTheNextStart) {
    struct Case {
        const char* name;
        std::function<void(Game&)> then;
    };
    const Case cases[] = {
        {"保存", [](Game& t) {
             OnTopMenuOpened(t.g);
             t.desktop.answers = {Desktop::Answer::Yes};
             SaveFromMenu(t.g, t.desktop);
         }},
        {"closed without saving", [](Game& t) {
             t.desktop.answers = {Desktop::Answer::No};
             EXPECT_TRUE(AnswerCloseRequest(t.g, t.desktop));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game t;
        AWrongRow(t);
        EXPECT_FALSE(t.desktop.Exists(QStringLiteral("data/review.json"))) << "a round in play is not written at each row";
        c.then(t);
        t.Quit();
        Game again([&](FakeDesktop& d) { d.UseFolder(t.desktop.Folder()); });
        ASSERT_EQ(again.g.Review.Entries.size(), 1);
        const ReviewEntry& e = again.g.Review.Entries[0];
        EXPECT_EQ(e.Idiom, QStringLiteral("一期一会"));
        EXPECT_EQ(e.Reading, QStringLiteral("いちごいちえ"));
        EXPECT_EQ(e.Meaning, QStringLiteral("生涯に一度限りの出会い"));
        EXPECT_EQ((Counts{e.Misses, e.Hits}), (Counts{1, 0}));
        EXPECT_EQ(e.LastMiss, QDate(2026, 12, 15));
        EXPECT_FALSE(again.g.Review.Changed);
    }
}

QDateTime At(int day, int hour, int minute = 0) { return QDateTime(QDate(2026, 12, day), QTime(hour, minute)); }

TEST(Review, EachJudgementCountsAndTheLastMissIsTheLatest) {
    ReviewRecord record;
    CountJudgement(record, QStringLiteral("一期一会"), QStringLiteral("よみ1"), QStringLiteral("意味1"), false, At(1, 9));
    CountJudgement(record, QStringLiteral("四面楚歌"), QStringLiteral("しめんそか"), QStringLiteral("周りが敵"), true, At(2, 9));
    CountJudgement(record, QStringLiteral("一期一会"), QStringLiteral("よみ2"), QStringLiteral("意味2"), true, At(3, 9));
    CountJudgement(record, QStringLiteral("一期一会"), QStringLiteral("よみ3"), QStringLiteral("意味3"), false, At(9, 21, 5));
    ASSERT_EQ(record.Entries.size(), 2);
    ReviewEntry first = record.Entries[0], second = record.Entries[1];
    first.Stability = first.Difficulty = second.Stability = second.Difficulty = 0;  // the model's, below
    first.History = second.History = {};
    EXPECT_EQ(first, (ReviewEntry{QStringLiteral("一期一会"), QStringLiteral("よみ3"), QStringLiteral("意味3"), 2, 1,
                                  QDate(2026, 12, 9), At(9, 21, 5)}))
        << "texts as last dealt, the latest miss";
    EXPECT_EQ(second, (ReviewEntry{QStringLiteral("四面楚歌"), QStringLiteral("しめんそか"), QStringLiteral("周りが敵"), 0, 1, {}, At(2, 9)}));
    EXPECT_TRUE(record.Changed);
}

// Each judgement carries the idiom's memory on (FSRS-6's published first Again: stability 0.212
// days, difficulty 6.4133; a Good the same day takes the same-day rule) and counts for its day.
TEST(Review, EachJudgementCarriesTheModelOnAndCountsForItsDay) {
    ReviewRecord record;
    CountJudgement(record, QStringLiteral("一期一会"), {}, {}, false, At(1, 9));
    ASSERT_EQ(record.Entries.size(), 1);
    EXPECT_NEAR(record.Entries[0].Stability, 0.212, 1e-9);
    EXPECT_NEAR(record.Entries[0].Difficulty, 6.4133, 1e-9);
    CountJudgement(record, QStringLiteral("一期一会"), {}, {}, true, At(1, 21));
    // 0.212 · e^(0.5425 · 0.0912) · 0.212^(−0.0658), and 0.001 · (6.4133 − e^(3 · 0.8334) + 1) + 0.999 · 6.4133
    EXPECT_NEAR(record.Entries[0].Stability, 0.246689, 1e-6);
    EXPECT_NEAR(record.Entries[0].Difficulty, 6.402115, 1e-6);
    ASSERT_TRUE(RecallNow(record.Entries[0], At(1, 21)).has_value());
    EXPECT_DOUBLE_EQ(*RecallNow(record.Entries[0], At(1, 21)), 1.0);
    EXPECT_FALSE(RecallNow(ReviewEntry{QStringLiteral("x"), {}, {}, 1, 0, QDate(2026, 12, 1)}, At(1, 21)).has_value())
        << "no model state, no recall";

    CountJudgement(record, QStringLiteral("四面楚歌"), {}, {}, true, At(3, 9));
    CountJudgement(record, QStringLiteral("四面楚歌"), {}, {}, false, At(2, 9));  // the clock set back a day
    EXPECT_EQ(record.Days, (QList<ReviewDay>{{QDate(2026, 12, 1), 1, 1}, {QDate(2026, 12, 2), 0, 1}, {QDate(2026, 12, 3), 1, 0}}));

    ReviewRecord year;
    for (int day = 0; day < 401; ++day)
        CountJudgement(year, QStringLiteral("一期一会"), {}, {}, true, QDateTime(QDate(2025, 1, 1).addDays(day), QTime(9, 0)));
    ASSERT_EQ(year.Days.size(), 400) << "the oldest day goes";
    EXPECT_EQ(year.Days.front().Date, QDate(2025, 1, 2));
    ClearEntries(year);
    EXPECT_TRUE(year.Days.isEmpty()) << "cleared with the list";
}

// Past the cap on idioms (10,000) a new one takes the place of the one judged longest ago; an
// entry never judged at a time (kept by the first version) goes before any with a real time.
// The rest count on in their own entries.
TEST(Review, ANewIdiomPastTheCapTakesThePlaceOfTheOneJudgedLongestAgo) {
    ReviewRecord record;
    const QDateTime start(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
    for (int i = 0; i < 10000; ++i)
        EntryFor(record, QStringLiteral("熟語%1").arg(i)) =
            ReviewEntry{QStringLiteral("熟語%1").arg(i), {}, {}, 0, 1, {}, start.addSecs(60 * i), 2.3065, 2.118104};
    ReviewEntry& untimed = EntryFor(record, QStringLiteral("熟語5000"));
    untimed.LastJudged = QDateTime();
    untimed.Stability = untimed.Difficulty = 0;
    CountJudgement(record, QStringLiteral("熟語0"), {}, {}, false, start.addSecs(60 * 20000));  // now the newest
    ASSERT_EQ(record.Entries.size(), 10000);

    CountJudgement(record, QStringLiteral("新しい熟語"), {}, {}, false, start.addSecs(60 * 20001));
    ASSERT_EQ(record.Entries.size(), 10000) << "the cap holds";
    EXPECT_FALSE(HasEntry(record, QStringLiteral("熟語5000"))) << "the entry without a time goes first";
    EXPECT_TRUE(HasEntry(record, QStringLiteral("熟語1")));
    CountJudgement(record, QStringLiteral("もう一つの熟語"), {}, {}, true, start.addSecs(60 * 20002));
    EXPECT_FALSE(HasEntry(record, QStringLiteral("熟語1"))) << "then the one judged longest ago";
    EXPECT_TRUE(HasEntry(record, QStringLiteral("熟語0")));
    EXPECT_TRUE(HasEntry(record, QStringLiteral("新しい熟語")));
    CountJudgement(record, QStringLiteral("熟語9999"), {}, {}, false, start.addSecs(60 * 20003));
    const auto counts = [&](const QString& idiom) {
        for (const ReviewEntry& e : record.Entries)
            if (e.Idiom == idiom) return Counts{e.Misses, e.Hits};
        return Counts{-1, -1};
    };
    EXPECT_EQ(counts(QStringLiteral("熟語9999")), (Counts{1, 1})) << "the index still finds each idiom's own entry";
    EXPECT_EQ(counts(QStringLiteral("熟語0")), (Counts{1, 1}));
    EXPECT_EQ(counts(QStringLiteral("もう一つの熟語")), (Counts{0, 1}));
    EXPECT_EQ(record.Entries.size(), 10000);
}

// A new idiom past the cap when several were judged in the same oldest minute: the one first in the
// record goes, then the next, never one judged later.
TEST(Review, ANewIdiomPastTheCapTakesTheFirstOfThoseJudgedAlikeLongestAgo) {
    ReviewRecord record;
    const QDateTime start(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
    for (int i = 0; i < 10000; ++i)
        EntryFor(record, QStringLiteral("熟語%1").arg(i)) =
            ReviewEntry{QStringLiteral("熟語%1").arg(i), {}, {}, 0, 1, {}, start.addSecs(i < 9990 ? 60 : 0), 2.3065, 2.118104};
    // 9990 to 9999 were judged a minute before every other.
    CountJudgement(record, QStringLiteral("新しい熟語"), {}, {}, false, start.addDays(1));
    EXPECT_FALSE(HasEntry(record, QStringLiteral("熟語9990")));
    EXPECT_TRUE(HasEntry(record, QStringLiteral("熟語9991")));
    EXPECT_TRUE(HasEntry(record, QStringLiteral("熟語0")));
    CountJudgement(record, QStringLiteral("もう一つの熟語"), {}, {}, false, start.addDays(1));
    EXPECT_FALSE(HasEntry(record, QStringLiteral("熟語9991")));
    EXPECT_TRUE(HasEntry(record, QStringLiteral("熟語9992")));
    EXPECT_EQ(record.Entries.size(), 10000);
}

// Reading cuts a record over the cap once, keeping the idioms judged most recently in their
// order, each with its history.
TEST(Review, CuttingToTheCapKeepsTheNewestInTheirOrderWithTheirHistories) {
    ReviewRecord record;
    const QDateTime start(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
    // Judged in an order of their own: idiom i at minute (i * 7) mod 13.
    for (int i = 0; i < 13; ++i) {
        ReviewEntry& e = EntryFor(record, QString::number(i));
        e.Hits = 1;
        e.LastJudged = start.addSecs(60 * ((i * 7) % 13));
        e.History = {ReviewJudgement{i, true}};
    }
    EntryFor(record, QStringLiteral("4")).LastJudged = QDateTime();  // minute 2, but no time at all
    EXPECT_EQ(CutToCap(record, 9), 4);
    QStringList kept;
    for (const ReviewEntry& e : record.Entries) kept << e.Idiom;
    // Minutes: 0→0 1→7 2→1 3→8 4→none 5→9 6→3 7→10 8→4 9→11 10→5 11→12 12→6: 4 goes, then 0, 2 and 6.
    EXPECT_EQ(kept, (QStringList{"1", "3", "5", "7", "8", "9", "10", "11", "12"}));
    EXPECT_EQ(record.Entries[2].History, (QList<ReviewJudgement>{{5, true}}));
    EntryFor(record, QStringLiteral("7")).Misses = 4;
    EXPECT_EQ(record.Entries[3].Misses, 4) << "the index follows the cut";
    EXPECT_EQ(CutToCap(record, 9), 0);
}

// Each judgement is kept, the newest sixteen: the time in UTC to the minute, right or wrong.
TEST(Review, EachJudgementIsKeptTheNewestSixteen) {
    ReviewRecord record;
    const QDateTime start(QDate(2026, 12, 1), QTime(20, 0, 59, 999), Qt::OffsetFromUTC, 9 * 3600);  // 11:00:59Z
    for (int i = 0; i < 20; ++i)
        CountJudgement(record, QStringLiteral("一期一会"), {}, {}, i % 4 != 1, start.addDays(i));
    ASSERT_EQ(record.Entries.size(), 1);
    const QList<ReviewJudgement>& history = record.Entries[0].History;
    ASSERT_EQ(history.size(), 16);
    // 2026-12-05T11:00Z is 29,941,140 minutes after 1970.
    EXPECT_EQ(history.front(), (ReviewJudgement{29941140, true}));
    EXPECT_EQ(history[1], (ReviewJudgement{29941140 + 1440, false}));
    EXPECT_EQ(history.back(), (ReviewJudgement{29941140 + 15 * 1440, true}));
}

// A clock set back counts as the same day as the last judgement and never moves it back; a time
// kept under a clock set more than a year ahead is read as now.
TEST(Review, AClockSetBackOrAheadNeverStretchesTheGapBetweenJudgements) {
    ReviewRecord record;
    const QDateTime december(QDate(2026, 12, 15), QTime(20, 0));
    CountJudgement(record, QStringLiteral("一期一会"), {}, {}, true, december);
    CountJudgement(record, QStringLiteral("一期一会"), {}, {}, true, QDateTime(QDate(2026, 6, 1), QTime(20, 0)));  // set back
    ASSERT_EQ(record.Entries.size(), 1);
    EXPECT_EQ(record.Entries[0].LastJudged, december) << "not moved back to June";
    EXPECT_EQ(record.Entries[0].History.back().Minute, december.toSecsSinceEpoch() / 60);
    // A first Good (2.3065 days), then a Good the same day: e^(0.5425 · 0.0912) · 2.3065^(−0.0658) · 2.3065.
    EXPECT_NEAR(record.Entries[0].Stability, 2.3065, 0.05);
    CountJudgement(record, QStringLiteral("一期一会"), {}, {}, true, december.addDays(1));
    EXPECT_LT(record.Entries[0].Stability, 15) << "one day after December, not 199 days after June";

    // Kept under a clock set to 2099, or a first version's last miss in 2030: read as now. Less than
    // a year ahead may be real (this run's clock set back): kept as it is.
    const QDateTime readAt(QDate(2026, 12, 15), QTime(20, 30), Qt::UTC);
    const struct {
        const char* stored;
        QDateTime read;
    } aheadCases[] = {
        {"2099-01-01T00:00:00.000Z", readAt},
        {"2036-12-15T20:30:00.000Z", readAt},  // ten years
        {"2027-12-16T20:30:00.001Z", readAt},  // a year and a millisecond
        {"2027-12-16T20:30:00.000Z", QDateTime(QDate(2027, 12, 16), QTime(20, 30), Qt::UTC)},  // 366 days: kept
        {"2027-01-14T20:30:00.000Z", QDateTime(QDate(2027, 1, 14), QTime(20, 30), Qt::UTC)},   // 30 days
        {"2026-12-17T21:00:00.000Z", QDateTime(QDate(2026, 12, 17), QTime(21, 0), Qt::UTC)},   // two days
        {"2026-12-16T11:00:00.000Z", QDateTime(QDate(2026, 12, 16), QTime(11, 0), Qt::UTC)},
    };
    for (const auto& c : aheadCases) {
        SCOPED_TRACE(c.stored);
        const QByteArray ahead = QByteArray("{\"kind\": \"mojifuru review\", \"version\": 2, \"days\": [], \"idioms\": ["
                                            "{\"idiom\": \"a\", \"reading\": \"\", \"meaning\": \"\", \"misses\": 0, \"hits\": 1, "
                                            "\"lastMiss\": \"\", \"lastJudged\": \"") +
                                 c.stored + "\", \"stability\": 2.3065, \"difficulty\": 2.118104}]}";
        const auto read = DecodeReview(ahead, readAt);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->Entries[0].LastJudged, c.read);
        EXPECT_EQ(read->Changed, c.read == readAt) << "a time read as now is written so";
    }
    const QByteArray firstVersion = "{\"kind\": \"mojifuru review\", \"version\": 1, \"idioms\": ["
                                    "{\"idiom\": \"c\", \"reading\": \"\", \"meaning\": \"\", \"misses\": 1, \"hits\": 0, "
                                    "\"lastMiss\": \"2030-05-05\"}]}";
    const auto first = DecodeReview(firstVersion, readAt);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->Entries[0].LastJudged, readAt);
    ASSERT_TRUE(RecallNow(first->Entries[0], readAt.addDays(1)).has_value());
    EXPECT_LT(*RecallNow(first->Entries[0], readAt.addDays(1)), 0.9) << "due again, not in 2030";
}

// One run under a clock set back to June, between two in December: the June run reads the
// December judgement as it is and counts its own at it, so back in December the model counts one
// day from the real last judgement, never the half year between June and December.
TEST(Review, ARunUnderAClockSetBackCreatesNoElapsedTime) {
    const QDateTime december(QDate(2026, 12, 15), QTime(20, 0), Qt::UTC);
    ReviewRecord record;
    CountJudgement(record, QStringLiteral("一期一会"), {}, {}, true, december);  // a first Good: 2.3065 days
    const QDateTime june(QDate(2026, 6, 1), QTime(20, 0), Qt::UTC);
    auto inJune = DecodeReview(EncodeReview(record), june);
    ASSERT_TRUE(inJune.has_value());
    EXPECT_EQ(inJune->Entries[0].LastJudged, december) << "not read as June";
    ASSERT_TRUE(RecallNow(inJune->Entries[0], june).has_value());
    EXPECT_EQ(*RecallNow(inJune->Entries[0], june), 1.0);
    for (int i = 0; i < 3; ++i)
        CountJudgement(*inJune, QStringLiteral("一期一会"), {}, {}, true, june.addSecs(40 * i));
    EXPECT_EQ(inJune->Entries[0].LastJudged, december);
    const double sameDay = inJune->Entries[0].Stability;
    EXPECT_LT(sameDay, 3) << "three Goods on December's day, by the same-day rule";

    auto back = DecodeReview(EncodeReview(*inJune), december.addDays(1));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Entries[0].LastJudged, december);
    CountJudgement(*back, QStringLiteral("一期一会"), {}, {}, true, december.addDays(1));
    EXPECT_LT(back->Entries[0].Stability, 15) << "a day after December, not 198 days after June";
    EXPECT_GT(back->Entries[0].Stability, sameDay);
}

// A miss at 23:50 and a hit at 00:10 are one evening's play: one day's line, the same-day rule.
TEST(Review, TheDayOfPlayTurnsAtFourInTheMorning) {
    ReviewRecord record;
    CountJudgement(record, QStringLiteral("一期一会"), {}, {}, false, QDateTime(QDate(2026, 12, 15), QTime(23, 50)));
    CountJudgement(record, QStringLiteral("一期一会"), {}, {}, true, QDateTime(QDate(2026, 12, 16), QTime(0, 10)));
    EXPECT_EQ(record.Days, (QList<ReviewDay>{{QDate(2026, 12, 15), 1, 1}}));
    ASSERT_EQ(record.Entries.size(), 1);
    EXPECT_NEAR(record.Entries[0].Stability, 0.246689, 1e-6) << "the same-day rule, as in one evening";
    EXPECT_EQ(record.Entries[0].LastMiss, QDate(2026, 12, 15));
    CountJudgement(record, QStringLiteral("一期一会"), {}, {}, false, QDateTime(QDate(2026, 12, 16), QTime(4, 0)));
    EXPECT_EQ(record.Days.back(), (ReviewDay{QDate(2026, 12, 16), 0, 1}));
    EXPECT_EQ(record.Entries[0].LastMiss, QDate(2026, 12, 16));
}

// The night Berlin's clocks go back (03:00 CEST to 02:00 CET, 25 October 2026): play at 22:00 and
// at 03:30 on the clock is one evening's day line; 04:00 on the clock starts the next, also in the
// 復習 window's chart.
TEST(Review, TheDayLinesTurnAtFourOnTheClockOnTheNightItGoesBack) {
    const ScopedTimeZone berlin("Europe/Berlin");
    const auto utc = [](const char* text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate); };
    ReviewRecord record;
    CountJudgement(record, QStringLiteral("一期一会"), {}, {}, false, utc("2026-10-24T20:00:00Z"));  // 22:00 CEST
    CountJudgement(record, QStringLiteral("一期一会"), {}, {}, true, utc("2026-10-25T02:30:00Z"));   // 03:30 CET
    EXPECT_EQ(record.Days, (QList<ReviewDay>{{QDate(2026, 10, 24), 1, 1}}));
    CountJudgement(record, QStringLiteral("一期一会"), {}, {}, false, utc("2026-10-25T03:00:00Z"));  // 04:00 CET
    EXPECT_EQ(record.Days, (QList<ReviewDay>{{QDate(2026, 10, 24), 1, 1}, {QDate(2026, 10, 25), 0, 1}}));
    ASSERT_EQ(record.Entries.size(), 1);
    EXPECT_EQ(record.Entries[0].LastMiss, QDate(2026, 10, 25));
    const QList<ReviewDay> chart = OverviewOf(record, utc("2026-10-25T02:59:00Z")).Chart;  // 03:59 CET
    EXPECT_EQ(chart.back(), (ReviewDay{QDate(2026, 10, 24), 1, 1})) << "still the evening before";
}

// A count at the limit stays there, and the record it is in reads back whole; one over the limit
// in a file is taken at the limit with everything else kept.
TEST(Review, CountsStopAtTheLimitAndAFileBeyondItIsClampedNotSetAside) {
    const QByteArray atLimit = "{\"kind\": \"mojifuru review\", \"version\": 1, \"idioms\": ["
                               "{\"idiom\": \"x\", \"reading\": \"r\", \"meaning\": \"m\", \"misses\": 1000000000, "
                               "\"hits\": 1000000000, \"lastMiss\": \"2026-12-01\"}]}";
    auto record = DecodeReview(atLimit, kReadAt);
    ASSERT_TRUE(record.has_value()) << "a count at the limit reads";
    CountJudgement(*record, QStringLiteral("x"), QStringLiteral("r"), QStringLiteral("m"), false, At(9, 10));
    CountJudgement(*record, QStringLiteral("x"), QStringLiteral("r"), QStringLiteral("m"), true, At(9, 11));
    ASSERT_EQ(record->Entries.size(), 1);
    EXPECT_EQ((Counts{record->Entries[0].Misses, record->Entries[0].Hits}), (Counts{1000000000, 1000000000})) << "counted again: stays";
    const auto again = DecodeReview(EncodeReview(*record), kReadAt);
    ASSERT_TRUE(again.has_value()) << "written and read back whole";
    EXPECT_EQ(again->Entries, record->Entries);

    const QByteArray beyond = "{\"kind\": \"mojifuru review\", \"version\": 1, \"idioms\": ["
                              "{\"idiom\": \"x\", \"reading\": \"r\", \"meaning\": \"m\", \"misses\": 5000000000, "
                              "\"hits\": 3, \"lastMiss\": \"2026-12-01\"},"
                              "{\"idiom\": \"y\", \"reading\": \"\", \"meaning\": \"\", \"misses\": 2, "
                              "\"hits\": 1e300, \"lastMiss\": \"2026-11-02\"}]}";
    const auto clamped = DecodeReview(beyond, kReadAt);
    ASSERT_TRUE(clamped.has_value()) << "clamped, not set aside";
    EXPECT_EQ(WithoutModel(clamped->Entries), (QList<ReviewEntry>{
                                    ReviewEntry{QStringLiteral("x"), QStringLiteral("r"), QStringLiteral("m"), 1000000000, 3, QDate(2026, 12, 1), {}},
                                    ReviewEntry{QStringLiteral("y"), {}, {}, 2, 1000000000, QDate(2026, 11, 2), {}},
                                }));
    const auto notWhole = DecodeReview(QByteArray(beyond).replace("5000000000", "2.5"), kReadAt);
    ASSERT_TRUE(notWhole.has_value());
    EXPECT_EQ(TallyOf(notWhole->Entries), (Tally{{QStringLiteral("y"), {2, 1000000000}}})) << "a count that is no whole number costs its idiom";
}

// The idiom's place is looked up, not searched for: it must follow the list as it is read,
// cleared and added to.
TEST(Review, ARecordReadOrClearedCountsOnInTheRightEntry) {
    const QByteArray file = "{\"kind\": \"mojifuru review\", \"version\": 1, \"idioms\": ["
                            "{\"idiom\": \"a\", \"reading\": \"\", \"meaning\": \"\", \"misses\": 1, \"hits\": 0, \"lastMiss\": \"\"},"
                            "{\"idiom\": \"b\", \"reading\": \"\", \"meaning\": \"\", \"misses\": 0, \"hits\": 4, \"lastMiss\": \"\"}]}";
    auto record = DecodeReview(file, kReadAt);
    ASSERT_TRUE(record.has_value());
    CountJudgement(*record, QStringLiteral("b"), {}, {}, false, At(9, 10));
    CountJudgement(*record, QStringLiteral("c"), {}, {}, true, At(9, 11));
    EXPECT_EQ(TallyOf(record->Entries), (Tally{{QStringLiteral("a"), {1, 0}}, {QStringLiteral("b"), {1, 4}}, {QStringLiteral("c"), {0, 1}}}));
    ASSERT_EQ(record->Entries.size(), 3) << "each idiom once";
    ClearEntries(*record);
    record->Changed = false;
    EXPECT_EQ(*record, ReviewRecord{}) << "cleared, as a fresh record";
}

TEST(Review, TheWindowHoldsEveryTimerWhileItIsOpen) {
    Game t;
    t.Playing(1);
    t.g.AnimationTimer.Enabled = true;  // as at the end of a cleared game, when the menus are open
    std::vector<bool> beneath;
    t.desktop.whileBoxOpen = [&] {
        beneath = {t.g.FallTimer.Enabled, t.g.AnimationTimer.Enabled, t.g.RoundClock.Enabled};
    };
    OpenReview(t.g, t.desktop);
    EXPECT_EQ(beneath, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(t.g.FallTimer.Enabled && t.g.AnimationTimer.Enabled && t.g.RoundClock.Enabled) << "and starts them again";
}

TEST(Review, TheFileIsUtf8JsonOfTheGamesOwn) {
    const QByteArray file = "{\n"
                            "  \"kind\": \"mojifuru review\",\n"
                            "  \"version\": 1,\n"
                            "  \"idioms\": [\n"
                            "    {\"idiom\": \"\xe4\xb8\x80\xe6\x9c\x9f\xe4\xb8\x80\xe4\xbc\x9a\", \"reading\": \"\xe3\x81\x84\", "
                            "\"meaning\": \"m\", \"misses\": 3, \"hits\": 2, \"lastMiss\": \"2026-11-30\"},\n"
                            "    {\"idiom\": \"\xe8\x8a\xb1\xe9\xb3\xa5\xe9\xa2\xa8\xe6\x9c\x88\", \"reading\": \"\", "
                            "\"meaning\": \"\", \"misses\": 0, \"hits\": 7, \"lastMiss\": \"\"}\n"
                            "  ]\n"
                            "}\n";
    const auto record = DecodeReview(file, kReadAt);
    ASSERT_TRUE(record.has_value());
    ASSERT_EQ(record->Entries.size(), 2);
    EXPECT_EQ(WithoutModel(record->Entries)[0], (ReviewEntry{QStringLiteral("一期一会"), QStringLiteral("い"), QStringLiteral("m"), 3, 2, QDate(2026, 11, 30)}));
    EXPECT_EQ(WithoutModel(record->Entries)[1], (ReviewEntry{QStringLiteral("花鳥風月"), {}, {}, 0, 7, {}}));
    const QByteArray written = EncodeReview(*record);
    EXPECT_TRUE(written.contains("\xe4\xb8\x80\xe6\x9c\x9f\xe4\xb8\x80\xe4\xbc\x9a")) << "the idiom as UTF-8, not escaped";
    EXPECT_EQ(DecodeReview(written, kReadAt), record);
}

TEST(Review, ADamagedForeignHugeOrLinkedRecordIsSetAsideOrReadButNeverLostOrWrittenThrough) {
    const QByteArray valid = EncodeReview(ReviewRecord{{ReviewEntry{QStringLiteral("一期一会"), QStringLiteral("いちごいちえ"),
                                                                    QStringLiteral("生涯に一度限りの出会い"), 2, 1, QDate(2026, 12, 1)}},
                                                       false});
    struct Case {
        const char* name;
        QByteArray bytes;  // in the record's place; empty for the cases laid otherwise
        bool setAside;
    };
    const Case cases[] = {
        {"cut short", valid.left(valid.size() / 2), true},
        {"another program's JSON", "{\"kind\": \"notes\", \"version\": 1, \"idioms\": []}", true},
        {"damaged day lines", QByteArray(valid).replace("\"days\": [", "\"days\": [1, "), true},
        {"not text at all", QByteArray("\x00\xff\xfe\x01", 4), true},
        {"huge", {}, true},
        {"a whole record, then blanks beyond what is read", valid + QByteArray((64 << 20) + 1 - valid.size(), ' '), true},
        {"a link to a record elsewhere", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir elsewhere;
        const QString outside = elsewhere.path() + QStringLiteral("/kept.json");
        Lay(elsewhere.path(), {{"kept.json", valid}});
        Game t([&](FakeDesktop& d) {
            d.MakeDataFolder();
            const QString name = QString::fromUtf8(c.name);
            if (name == QStringLiteral("huge")) {
                QFile f(d.PathOf(QStringLiteral("data/review.json")));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                ASSERT_TRUE(f.resize(16LL << 30));  // sparse
            } else if (name.startsWith(QStringLiteral("a link"))) {
                ASSERT_TRUE(QFile::link(outside, d.PathOf(QStringLiteral("data/review.json"))));
            } else {
                d.WriteFile(QStringLiteral("data\\review.json"), c.bytes);
            }
        });
        if (!c.setAside) {
            EXPECT_EQ(TallyOf(t.g.Review.Entries), (Tally{{QStringLiteral("一期一会"), {2, 1}}})) << "read through the link";
            EXPECT_TRUE(t.g.StartUpNotices.isEmpty());
            AWrongRow(t);
            t.desktop.answers = {Desktop::Answer::No};
            EXPECT_TRUE(AnswerCloseRequest(t.g, t.desktop));
            EXPECT_FALSE(QFileInfo(t.desktop.PathOf(QStringLiteral("data/review.json"))).isSymLink()) << "the link replaced";
            EXPECT_EQ(FilesIn(elsewhere.path()).at(QStringLiteral("kept.json")), valid) << "its file left alone";
            EXPECT_EQ(TallyOf(DecodeFileOf(t)->Entries),
                      (Tally{{QStringLiteral("一期一会"), {3, 1}}}));
            continue;
        }
        EXPECT_TRUE(t.g.Review.Entries.isEmpty()) << "a fresh record";
        const QString aside = t.desktop.PathOf(QStringLiteral("data/review.json.damaged"));
        ASSERT_TRUE(QFileInfo::exists(aside)) << "set aside, not deleted";
        EXPECT_FALSE(t.desktop.Exists(QStringLiteral("data/review.json")));
        if (c.bytes.isEmpty()) {
            EXPECT_EQ(QFileInfo(aside).size(), 16LL << 30) << "renamed, not read";
        } else {
            EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\review.json.damaged")), c.bytes);
        }
        // Told once the title has ended.
        OnWindowShown(t.g, t.desktop);
        for (int i = 0; i < 40 && t.g.TitleShowing; ++i) t.Anim();
        ASSERT_FALSE(t.desktop.messages.empty());
        EXPECT_TRUE(t.desktop.messages[0].contains(aside)) << t.desktop.messages[0].toStdString();
    }
}

// Where even the rename fails, the unread file stays as it is for the whole run.
TEST(Review, ARecordThatCanNeitherBeReadNorSetAsideIsNeverWrittenOver) {
    const QString record = QStringLiteral("/game/data/review.json");
    const QByteArray damaged = "{\"kind\": \"mojifuru review\", \"vers";
    SimulatedFileSystem laid;
    laid.LayFolder(QStringLiteral("/game/data"));
    laid.LayFile(record, damaged);
    const auto start = [](SimulatedFileSystem& disk) {
        return std::make_unique<Game>([&](FakeDesktop& d) {
            d.fileSystem = &disk;
            d.executableFolder = QStringLiteral("/game");
        });
    };
    int renameStep = 0;
    {
        SimulatedFileSystem trial = laid;
        start(trial);
        renameStep = int(trial.StepLog().indexOf(QRegularExpression(QStringLiteral("^rename .*review\\.json .*damaged")))) + 1;
        ASSERT_GT(renameStep, 0) << trial.StepLog().join(QLatin1Char('\n')).toStdString();
    }
    SimulatedFileSystem disk = laid;
    disk.FailStep(renameStep, EBUSY);
    auto t = start(disk);
    ASSERT_EQ(t->g.StartUpNotices.size(), 1);
    for (const char* said : {"何も書き込みません", "復習の記録に残りません", "移すか削除して"})
        EXPECT_TRUE(t->g.StartUpNotices[0].contains(QString::fromUtf8(said))) << t->g.StartUpNotices[0].toStdString();
    AWrongRow(*t);
    EXPECT_EQ(TallyOf(t->g.Review.Entries), (Tally{{QStringLiteral("一期一会"), {1, 0}}})) << "counted for this run";
    t->desktop.answers = {Desktop::Answer::No};
    EXPECT_TRUE(AnswerCloseRequest(t->g, t->desktop));
    const auto files = disk.FilesBelow(QStringLiteral("/game/data"));
    ASSERT_EQ(files.count(record), 1u);
    EXPECT_EQ(files.at(record), "file 644: " + damaged) << "left as it was";
    EXPECT_EQ(files.size(), 1u) << "nothing written beside it";
}

TEST(Review, TheWindowShowsThePlayersTypefaceAsTheBallsShowIt) {
    struct Case {
        const char* name;
        QByteArray settings;
        const char* typeface;
    };
    const Case cases[] = {
        {"as designed", {}, "ＭＳ Ｐ明朝"},
        {"as stored in the settings", "[Font]\r\nName=IPAPGothic\r\n", "IPAPGothic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game t([&](FakeDesktop& d) {
            if (!c.settings.isEmpty()) d.WriteFile(QStringLiteral("data\\Settei.ini"), c.settings);
        });
        OpenReview(t.g, t.desktop);
        ASSERT_EQ(t.desktop.reviews.size(), 1u);
        EXPECT_EQ(t.desktop.reviews[0].Typeface.Name, QString::fromUtf8(c.typeface));
        ASSERT_EQ(t.desktop.reviews[0].Shown.size(), 1u);
        EXPECT_TRUE(t.desktop.reviews[0].Shown[0].Rows.isEmpty()) << "nothing met yet";
    }
}

TEST(Review, TheWindowListsTheMissesInThePlayersTypefaceAndClearsThemAfterAQuestion) {
    struct Case {
        const char* name;
        Desktop::Answer answer;
        bool cleared;
    };
    for (const Case& c : {Case{"はい", Desktop::Answer::Yes, true}, Case{"いいえ", Desktop::Answer::No, false}}) {
        SCOPED_TRACE(c.name);
        Game t;
        t.desktop.fontChoices = {ChosenFont{QStringLiteral("IPAPGothic"), FontStyle::Italic, 12}};
        ChooseTypeface(t.g, t.desktop);
        AWrongRow(t);
        t.desktop.reviewClears = {true};
        t.desktop.answers = {c.answer};
        OpenReview(t.g, t.desktop);
        ASSERT_EQ(t.desktop.reviews.size(), 1u);
        const auto& shown = t.desktop.reviews[0];
        EXPECT_EQ(shown.Typeface.Name, QStringLiteral("IPAPGothic"));
        EXPECT_EQ(shown.Typeface.Style, FontStyle::Italic);
        ASSERT_FALSE(shown.Shown.empty());
        ASSERT_EQ(shown.Shown[0].Rows.size(), 1);
        EXPECT_EQ(shown.Shown[0].Rows[0].Entry.Idiom, QStringLiteral("一期一会"));
        EXPECT_EQ(shown.Shown[0].DueNow, 0) << "just judged: recall near 1 at the desktop's time";
        ASSERT_EQ(shown.Shown[0].Chart.size(), 30);
        EXPECT_EQ(shown.Shown[0].Chart.back(), (ReviewDay{t.desktop.now.date(), 0, 1})) << "today's miss";
        EXPECT_EQ(t.desktop.questions, std::vector<QString>{kClearReviewQuestion});
        EXPECT_EQ(t.desktop.questionDefaults, std::vector<Desktop::Answer>{Desktop::Answer::No}) << "Enter must not erase the record";
        if (c.cleared) {
            ASSERT_EQ(shown.Shown.size(), 2u);
            EXPECT_TRUE(shown.Shown[1].Rows.isEmpty()) << "the window shows the empty list";
            ASSERT_EQ(shown.Shown[1].Chart.size(), 30);
            EXPECT_EQ(shown.Shown[1].Chart.back(), (ReviewDay{t.desktop.now.date(), 0, 0})) << "and no day played";
            EXPECT_EQ(t.g.Review, ReviewRecord{}) << "as a fresh record, written";
            EXPECT_EQ(DecodeFileOf(t)->Entries.size(), 0) << "and the file holds none";
        } else {
            EXPECT_EQ(shown.Shown.size(), 1u);
            EXPECT_EQ(t.g.Review.Entries.size(), 1);
            EXPECT_FALSE(t.desktop.Exists(QStringLiteral("data/review.json")));
        }
    }
}

TEST(Review, TheMenuItemSitsBelowSaveAndFollowsIt) {
    QStringList game;
    for (const MenuEntry& e : MenuTree()) {
        if (e.Depth == 0 && !game.isEmpty()) break;
        if (e.Depth == 1) game << e.Caption;
    }
    EXPECT_EQ(game, (QStringList{"上級(&H)", "初級(&L)", "-", "保存(&S)", "復習(&R)...", "-", "終了(&E)"}));
}

// The clear cannot be undone: its question defaults to いいえ. The game's own questions keep
// the button they were designed with.
TEST(Review, OnlyTheClearQuestionDefaultsToNo) {
    struct Case {
        const char* name;
        std::function<void(Game&)> ask;
        Desktop::Answer expected;
    };
    const Case cases[] = {
        {"clear the list", [](Game& t) {
             t.desktop.reviewClears = {true};
             OpenReview(t.g, t.desktop);
         }, Desktop::Answer::No},
        {"the advanced level", [](Game& t) { ChooseAdvancedLevel(t.g, t.desktop); }, Desktop::Answer::Yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game t;
        t.desktop.answers = {Desktop::Answer::No};
        c.ask(t);
        EXPECT_EQ(t.desktop.questionDefaults, std::vector<Desktop::Answer>{c.expected});
    }
}

// A learner looks back exactly when a game ends: 復習 opens after a game over and a game clear.
TEST(Review, TheItemIsEnabledAfterAGameOverAndAGameClear) {
    struct Case {
        const char* name;
        int round, score;
        bool cleared;
    };
    for (const Case& c : {Case{"game over", 1, 10, false}, Case{"game clear", 3, 100, true}}) {
        SCOPED_TRACE(c.name);
        Game t([](FakeDesktop& d) { d.WriteResultBitmaps(); });
        t.Playing(c.round);
        t.g.RoundScore = c.score;
        for (int i = 0; i < 900 && !Judged(t.g); ++i) ClockTick(t.g, t.desktop);
        ASSERT_TRUE(c.cleared ? t.g.GameClearImage.has_value() : t.g.GameOverShown);
        EXPECT_TRUE(t.g.ReviewItem.Enabled);
        EXPECT_EQ(t.g.SaveItem.Enabled, !c.cleared) << "保存 as designed";
    }
}

// The round's judgements are on disk when its end's box opens: a kill while it is up loses none.
TEST(Review, TheRecordIsWrittenBeforeTheRoundsEndBoxOpens) {
    struct Case {
        const char* name;
        int score;  // at time-up; -1: a wrong row fills the pit instead
        bool gameOver;
    };
    for (const Case& c : {Case{"game over at time-up", 10, true}, Case{"stage clear", 60, false}, Case{"a full pit", -1, true}}) {
        SCOPED_TRACE(c.name);
        Game t([](FakeDesktop& d) { d.WriteResultBitmaps(); });
        std::optional<Tally> onDisk;
        t.desktop.whileBoxOpen = [&] {
            if (!onDisk && Judged(t.g)) onDisk = DecodeFileOf(t) ? TallyOf(DecodeFileOf(t)->Entries) : Tally{};
        };
        // A wrong row in the pit's top row ends the round at once.
        AWrongRow(t, c.score >= 0 ? 0 : 8);
        if (c.score >= 0) {
            t.g.FallingRow = -1;  // no ball resting: the round is judged at time-up
            t.g.RoundScore = c.score;
            for (int i = 0; i < 600 && !Judged(t.g); ++i) ClockTick(t.g, t.desktop);
        }
        ASSERT_EQ(t.g.GameOverShown, c.gameOver);
        ASSERT_FALSE(t.desktop.messages.empty()) << "its box opened";
        ASSERT_TRUE(onDisk.has_value());
        EXPECT_EQ(*onDisk, (Tally{{QStringLiteral("一期一会"), {1, 0}}}));
    }
}

// Read whole up to the cap and not a byte beyond: one byte over is set aside as it is, never
// read in part.
TEST(Review, ARecordExactlyAtTheCapIsReadAndOneByteOverIsSetAsideWhole) {
    const QByteArray valid = "{\"kind\": \"mojifuru review\", \"version\": 1, \"idioms\": ["
                             "{\"idiom\": \"x\", \"reading\": \"\", \"meaning\": \"\", \"misses\": 2, \"hits\": 0, \"lastMiss\": \"\"}]}";
    constexpr qsizetype kCap = 48 * 1024 * 1024;
    for (const qsizetype size : {kCap, kCap + 1}) {
        SCOPED_TRACE(size);
        const QByteArray bytes = valid + QByteArray(size - valid.size(), ' ');
        Game t([&](FakeDesktop& d) {
            d.MakeDataFolder();
            d.WriteFile(QStringLiteral("data\\review.json"), bytes);
        });
        if (size == kCap) {
            EXPECT_EQ(TallyOf(t.g.Review.Entries), (Tally{{QStringLiteral("x"), {2, 0}}}));
            EXPECT_TRUE(t.g.StartUpNotices.isEmpty());
        } else {
            EXPECT_TRUE(t.g.Review.Entries.isEmpty());
            EXPECT_FALSE(t.desktop.Exists(QStringLiteral("data/review.json")));
            EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\review.json.damaged")), bytes);
        }
    }
}

// Each record set aside keeps its name: an earlier one is never written over.
TEST(Review, AnEarlierDamagedRecordIsNeverWrittenOver) {
    struct Case {
        const char* name;
        std::vector<const char*> earlier;
        const char* next;
    };
    const Case cases[] = {
        {"one before", {"review.json.damaged"}, "review.json.damaged2"},
        {"two before", {"review.json.damaged", "review.json.damaged2"}, "review.json.damaged3"},
        {"a gap", {"review.json.damaged2"}, "review.json.damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game t([&](FakeDesktop& d) {
            d.MakeDataFolder();
            for (const char* name : c.earlier) d.WriteFile(QStringLiteral("data\\") + QString::fromUtf8(name), QByteArray("earlier ") + name);
            d.WriteFile(QStringLiteral("data\\review.json"), "damaged now");
        });
        for (const char* name : c.earlier)
            EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\") + QString::fromUtf8(name)), QByteArray("earlier ") + name);
        EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\") + QString::fromUtf8(c.next)), "damaged now");
        ASSERT_EQ(t.g.StartUpNotices.size(), 1);
        EXPECT_TRUE(t.g.StartUpNotices[0].contains(t.desktop.PathOf(QStringLiteral("data/") + QString::fromUtf8(c.next))));
        EXPECT_TRUE(t.g.StartUpNotices[0].contains(QStringLiteral("新しく始めます")));
    }
}

// Closes the game without saving: the record is written on the way out.
void CloseWithoutSaving(Game& t) {
    t.desktop.answers = {Desktop::Answer::No};
    ASSERT_TRUE(AnswerCloseRequest(t.g, t.desktop));
}

// Three idioms, the middle one's stability a text: that idiom alone is left out.
const QByteArray kOneIdiomDamaged =
    "{\"kind\": \"mojifuru review\", \"version\": 3, \"days\": [{\"date\": \"2026-12-14\", \"hits\": 2, \"misses\": 1}], \"idioms\": ["
    "{\"idiom\": \"a\", \"reading\": \"\", \"meaning\": \"\", \"misses\": 1, \"hits\": 0, \"lastMiss\": \"2026-12-14\", "
    "\"lastJudged\": \"2026-12-14T10:00:00.000Z\", \"stability\": 0.212, \"difficulty\": 6.4133, \"history\": [\"2026-12-14T10:00Z wrong\"]},"
    "{\"idiom\": \"b\", \"reading\": \"\", \"meaning\": \"\", \"misses\": 0, \"hits\": 1, \"lastMiss\": \"\", "
    "\"lastJudged\": \"2026-12-14T10:01:00.000Z\", \"stability\": \"2.3\", \"difficulty\": 2.118104, \"history\": []},"
    "{\"idiom\": \"c\", \"reading\": \"\", \"meaning\": \"\", \"misses\": 0, \"hits\": 1, \"lastMiss\": \"\", "
    "\"lastJudged\": \"2026-12-14T10:02:00.000Z\", \"stability\": 2.3065, \"difficulty\": 2.118104, \"history\": []}]}";

// Three idioms, the middle one's meaning holding three bytes that are not UTF-8.
const QByteArray kOneIdiomWithBadBytes = QByteArray(kOneIdiomDamaged)
                                             .replace("\"stability\": \"2.3\"", "\"stability\": 2.3065")
                                             .replace("\"idiom\": \"b\", \"reading\": \"\", \"meaning\": \"\"",
                                                      "\"idiom\": \"b\", \"reading\": \"\", \"meaning\": \"x\xff\xfe\x80y\"");

// One bad number, or bytes that are not UTF-8 in one idiom's meaning, cost that idiom only: the
// rest is read, the player is told how many went, and the file as it was is kept beside the next
// record written, once.
TEST(Review, ADamagedIdiomIsLeftOutTheRestReadAndTheFileKeptWholeBesideTheNext) {
    for (const QByteArray& damaged : {kOneIdiomDamaged, kOneIdiomWithBadBytes}) {
        SCOPED_TRACE(damaged.contains('\xff') ? "bad bytes" : "a bad number");
        ASSERT_NE(damaged.contains('\xff'), damaged.contains("\"2.3\""));
        Game t([&](FakeDesktop& d) {
            d.MakeDataFolder();
            d.WriteFile(QStringLiteral("data\\review.json"), damaged);
        });
        EXPECT_EQ(TallyOf(t.g.Review.Entries), (Tally{{QStringLiteral("a"), {1, 0}}, {QStringLiteral("c"), {0, 1}}}));
        EXPECT_EQ(t.g.Review.Days, (QList<ReviewDay>{{QDate(2026, 12, 14), 2, 1}}));
        const QString copy = t.desktop.PathOf(QStringLiteral("data/review.json.damaged"));
        ASSERT_EQ(t.g.StartUpNotices.size(), 1);
        EXPECT_TRUE(t.g.StartUpNotices[0].contains(QStringLiteral("1 語"))) << t.g.StartUpNotices[0].toStdString();
        EXPECT_TRUE(t.g.StartUpNotices[0].contains(copy));
        EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\review.json")), damaged) << "untouched until written";

        AWrongRow(t);
        CloseWithoutSaving(t);
        EXPECT_TRUE(t.desktop.errors.empty());
        EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\review.json.damaged")), damaged) << "kept byte for byte";
        const auto written = DecodeFileOf(t);
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(TallyOf(written->Entries),
                  (Tally{{QStringLiteral("a"), {1, 0}}, {QStringLiteral("c"), {0, 1}}, {QStringLiteral("一期一会"), {1, 0}}}));

        t.Quit();
        Game again([&](FakeDesktop& d) { d.UseFolder(t.desktop.Folder()); });
        EXPECT_TRUE(again.g.StartUpNotices.isEmpty()) << again.g.StartUpNotices.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(again.g.Review.Entries.size(), 3);
        CloseWithoutSaving(again);
        EXPECT_FALSE(again.desktop.Exists(QStringLiteral("data/review.json.damaged2"))) << "kept once";
    }
}

// A first-version record of more than the cap, as earlier versions could write: cut once on
// reading, those judged longest ago (and first those never judged at a time) leaving, the file
// as it was kept beside the next record written.
TEST(Review, ARecordOverTheCapIsCutOnceOnReadingAndKeptWholeBeside) {
    QByteArray file = "{\"kind\": \"mojifuru review\", \"version\": 1, \"idioms\": [";
    const QDateTime start(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    for (int i = 0; i < 10003; ++i) {
        // Idiom i judged at minute 10003 − i, but for 7 and 9999, never judged at all.
        const bool untimed = i == 7 || i == 9999;
        file += (i ? "," : "") + QStringLiteral("{\"idiom\": \"熟語%1\", \"reading\": \"\", \"meaning\": \"\", \"misses\": 0, "
                                                "\"hits\": %3, \"lastMiss\": \"\"%2}")
                                     .arg(i)
                                     .arg(untimed ? QString()
                                                  : QStringLiteral(", \"lastJudged\": \"%1\"")
                                                        .arg(start.addSecs(60 * (10003 - i)).toString(Qt::ISODateWithMs)))
                                     .arg(untimed ? 0 : 1)
                                     .toUtf8();
    }
    file += "]}";
    Game t([&](FakeDesktop& d) {
        d.MakeDataFolder();
        d.WriteFile(QStringLiteral("data\\review.json"), file);
    });
    EXPECT_EQ(t.g.Review.Entries.size(), 10000);
    for (const char* gone : {"熟語7", "熟語9999", "熟語10002"}) EXPECT_FALSE(HasEntry(t.g.Review, QString::fromUtf8(gone))) << gone;
    for (const char* kept : {"熟語0", "熟語8", "熟語10001", "熟語9998"}) EXPECT_TRUE(HasEntry(t.g.Review, QString::fromUtf8(kept))) << kept;
    ASSERT_EQ(t.g.StartUpNotices.size(), 1);
    EXPECT_TRUE(t.g.StartUpNotices[0].contains(QStringLiteral("10000 語"))) << t.g.StartUpNotices[0].toStdString();
    EXPECT_TRUE(t.g.StartUpNotices[0].contains(QStringLiteral(" 3 語")));
    EXPECT_TRUE(t.g.StartUpNotices[0].contains(t.desktop.PathOf(QStringLiteral("data/review.json.full"))));

    AWrongRow(t);
    CloseWithoutSaving(t);
    EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\review.json.full")), file);
    const auto written = DecodeFileOf(t);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->Entries.size(), 10000) << "the new idiom took the place of the one judged longest ago";
    EXPECT_TRUE(HasEntry(*written, QStringLiteral("一期一会")));
    EXPECT_FALSE(HasEntry(*written, QStringLiteral("熟語10001")));
}

// A record of a later version is no damage: left as it is, nothing of this run written into it,
// the player told once.
TEST(Review, ARecordOfANewerVersionIsLeftAsItIsAndNothingWrittenIntoIt) {
    const QByteArray newer = "{\"kind\": \"mojifuru review\", \"version\": 4, \"idioms\": {\"a\": \"kept as a later version keeps it\"}}";
    Game t([&](FakeDesktop& d) {
        d.MakeDataFolder();
        d.WriteFile(QStringLiteral("data\\review.json"), newer);
    });
    ASSERT_EQ(t.g.StartUpNotices.size(), 1);
    EXPECT_TRUE(t.g.StartUpNotices[0].contains(QStringLiteral("新しい版"))) << t.g.StartUpNotices[0].toStdString();
    EXPECT_FALSE(t.g.StartUpNotices[0].contains(QStringLiteral("読み込めません")));
    AWrongRow(t);
    EXPECT_EQ(TallyOf(t.g.Review.Entries), (Tally{{QStringLiteral("一期一会"), {1, 0}}})) << "counted for this run's window";
    CloseWithoutSaving(t);
    EXPECT_TRUE(t.desktop.errors.empty());
    EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\review.json")), newer);
    EXPECT_FALSE(t.desktop.Exists(QStringLiteral("data/review.json.damaged")));
    EXPECT_EQ(t.desktop.messages.size(), 0u) << "told at start-up, not again";
}

// A write of the record that fails is not taken as done: the round's judgements are written at
// the next chance.
TEST(Review, AFailedWriteIsTriedAgainAtTheNextChance) {
    Game t([](FakeDesktop& d) { d.MakeDataFolder(); });
    AWrongRow(t);
    bool kept = true;
    WithFileSizeLimit(100, [&] { kept = KeepReview(t.g, t.desktop); });
    EXPECT_FALSE(kept);
    EXPECT_EQ(t.desktop.errors.size(), 1u);
    EXPECT_FALSE(DecodeFileOf(t).has_value()) << "nothing in place";

    CloseWithoutSaving(t);
    const auto written = DecodeFileOf(t);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(TallyOf(written->Entries), (Tally{{QStringLiteral("一期一会"), {1, 0}}}));
}

// Closing with a save whose record of 復習 cannot be written: the game is saved and closes, and the
// player is told of the record once, not by the save and again on the way out.
TEST(Review, ARecordThatCannotBeWrittenOnClosingWithASaveIsReportedOnce) {
    Game t([](FakeDesktop& d) { d.MakeDataFolder(); });
    AWrongRow(t);
    // Larger than any file of the save, so that only the record meets the limit.
    for (int i = 0; i < 40; ++i)
        CountJudgement(t.g.Review, QStringLiteral("熟語%1").arg(i), QString(100, u'よ'), QString(100, u'意'), false, t.desktop.now);
    ASSERT_GT(EncodeReview(t.g.Review).size(), 16384);
    t.desktop.answers = {Desktop::Answer::Yes};
    bool closes = false;
    WithFileSizeLimit(8192, [&] { closes = AnswerCloseRequest(t.g, t.desktop); });
    EXPECT_TRUE(closes);
    EXPECT_TRUE(t.desktop.Exists(QStringLiteral("data/record.dat"))) << "the game is saved";
    EXPECT_FALSE(t.desktop.Exists(QStringLiteral("data/review.json")));
    EXPECT_EQ(t.desktop.errors.size(), 1u);
}

}  // namespace
