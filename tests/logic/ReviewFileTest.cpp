// The file of 復習: what the memory model needs per idiom and a line a day, read exactly and
// written back as it was; a record of the first version carried over; the file's size bounded.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <iostream>

#include "core/BuiltinProblems.h"
#include "store/ReviewFile.h"

namespace {

const QDateTime kReadAt(QDate(2026, 12, 15), QTime(20, 30));

QDateTime Utc(int month, int day, int hour, int minute, int second = 0, int ms = 0) {
    return QDateTime(QDate(2026, month, day), QTime(hour, minute, second, ms), Qt::UTC);
}

struct Expected {
    const char* idiom;
    int misses, hits;
    QDate lastMiss;
    QDateTime lastJudged;
    double stability, difficulty;
};

void ExpectEntry(const ReviewEntry& e, const Expected& x) {
    SCOPED_TRACE(x.idiom);
    EXPECT_EQ(e.Idiom, QString::fromUtf8(x.idiom));
    EXPECT_EQ(e.Misses, x.misses);
    EXPECT_EQ(e.Hits, x.hits);
    EXPECT_EQ(e.LastMiss, x.lastMiss);
    EXPECT_EQ(e.LastJudged, x.lastJudged);
    // The same instant is not enough: read as a local time, it would be hours off in Japan.
    EXPECT_EQ(e.LastJudged.timeSpec(), x.lastJudged.timeSpec());
    EXPECT_NEAR(e.Stability, x.stability, 1e-6);
    EXPECT_NEAR(e.Difficulty, x.difficulty, 1e-6);
}

// A first Again leaves FSRS-6's w0 and w4; a first Good w2 and w4 − e^(2·w5) + 1.
constexpr double kAgainStability = 0.212, kAgainDifficulty = 6.4133;
constexpr double kGoodStability = 2.3065, kGoodDifficulty = 2.118104;

TEST(ReviewFile, AFirstVersionRecordKeepsItsCountsAndStartsEachModelFromThem) {
    const QByteArray file =
        "{\"kind\": \"mojifuru review\", \"version\": 1, \"idioms\": [\n"
        "{\"idiom\": \"\xe4\xb8\x80\xe6\x9c\x9f\xe4\xb8\x80\xe4\xbc\x9a\", \"reading\": \"\xe3\x81\x84\", \"meaning\": \"m\", "
        "\"misses\": 3, \"hits\": 1, \"lastMiss\": \"2026-11-30\"},\n"
        "{\"idiom\": \"b\", \"reading\": \"\", \"meaning\": \"\", \"misses\": 0, \"hits\": 2, \"lastMiss\": \"\", "
        "\"lastJudged\": \"2026-12-10T08:15:00.250Z\"},\n"
        "{\"idiom\": \"c\", \"reading\": \"\", \"meaning\": \"\", \"misses\": 1, \"hits\": 0, \"lastMiss\": \"\"},\n"
        "{\"idiom\": \"d\", \"reading\": \"\", \"meaning\": \"\", \"misses\": 0, \"hits\": 0, \"lastMiss\": \"\"},\n"
        "{\"idiom\": \"e\", \"reading\": \"\", \"meaning\": \"\", \"misses\": 2, \"hits\": 5, \"lastMiss\": \"2026-12-01\", "
        "\"lastJudged\": \"2026-12-03T09:00:00Z\"}]}";
    const auto record = DecodeReview(file, kReadAt);
    ASSERT_TRUE(record.has_value()) << "the first version is read";
    ASSERT_EQ(record->Entries.size(), 5);
    EXPECT_EQ(record->Entries[0].Reading, QStringLiteral("い"));
    EXPECT_EQ(record->Entries[0].Meaning, QStringLiteral("m"));
    const Expected expected[] = {
        {"一期一会", 3, 1, QDate(2026, 11, 30), QDateTime(QDate(2026, 11, 30), QTime(12, 0)), kAgainStability, kAgainDifficulty},
        {"b", 0, 2, {}, Utc(12, 10, 8, 15, 0, 250), kGoodStability, kGoodDifficulty},
        {"c", 1, 0, {}, kReadAt, kAgainStability, kAgainDifficulty},
        {"d", 0, 0, {}, {}, 0, 0},
        {"e", 2, 5, QDate(2026, 12, 1), Utc(12, 3, 9, 0), kAgainStability, kAgainDifficulty},
    };
    for (int i = 0; i < 5; ++i) ExpectEntry(record->Entries[i], expected[i]);
    EXPECT_TRUE(record->Days.isEmpty());
    EXPECT_FALSE(record->Changed) << "nothing to write until a row is judged";

    const QByteArray written = EncodeReview(*record);
    EXPECT_TRUE(written.contains("\"version\": 2"));
    const auto again = DecodeReview(written, kReadAt.addDays(9));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->Entries, record->Entries) << "carried over once, then kept as the second version";
}

