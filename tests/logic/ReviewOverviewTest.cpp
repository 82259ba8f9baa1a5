#include <gtest/gtest.h>

#include "core/ReviewOverview.h"

namespace {

QDateTime At(int month, int day, int hour, int minute = 0) { return QDateTime(QDate(2026, month, day), QTime(hour, minute)); }
const QDateTime kNow = At(12, 15, 20, 30);

ReviewRecord Record(const QList<ReviewEntry>& entries) {
    ReviewRecord record;
    for (const ReviewEntry& e : entries) EntryFor(record, e.Idiom) = e;
    return record;
}

ReviewEntry Judged(const char* idiom, int misses, int hits, const QDateTime& when, double stability) {
    return ReviewEntry{QString::fromUtf8(idiom), {}, {}, misses, hits, misses ? when.date() : QDate(), when, stability, 5.0};
}

// Recall by R = (1 + F·t/S)^(−0.1542), F = 0.9^(−1/0.1542) − 1 = 0.98034649, worked out by hand
// for each idiom's stability S and days t since its last judgement, at 20:30 on 15 December; due
// when R falls to 0.8, 3.31595979·S days after the judgement ((0.8^(−1/0.1542) − 1) / F).
const ReviewRecord kRecord = Record({
    Judged("以心伝心", 1, 2, At(12, 14, 20, 30), 2.0),   // t 1,      S 2:   0.94034429, due 21 Dec 11:40
    Judged("一期一会", 2, 0, At(12, 15, 8, 30), 0.4),    // t 0.5,    S 0.4: 0.88395199, due 16 Dec 16:20
    Judged("花鳥風月", 0, 3, At(12, 12, 20, 30), 10.0),  // t 3,      S 10:  0.96102427, due 15 Jan 00:20
    Judged("温故知新", 0, 1, At(12, 15, 6, 0), 3.5),     // t 14.5 h, S 3.5: 0.97618028, due 26 Dec 20:32
    Judged("大器晩成", 3, 1, At(12, 10, 20, 30), 1.0),   // t 5,      S 1:   0.76052756, overdue since 14 Dec
    Judged("十人十色", 0, 1, At(12, 13, 20, 30), 4.0),   // t 2,      S 4:   as 以心伝心, judged a day earlier; due 27 Dec
    ReviewEntry{QStringLiteral("日進月歩"), {}, {}, 0, 0, {}, {}, 0, 0},                      // never judged
    ReviewEntry{QStringLiteral("四面楚歌"), {}, {}, 2, 0, QDate(2026, 11, 30), {}, 0, 0},  // kept before the model
});

TEST(ReviewOverview, EveryIdiomMetWeakestRecallFirstWithItsRecallAndDueDay) {
    const ReviewOverview overview = OverviewOf(kRecord, kNow);
    struct Expected {
        const char* idiom;
        double recall;  // -1: not known
        int due;        // -1: not known
    };
    const Expected expected[] = {
        {"大器晩成", 0.76052756, 0}, {"一期一会", 0.88395199, 1}, {"以心伝心", 0.94034429, 6}, {"十人十色", 0.94034429, 11},
        {"花鳥風月", 0.96102427, 30}, {"温故知新", 0.97618028, 11}, {"四面楚歌", -1, -1},
    };
    ASSERT_EQ(overview.Rows.size(), std::size(expected)) << "never judged: not listed";
    for (size_t i = 0; i < std::size(expected); ++i) {
        const ReviewRow& row = overview.Rows[qsizetype(i)];
        SCOPED_TRACE(expected[i].idiom);
        EXPECT_EQ(row.Entry.Idiom, QString::fromUtf8(expected[i].idiom)) << i;
        if (expected[i].recall < 0) {
            EXPECT_FALSE(row.Recall.has_value());
            EXPECT_FALSE(row.DueInDays.has_value());
            continue;
        }
        ASSERT_TRUE(row.Recall.has_value());
        EXPECT_NEAR(*row.Recall, expected[i].recall, 1e-7);
        ASSERT_TRUE(row.DueInDays.has_value());
        EXPECT_EQ(*row.DueInDays, expected[i].due);
    }
}

// Rows that show the same whole percentage go latest judgement first, not by a difference the
// player cannot see; a lower percentage still goes first.
TEST(ReviewOverview, RowsThatReadAlikeGoLatestJudgementFirst) {
    const ReviewRecord record = Record({
        Judged("一石二鳥", 0, 1, At(12, 15, 10, 0), 5.0),  // t 10.5 h, S 5:   0.98738969, shows 98 %
        Judged("温故知新", 0, 1, At(12, 15, 11, 0), 5.0),  // t 9.5 h,  S 5:   0.98854028, shows 98 %
        Judged("花鳥風月", 1, 0, At(12, 15, 10, 0), 0.5),  // t 10.5 h, S 0.5: 0.90890867, shows 90 %
        Judged("大器晩成", 1, 0, At(12, 15, 11, 0), 0.5),  // t 9.5 h,  S 0.5: 0.91523335, shows 91 %
    });
    QStringList order;
    for (const ReviewRow& row : OverviewOf(record, kNow).Rows) order << row.Entry.Idiom;
    EXPECT_EQ(order, (QStringList{"花鳥風月", "大器晩成", "温故知新", "一石二鳥"}));
    EXPECT_EQ(RecallPercent(0.98738969), 98);
    EXPECT_EQ(RecallPercent(0.8999), 89) << "rounded down: below the line never reads as the line";
}

// Rows kept before the model had a time read alike (no recall, no judgement time): the latest
// miss first, whatever their order in the record; one never missed after them.
TEST(ReviewOverview, RowsWithoutAJudgementTimeGoLatestMissFirst) {
    const auto untimed = [](const char* idiom, int misses, int hits, QDate lastMiss) {
        return ReviewEntry{QString::fromUtf8(idiom), {}, {}, misses, hits, lastMiss, {}, 0, 0};
    };
    const ReviewRecord record = Record({
        untimed("一石二鳥", 1, 0, QDate(2026, 11, 2)),
        untimed("温故知新", 0, 4, QDate()),
        untimed("花鳥風月", 3, 1, QDate(2026, 12, 1)),
        untimed("大器晩成", 2, 0, QDate(2026, 11, 20)),
        Judged("以心伝心", 1, 0, At(12, 15, 10, 0), 0.5),  // with a recall: before them all
    });
    QStringList order;
    for (const ReviewRow& row : OverviewOf(record, kNow).Rows) order << row.Entry.Idiom;
    EXPECT_EQ(order, (QStringList{"以心伝心", "花鳥風月", "大器晩成", "一石二鳥", "温故知新"}));
}

// A clock set back behind the last judgement counts no time since it: recall is exactly 100 %,
// never more and never not a number, however far back and whatever the stability.
TEST(ReviewOverview, ARecallBehindTheLastJudgementIsExactly100Percent) {
    const ReviewRecord record = Record({
        Judged("一石二鳥", 1, 0, kNow.addMSecs(1), 0.001),
        Judged("温故知新", 0, 1, kNow.addDays(1), 0.001),  // due 4.8 minutes after it: tomorrow
        Judged("花鳥風月", 0, 1, kNow.addYears(10), 36500),
    });
    const ReviewOverview overview = OverviewOf(record, kNow);
    ASSERT_EQ(overview.Rows.size(), 3);
    for (const ReviewRow& row : overview.Rows) {
        SCOPED_TRACE(row.Entry.Idiom.toStdString());
        ASSERT_TRUE(row.Recall.has_value());
        EXPECT_EQ(*row.Recall, 1.0);
        EXPECT_EQ(RecallPercent(*row.Recall), 100);
        ASSERT_TRUE(row.DueInDays.has_value());
        EXPECT_GE(*row.DueInDays, 0);
    }
    EXPECT_EQ(overview.DueNow, 0);
    QStringList order;
    for (const ReviewRow& row : overview.Rows) order << row.Entry.Idiom;
    EXPECT_EQ(order, (QStringList{"花鳥風月", "温故知新", "一石二鳥"})) << "all 100 %: the latest judgement first";
    EXPECT_EQ(overview.Rows[1].DueInDays, 1);
}

TEST(ReviewOverview, TheSummaryCountsTheIdiomsMetAndThoseDueNow) {
    const ReviewOverview overview = OverviewOf(kRecord, kNow);
    EXPECT_EQ(overview.Met, 7);
    EXPECT_EQ(overview.DueNow, 1) << "below 0.8: 一期一会 at 0.88 is not due yet";
    EXPECT_EQ(overview.Summary, QStringLiteral("これまでに出会った熟語は 7 語、いま復習どきの熟語は 1 語です。"));
    const ReviewOverview empty = OverviewOf(ReviewRecord{}, kNow);
    EXPECT_EQ(empty.Summary, QStringLiteral("これまでに出会った熟語は 0 語、いま復習どきの熟語は 0 語です。"));
}

// Due is when recall falls to 80 %: 3.31595979·S days after the judgement, counted in days of
// play (which turn at 04:00) from today; later today and overdue are both today.
TEST(ReviewOverview, TheDueDayIsTheDayOfPlayRecallFallsTo80Percent) {
    struct Case {
        const char* name;
        QDateTime judged;
        double stability;
        int due;
    } cases[] = {
        {"later today", At(12, 15, 9, 0), 0.150786, 0},             // falls at 21:00 today
        {"before four tomorrow", At(12, 15, 5, 0), 0.276441, 0},    // falls at 03:00 tomorrow: tonight's play
        {"after four tomorrow", At(12, 15, 5, 0), 0.301572, 1},     // falls at 05:00 tomorrow
        {"3.4 days: not rounded", At(12, 15, 20, 0), 1.025344, 4},  // falls at 05:36 on 19 Dec
        {"3.6 days: not rounded", At(12, 15, 0, 0), 1.085659, 3},   // falls at 14:24 on 18 Dec
        {"at 0.9 it would be due", At(12, 13, 20, 30), 2.0, 5},     // 0.9 at 20:30 today, 0.8 on 20 Dec 11:40
        {"long overdue", At(10, 1, 12, 0), 2.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReviewOverview overview = OverviewOf(Record({Judged("以心伝心", 0, 1, c.judged, c.stability)}), kNow);
        ASSERT_EQ(overview.Rows.size(), 1);
        EXPECT_EQ(overview.Rows[0].DueInDays, std::optional<int>(c.due));
    }
}

// The last 30 days ending today, one a day, 0 and 0 where nobody played; older days and days
// after today (a clock set back) left out.
TEST(ReviewOverview, TheChartHoldsTheLast30DaysEndingToday) {
    ReviewRecord record = kRecord;
    record.Days = {{QDate(2026, 11, 15), 9, 9}, {QDate(2026, 11, 16), 4, 1}, {QDate(2026, 12, 1), 7, 2},
                   {QDate(2026, 12, 15), 3, 5}, {QDate(2026, 12, 16), 8, 8}};
    const QList<ReviewDay> chart = OverviewOf(record, kNow).Chart;
    ASSERT_EQ(chart.size(), 30);
    EXPECT_EQ(OverviewOf(record, At(12, 16, 3, 59)).Chart.back(), (ReviewDay{QDate(2026, 12, 15), 3, 5}))
        << "before four in the morning, today is still last night";
    EXPECT_EQ(OverviewOf(record, At(12, 16, 4, 0)).Chart.back(), (ReviewDay{QDate(2026, 12, 16), 8, 8}));
    QDate date(2026, 11, 16);
    for (const ReviewDay& day : chart) {
        SCOPED_TRACE(day.Date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(day.Date, date);
        date = date.addDays(1);
        if (day.Date == QDate(2026, 11, 16)) {
            EXPECT_EQ(day, (ReviewDay{day.Date, 4, 1}));
        } else if (day.Date == QDate(2026, 12, 1)) {
            EXPECT_EQ(day, (ReviewDay{day.Date, 7, 2}));
        } else if (day.Date == QDate(2026, 12, 15)) {
            EXPECT_EQ(day, (ReviewDay{day.Date, 3, 5}));
        } else {
            EXPECT_EQ(day, (ReviewDay{day.Date, 0, 0}));
        }
    }
}

}  // namespace