// Laid out as the game writes it, so that reading and writing are both pinned to the bytes.
const QByteArray kSecondVersion = "{\n"
                                  "    \"days\": [\n"
                                  "        {\n"
                                  "            \"date\": \"2026-12-13\",\n"
                                  "            \"hits\": 0,\n"
                                  "            \"misses\": 2\n"
                                  "        },\n"
                                  "        {\n"
                                  "            \"date\": \"2026-12-14\",\n"
                                  "            \"hits\": 5,\n"
                                  "            \"misses\": 1\n"
                                  "        }\n"
                                  "    ],\n"
                                  "    \"idioms\": [\n"
                                  "        {\n"
                                  "            \"difficulty\": 6.402115,\n"
                                  "            \"hits\": 1,\n"
                                  "            \"idiom\": \"\xe4\xb8\x80\xe6\x9c\x9f\xe4\xb8\x80\xe4\xbc\x9a\",\n"
                                  "            \"lastJudged\": \"2026-12-14T11:30:05.125Z\",\n"
                                  "            \"lastMiss\": \"2026-12-14\",\n"
                                  "            \"meaning\": \"m\",\n"
                                  "            \"misses\": 3,\n"
                                  "            \"reading\": \"\xe3\x81\x84\",\n"
                                  "            \"stability\": 0.246689\n"
                                  "        },\n"
                                  "        {\n"
                                  "            \"difficulty\": 1,\n"
                                  "            \"hits\": 2,\n"
                                  "            \"idiom\": \"b\",\n"
                                  "            \"lastJudged\": \"2026-12-01T00:00:00.000Z\",\n"
                                  "            \"lastMiss\": \"\",\n"
                                  "            \"meaning\": \"\",\n"
                                  "            \"misses\": 0,\n"
                                  "            \"reading\": \"\",\n"
                                  "            \"stability\": 36500\n"
                                  "        },\n"
                                  "        {\n"
                                  "            \"difficulty\": 0,\n"
                                  "            \"hits\": 0,\n"
                                  "            \"idiom\": \"c\",\n"
                                  "            \"lastJudged\": \"\",\n"
                                  "            \"lastMiss\": \"\",\n"
                                  "            \"meaning\": \"\",\n"
                                  "            \"misses\": 0,\n"
                                  "            \"reading\": \"\",\n"
                                  "            \"stability\": 0\n"
                                  "        }\n"
                                  "    ],\n"
                                  "    \"kind\": \"mojifuru review\",\n"
                                  "    \"version\": 2\n"
                                  "}\n";

TEST(ReviewFile, ASecondVersionRecordIsReadExactlyAndWrittenBackByteForByte) {
    const auto record = DecodeReview(kSecondVersion, kReadAt);
    ASSERT_TRUE(record.has_value());
    ASSERT_EQ(record->Entries.size(), 3);
    ExpectEntry(record->Entries[0], {"一期一会", 3, 1, QDate(2026, 12, 14), Utc(12, 14, 11, 30, 5, 125), 0.246689, 6.402115});
    ExpectEntry(record->Entries[1], {"b", 0, 2, {}, Utc(12, 1, 0, 0), 36500, 1});
    ExpectEntry(record->Entries[2], {"c", 0, 0, {}, {}, 0, 0});
    EXPECT_EQ(record->Days, (QList<ReviewDay>{{QDate(2026, 12, 13), 0, 2}, {QDate(2026, 12, 14), 5, 1}}));
    EXPECT_EQ(EncodeReview(*record), kSecondVersion);
}

// The record is written without building a QJsonDocument, but must come out as Qt would write
// it: records kept by earlier versions compare equal, and Qt reads it back.
TEST(ReviewFile, TheRecordIsLaidOutAsQtLaysOutJson) {
    const QString texts[] = {
        QString(),
        QStringLiteral("一期一会"),
        QStringLiteral("a\"b \\c/d"),
        QStringLiteral("\b\f\n\r\t"),
        QString(QChar(0x01)) + QChar(0x1f) + QChar(0x7f) + QChar(0x80) + QChar(0xe9) + QChar(0x7ff) + QChar(0x800),
        QStringLiteral("𠮷野家") + QChar(0xfffd) + QChar(0xffff),
        QString(QChar(0xd842)) + QStringLiteral("x"),  // half a pair, then a letter
        QString(QChar(0xdfb7)) + QChar(0xd842),        // a pair the wrong way round
        QStringLiteral("end") + QChar(0xd842),          // half a pair at the end
    };
    // Judged idioms (every one but each third) with states at and within the model's bounds.
    const double stability[] = {0, 1, 36500, 0, 0.001, 0.1, 0, 1.0 / 3, 2.3065};
    const double difficulty[] = {0, 10, 1, 0, 6.402115, 2.118104, 0, 16.0 / 3, 9.99};
    ReviewRecord record;
    for (int i = 0; i < 9; ++i)
        record.Entries.append(ReviewEntry{texts[i] + QString::number(i), texts[(i + 1) % 9], texts[(i + 2) % 9], i * 7,
                                          1000000000 - i, i % 2 ? QDate(2026, 1, i + 1) : QDate(),
                                          i % 3 ? Utc(12, i + 1, i, 59, 59, i * 111) : QDateTime(), stability[i],
                                          difficulty[i]});
    // Years of fewer than four digits, and a time kept at an offset from UTC.
    record.Entries[4].LastJudged = QDateTime(QDate(999, 1, 2), QTime(23, 0, 0, 999), Qt::UTC);
    record.Entries[5].LastJudged = QDateTime(QDate(2026, 1, 1), QTime(8, 5, 9, 7), Qt::OffsetFromUTC, 9 * 3600);
    record.Days = {{QDate(99, 12, 31), 1, 1}, {QDate(2025, 12, 31), 0, 1000000000}, {QDate(2026, 1, 1), 3, 0}};
    // Texts as long as a problem's may be, beyond the room the writer makes for an idiom at first.
    for (ReviewEntry& e : record.Entries) e.Meaning = QString(150, QChar(0x8a9e)) + e.Meaning;
    record.Entries[7].Reading = QString(200, QLatin1Char('"'));
    record.Entries[3].Reading = QStringLiteral("C:\\ゲーム\\data");  // a backslash without a quotation mark

    QJsonArray idioms, days;
    for (const ReviewEntry& e : record.Entries)
        idioms.append(QJsonObject{
            {QStringLiteral("idiom"), e.Idiom},
            {QStringLiteral("reading"), e.Reading},
            {QStringLiteral("meaning"), e.Meaning},
            {QStringLiteral("misses"), e.Misses},
            {QStringLiteral("hits"), e.Hits},
            {QStringLiteral("lastMiss"), e.LastMiss.isValid() ? e.LastMiss.toString(Qt::ISODate) : QString()},
            {QStringLiteral("lastJudged"), e.LastJudged.isValid() ? e.LastJudged.toUTC().toString(Qt::ISODateWithMs) : QString()},
            {QStringLiteral("stability"), e.Stability},
            {QStringLiteral("difficulty"), e.Difficulty},
        });
    for (const ReviewDay& d : record.Days)
        days.append(QJsonObject{{QStringLiteral("date"), d.Date.toString(Qt::ISODate)},
                                {QStringLiteral("hits"), d.Hits},
                                {QStringLiteral("misses"), d.Misses}});
    const auto asQtWritesIt = [](const QJsonArray& idioms, const QJsonArray& days) {
        return QJsonDocument(QJsonObject{{QStringLiteral("kind"), QStringLiteral("mojifuru review")},
                                         {QStringLiteral("version"), 2},
                                         {QStringLiteral("idioms"), idioms},
                                         {QStringLiteral("days"), days}})
            .toJson(QJsonDocument::Indented);
    };
    EXPECT_EQ(EncodeReview(record), asQtWritesIt(idioms, days));
    EXPECT_EQ(EncodeReview(ReviewRecord{}), asQtWritesIt({}, {})) << "an empty record";
    const auto back = DecodeReview(EncodeReview(record), kReadAt);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Entries, record.Entries);
    EXPECT_EQ(back->Days, record.Days);
}

// A model state the game cannot have written (beyond FSRS's bounds, half kept, not a number)
// makes the file damaged, as a broken count does: guessing a state would deal at random.
TEST(ReviewFile, AModelStateOrADayTheGameCannotHaveWrittenIsRefused) {
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        bool read;
    };
    const Case cases[] = {
        {"stability at its floor", "\"stability\": 0.246689", "\"stability\": 0.001", true},
        {"stability below it", "\"stability\": 0.246689", "\"stability\": 0.0009", false},
        {"stability zero with a time", "\"stability\": 0.246689", "\"stability\": 0", false},
        {"stability beyond its ceiling", "\"stability\": 36500", "\"stability\": 36500.5", false},
        {"stability as text", "\"stability\": 0.246689", "\"stability\": \"0.246689\"", false},
        {"no stability", "\"stability\": 0.246689", "\"stable\": 0.246689", false},
        {"difficulty below 1", "\"difficulty\": 1,", "\"difficulty\": 0.99,", false},
        {"difficulty at 10", "\"difficulty\": 6.402115", "\"difficulty\": 10", true},
        {"difficulty beyond 10", "\"difficulty\": 6.402115", "\"difficulty\": 10.01", false},
        {"a state without its time", "\"2026-12-01T00:00:00.000Z\"", "\"\"", false},
        {"a time in another form", "\"2026-12-01T00:00:00.000Z\"", "\"2026-12-01X00:00:00.000Z\"", false},
        {"no state, but a difficulty", "\"difficulty\": 0,", "\"difficulty\": 5,", false},
        {"a version to come", "\"version\": 2", "\"version\": 3", false},
        {"no version", "\"version\": 2", "\"versions\": 2", false},
        {"no days", "\"days\"", "\"dayz\"", false},
        {"a day twice", "\"2026-12-14\",\n            \"hits\": 5", "\"2026-12-13\",\n            \"hits\": 5", false},
        {"days out of order", "\"2026-12-14\",\n            \"hits\": 5", "\"2026-12-12\",\n            \"hits\": 5", false},
        {"a day with no date", "\"2026-12-14\",\n            \"hits\": 5", "\"\",\n            \"hits\": 5", false},
        {"a day's count below zero", "\"hits\": 5,", "\"hits\": -5,", false},
        {"a day's count beyond the limit, clamped", "\"hits\": 5,", "\"hits\": 7000000000,", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(kSecondVersion.count(c.from), 1);
        const auto record = DecodeReview(QByteArray(kSecondVersion).replace(c.from, c.to), kReadAt);
        EXPECT_EQ(record.has_value(), c.read);
    }
    const auto clamped = DecodeReview(QByteArray(kSecondVersion).replace("\"hits\": 5,", "\"hits\": 7000000000,"), kReadAt);
    ASSERT_TRUE(clamped.has_value());
    EXPECT_EQ(clamped->Days.back(), (ReviewDay{QDate(2026, 12, 14), 1000000000, 1}));
}

QByteArray DaysFile(int count) {
    QByteArray days;
    for (int i = 0; i < count; ++i)
        days += (i ? "," : "") + QStringLiteral("{\"date\": \"%1\", \"hits\": %2, \"misses\": 0}")
                                     .arg(QDate(2025, 1, 1).addDays(i).toString(QStringLiteral("yyyy-MM-dd")))
                                     .arg(i + 1)
                                     .toUtf8();
    return "{\"kind\": \"mojifuru review\", \"version\": 2, \"idioms\": [], \"days\": [" + days + "]}";
}

TEST(ReviewFile, TheDaysKeepTheNewestFourHundredAndAllAreWritten) {
    const auto full = DecodeReview(DaysFile(400), kReadAt);
    ASSERT_TRUE(full.has_value());
    ASSERT_EQ(full->Days.size(), 400) << "a full list is read whole";
    EXPECT_EQ(full->Days.front(), (ReviewDay{QDate(2025, 1, 1), 1, 0}));
    const auto over = DecodeReview(DaysFile(401), kReadAt);
    ASSERT_TRUE(over.has_value()) << "one day more is not damage";
    ASSERT_EQ(over->Days.size(), 400);
    EXPECT_EQ(over->Days.front(), (ReviewDay{QDate(2025, 1, 2), 2, 0})) << "the oldest goes";
    EXPECT_EQ(over->Days.back(), (ReviewDay{QDate(2026, 2, 5), 401, 0}));
    const QByteArray written = EncodeReview(*over);
    EXPECT_EQ(written.count("\"date\""), 400);
    EXPECT_TRUE(written.contains("\"date\": \"2026-02-05\",\n            \"hits\": 401,"));
}

// Ten years of daily play on the built-in bank and 500 added problems: every idiom judged many
// times, every day's line. The figure is in DEVELOPERS.md.
TEST(ReviewFile, TenYearsOfDailyPlayStayUnder400KiB) {
    QList<BuiltinProblem> bank(kBuiltinProblems, kBuiltinProblems + kBuiltinProblemCount);
    QList<QByteArray> added;
    for (int i = 0; i < 500; ++i)
        added << QStringLiteral("追加熟語%1").arg(i, 3, 10, QLatin1Char('0')).toUtf8();
    const QByteArray reading = QStringLiteral("ついかじゅくごのよみ").toUtf8();
    const QByteArray meaning = QStringLiteral("追加した四字熟語の意味を説明する三十文字ほどの文で、少し長めに書いたもの").toUtf8();
    for (const QByteArray& idiom : added) bank.append(BuiltinProblem{idiom.constData(), reading.constData(), meaning.constData()});
    ReviewRecord record;
    int next = 0;
    for (int day = 0; day < 3650; ++day) {
        const QDateTime morning(QDate(2017, 1, 1).addDays(day), QTime(19, 0));
        for (int row = 0; row < 60; ++row, next = (next + 1) % bank.size()) {
            const BuiltinProblem& p = bank[next];
            CountJudgement(record, QString::fromUtf8(p.Idiom), QString::fromUtf8(p.Reading), QString::fromUtf8(p.Meaning),
                           row % 7 != 3, morning.addSecs(row * 20));
        }
    }
    ASSERT_EQ(record.Entries.size(), 670);
    ASSERT_EQ(record.Days.size(), 400);
    const qsizetype size = EncodeReview(record).size();
    std::cout << "review.json after ten years of daily play: " << size << " bytes\n";
    EXPECT_LT(size, 400 * 1024) << "about 350 KiB; every day kept would add 300 KiB more";
}

}  // namespace
