// The file of 復習: what the memory model needs per idiom and a line a day, read exactly and
// written back as it was; a record of the first version carried over; the file's size bounded.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <iostream>

#include "ScopedTimeZone.h"
#include "core/BuiltinProblems.h"
#include "store/ReviewFile.h"
#include "ui/LocalTimeZone.h"

namespace {

// A local time, since no spec is given. It is handed to the reader as the moment of reading, and
// it shows up in a result where a judged idiom has neither a last judgement nor a last miss to
// take its time from.
const QDateTime kReadAt(QDate(2026, 12, 15), QTime(20, 30));

// The year is fixed at 2026, and the spec is UTC on purpose: ExpectEntry compares the spec as well
// as the instant, so a local time of the same moment would fail against a time the file gives with
// a Z.
QDateTime Utc(int month, int day, int hour, int minute, int second = 0, int ms = 0) {
    return QDateTime(QDate(2026, month, day), QTime(hour, minute, second, ms), Qt::UTC);
}

// What one idiom should read as. An empty {} leaves the date or the time invalid, which stands for
// "none in the record"; an idiom not yet judged has that and a stability and difficulty of 0.
struct Expected {
    const char* idiom;
    int misses, hits;
    QDate lastMiss;
    QDateTime lastJudged;
    double stability, difficulty;
};

// Uses EXPECT throughout, so one wrong field does not hide the others, and the trace names the
// idiom, since the callers check several entries in a row.
void ExpectEntry(const ReviewEntry& e, const Expected& x) {
    SCOPED_TRACE(x.idiom);
    EXPECT_EQ(e.Idiom, QString::fromUtf8(x.idiom));
    EXPECT_EQ(e.Misses, x.misses);
    EXPECT_EQ(e.Hits, x.hits);
    EXPECT_EQ(e.LastMiss, x.lastMiss);
    EXPECT_EQ(e.LastJudged, x.lastJudged);
    // The same instant is not enough: read as a local time, it would be hours off in Japan.
    EXPECT_EQ(e.LastJudged.timeSpec(), x.lastJudged.timeSpec());
    // The tolerance is there for expected values rounded to six decimals, as the difficulty after
    // a first Good is. Exactness is tested elsewhere, by comparing whole entries after writing and
    // reading.
    EXPECT_NEAR(e.Stability, x.stability, 1e-6);
    EXPECT_NEAR(e.Difficulty, x.difficulty, 1e-6);
}

// A first Again leaves FSRS-6's w0 and w4; a first Good w2 and w4 − e^(2·w5) + 1.
constexpr double kAgainStability = 0.212, kAgainDifficulty = 6.4133;
// Worked out with w4 = 6.4133 and w5 = 0.8334: e^(2 · 0.8334) = e^1.6668 ≈ 5.295196, and 6.4133 −
// 5.295196 + 1 = 2.118104.
constexpr double kGoodStability = 2.3065, kGoodDifficulty = 2.118104;

// The first version has counts but no model state, so the reader must make one up: an idiom with a
// miss starts as after a first Again, one with hits alone as after a first Good, and one with
// neither stays unjudged at zero.
TEST(ReviewFile, AFirstVersionRecordKeepsItsCountsAndStartsEachModelFromThem) {
    // Each idiom is a different case for the time of the last judgement. The first has a last miss
    // alone, "b" a last judgement alone, "c" a miss with no date at all, "d" no judgements, and
    // "e" both dates, two days apart, to show which one wins.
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
    // The time comes from lastJudged if the file has it ("e" takes 3 December, not its miss of the
    // 1st), else from noon, local time, on the day of the last miss, else from the moment of
    // reading ("c"). Hits do not outweigh a miss: "e" has five against two and still starts from
    // the Again state.
    const Expected expected[] = {
        {"一期一会", 3, 1, QDate(2026, 11, 30), QDateTime(QDate(2026, 11, 30), QTime(12, 0)), kAgainStability, kAgainDifficulty},
        {"b", 0, 2, {}, Utc(12, 10, 8, 15, 0, 250), kGoodStability, kGoodDifficulty},
        {"c", 1, 0, {}, kReadAt, kAgainStability, kAgainDifficulty},
        {"d", 0, 0, {}, {}, 0, 0},
        {"e", 2, 5, QDate(2026, 12, 1), Utc(12, 3, 9, 0), kAgainStability, kAgainDifficulty},
    };
    // Entries keep the order of the file, so position i in the table is position i in the record.
    for (int i = 0; i < 5; ++i) ExpectEntry(record->Entries[i], expected[i]);
    EXPECT_TRUE(record->Days.isEmpty());
    EXPECT_FALSE(record->Changed) << "nothing to write until a row is judged";

    // Writing goes straight to the current version, whatever version was read.
    const QByteArray written = EncodeReview(*record);
    EXPECT_TRUE(written.contains("\"version\": 3"));
    // Read nine days later on purpose. The time made up for "c" must have been written down at the
    // first carrying over; if the reader derived it again, it would move to the new moment of
    // reading, the entries would differ, and the idiom's recall would start afresh at each start.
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

// Laid out as the game writes it, so that reading and writing are both pinned to the bytes.
const QByteArray kThirdVersion = "{\n"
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
                                  "            \"history\": [\n"
                                  "                \"2026-12-13T09:15Z wrong\",\n"
                                  "                \"2026-12-14T11:30Z right\"\n"
                                  "            ],\n"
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
                                  "            \"history\": [\n"
                                  "                \"2026-12-01T00:00Z right\"\n"
                                  "            ],\n"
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
                                  "            \"history\": [\n"
                                  "            ],\n"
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
                                  "    \"version\": 3\n"
                                  "}\n";

// Minutes since 1970 in UTC, as a judgement keeps its time.
qint64 Minute(int month, int day, int hour, int minute) { return Utc(month, day, hour, minute).toSecsSinceEpoch() / 60; }

// Reading is checked field by field first, then writing against the same bytes, so a failure tells
// which side changed. A mistake made alike in both directions would pass a round trip, but not the
// field checks.
TEST(ReviewFile, AThirdVersionRecordIsReadExactlyAndWrittenBackByteForByte) {
    const auto record = DecodeReview(kThirdVersion, kReadAt);
    ASSERT_TRUE(record.has_value());
    ASSERT_EQ(record->Entries.size(), 3);
    // The state is taken as it stands in the file, not computed again from the counts: three
    // misses would give 0.212 in a first-version record, but 0.246689 is read here.
    ExpectEntry(record->Entries[0], {"一期一会", 3, 1, QDate(2026, 12, 14), Utc(12, 14, 11, 30, 5, 125), 0.246689, 6.402115});
    ExpectEntry(record->Entries[1], {"b", 0, 2, {}, Utc(12, 1, 0, 0), 36500, 1});
    ExpectEntry(record->Entries[2], {"c", 0, 0, {}, {}, 0, 0});
    ASSERT_EQ(record->Entries[0].History.size(), 2);
    EXPECT_EQ(record->Entries[0].History,
              (QList<ReviewJudgement>{{Minute(12, 13, 9, 15), false}, {Minute(12, 14, 11, 30), true}}));
    // A plain number, so that the test does not rest on Minute() and the reader sharing one
    // calendar. 2026-12-13 is day 20800 after 1970-01-01; 20800 · 1440 = 29952000, and 09:15 adds
    // 555 minutes.
    EXPECT_EQ(record->Entries[0].History[0].Minute, 29952555) << "2026-12-13T09:15Z, counted by hand";
    EXPECT_EQ(record->Entries[1].History, (QList<ReviewJudgement>{{Minute(12, 1, 0, 0), true}}));
    EXPECT_TRUE(record->Entries[2].History.isEmpty());
    EXPECT_EQ(record->Days, (QList<ReviewDay>{{QDate(2026, 12, 13), 0, 2}, {QDate(2026, 12, 14), 5, 1}}));
    // The comparison covers what the field checks can't see: keys in alphabetical order, the
    // indentation, 36500 without a decimal point, milliseconds written even when zero, and an
    // empty history spread over two lines.
    EXPECT_EQ(EncodeReview(*record), kThirdVersion);
}

// The second version kept no judgements: carried over with every state as it was, its history
// starting empty, and written as the third.
TEST(ReviewFile, ASecondVersionRecordIsCarriedOverWithAnEmptyHistory) {
    // The reader must not ask for a history here, though in a third-version record an idiom
    // without one is dropped as damaged.
    const auto record = DecodeReview(kSecondVersion, kReadAt);
    ASSERT_TRUE(record.has_value());
    ASSERT_EQ(record->Entries.size(), 3);
    ExpectEntry(record->Entries[0], {"一期一会", 3, 1, QDate(2026, 12, 14), Utc(12, 14, 11, 30, 5, 125), 0.246689, 6.402115});
    ExpectEntry(record->Entries[1], {"b", 0, 2, {}, Utc(12, 1, 0, 0), 36500, 1});
    for (const ReviewEntry& e : record->Entries) EXPECT_TRUE(e.History.isEmpty());
    EXPECT_EQ(record->Days, (QList<ReviewDay>{{QDate(2026, 12, 13), 0, 2}, {QDate(2026, 12, 14), 5, 1}}));
    // The expected bytes are the third version's with its three judgement lines taken out. The
    // brackets stay on their own lines, which is the layout the third idiom already shows for an
    // empty history. The copy is needed because replace() changes the array in place.
    QByteArray asThird = kThirdVersion;
    asThird.replace("                \"2026-12-13T09:15Z wrong\",\n                \"2026-12-14T11:30Z right\"\n", "")
        .replace("                \"2026-12-01T00:00Z right\"\n", "");
    EXPECT_EQ(EncodeReview(*record), asThird);
}

// The newest sixteen are kept; more in a file is not damage. A judgement the game cannot have
// written spoils only its idiom.
TEST(ReviewFile, AHistoryKeepsItsNewestSixteen) {
    // Twenty judgements, one a day from 10 to 29 December. Number i is at 08:0 followed by the
    // last digit of i, and is wrong where i divides by three, so date, time and result together
    // tell which one was kept.
    QByteArray items;
    for (int i = 0; i < 20; ++i)
        items += QByteArray(i ? ", " : "") + "\"2026-12-" + QByteArray::number(10 + i) + "T08:0" + QByteArray::number(i % 10) +
                 "Z " + (i % 3 ? "right" : "wrong") + "\"";
    // Puts the twenty in place of the second idiom's single judgement. The brackets are part of
    // the text replaced, so the new list can be on one line: the reader does not depend on the
    // writer's layout.
    const QByteArray file = QByteArray(kThirdVersion).replace(
        "[\n                \"2026-12-01T00:00Z right\"\n            ]", "[" + items + "]");
    const auto record = DecodeReview(file, kReadAt);
    ASSERT_TRUE(record.has_value());
    ASSERT_EQ(record->Entries.size(), 3);
    const QList<ReviewJudgement>& history = record->Entries[1].History;
    // Numbers 0 to 3 go and 4 to 19 stay. The front is then number 4 (14 December, 08:04, right,
    // as 4 leaves a remainder of 1), the back number 19, and history[2] number 6, which is wrong.
    ASSERT_EQ(history.size(), 16);
    EXPECT_EQ(history.front(), (ReviewJudgement{Minute(12, 14, 8, 4), true})) << "the fifth of twenty is the oldest kept";
    EXPECT_EQ(history.back(), (ReviewJudgement{Minute(12, 29, 8, 9), true}));
    EXPECT_EQ(history[2], (ReviewJudgement{Minute(12, 16, 8, 6), false}));

    // In turn: a result that is neither right nor wrong, an hour of 24, a day that does not exist,
    // a time without its Z, a time with seconds, and two values that are no text at all. The form
    // is strict, since the time is kept to the minute and in UTC.
    for (const char* bad : {"\"2026-12-01T00:00Z maybe\"", "\"2026-12-01T24:00Z right\"", "\"2026-02-30T00:00Z right\"",
                            "\"2026-12-01T00:00 right\"", "\"2026-12-01T00:00:00Z right\"", "1", "null"}) {
        SCOPED_TRACE(bad);
        const auto spoilt = DecodeReview(
            QByteArray(kThirdVersion).replace("\"2026-12-01T00:00Z right\"", bad), kReadAt);
        // A value here means that the file as a whole was accepted; the two lines below it then
        // check that the second idiom alone paid for the bad judgement.
        ASSERT_TRUE(spoilt.has_value()) << "the rest is read";
        EXPECT_FALSE(HasEntry(*spoilt, QStringLiteral("b")));
        EXPECT_TRUE(HasEntry(*spoilt, QStringLiteral("一期一会")));
    }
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
    // Goes with the stabilities by position: the zeros are at 0, 3 and 6, just where the loop
    // below leaves the last judgement invalid. The reader drops an idiom with a state but no time,
    // or a difficulty but no state, so the round trip at the end depends on this match. 1/3 and
    // 16/3 have no finite decimal form and test that enough digits are written.
    const double difficulty[] = {0, 10, 1, 0, 6.402115, 2.118104, 0, 16.0 / 3, 9.99};
    ReviewRecord record;
    // The offsets of one and two turn the texts through idiom, reading and meaning, so that the
    // escapes are not tried in one field alone. The number added to the idiom keeps the nine
    // distinct, as a repeated idiom would be dropped on reading. The hits run down from
    // 1000000000, the largest count the reader keeps.
    for (int i = 0; i < 9; ++i)
        record.Entries.append(ReviewEntry{texts[i] + QString::number(i), texts[(i + 1) % 9], texts[(i + 2) % 9], i * 7,
                                          1000000000 - i, i % 2 ? QDate(2026, 1, i + 1) : QDate(),
                                          i % 3 ? Utc(12, i + 1, i, 59, 59, i * 111) : QDateTime(), stability[i],
                                          difficulty[i]});
    // Years of fewer than four digits, and a time kept at an offset from UTC.
    record.Entries[4].LastJudged = QDateTime(QDate(999, 1, 2), QTime(23, 0, 0, 999), Qt::UTC);
    // In UTC this is 2025-12-31T23:05:09.007Z: day and year both change, so a writer that took the
    // date before converting would be caught.
    record.Entries[5].LastJudged = QDateTime(QDate(2026, 1, 1), QTime(8, 5, 9, 7), Qt::OffsetFromUTC, 9 * 3600);
    // In rising order, as the reader refuses a record whose days are not. Year 99 must come out
    // with four digits, as 0099.
    record.Days = {{QDate(99, 12, 31), 1, 1}, {QDate(2025, 12, 31), 0, 1000000000}, {QDate(2026, 1, 1), 3, 0}};
    // Judgements across days, years and 1970 itself, up to the sixteen kept.
    const qint64 minutes[] = {0, -1, -1441, 29952555, 60 * 24 * 365, 4102444799LL / 60, 29952555 + 59};
    // Idiom i gets i judgements, so the first has none, and the last gets the full sixteen. The
    // negative minutes matter most: −1 is 1969-12-31T23:59 and −1441 is 1969-12-30T23:59, and
    // integer division, which rounds towards zero, would put both a day late unless the writer
    // rounds down.
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < (i == 8 ? 16 : i); ++j)
            record.Entries[i].History.append(ReviewJudgement{minutes[(i + j) % 7] + j, (i + j) % 3 != 0});
    // Texts as long as a problem's may be, beyond the room the writer makes for an idiom at first.
    for (ReviewEntry& e : record.Entries) e.Meaning = QString(150, QChar(0x8a9e)) + e.Meaning;
    // Each quotation mark is escaped to two bytes, so these 200 characters take 400 bytes in the
    // file.
    record.Entries[7].Reading = QString(200, QLatin1Char('"'));
    record.Entries[3].Reading = QStringLiteral("C:\\ゲーム\\data");  // a backslash without a quotation mark

    // From here the same record is built a second time through Qt's own JSON classes, as the
    // measure for the hand-written output. The order in which members are listed doesn't matter,
    // because QJsonObject sorts its keys.
    QJsonArray idioms, days;
    for (const ReviewEntry& e : record.Entries) {
        QJsonArray history;
        // Formatted through QDateTime rather than by arithmetic, so that the days before 1970 are
        // checked against Qt's calendar and not against the writer's own method.
        for (const ReviewJudgement& j : e.History)
            history.append(QDateTime::fromSecsSinceEpoch(j.Minute * 60, Qt::UTC).toString(QStringLiteral("yyyy-MM-ddTHH:mm")) +
                           (j.Correct ? QStringLiteral("Z right") : QStringLiteral("Z wrong")));
        // An invalid date or time has to be an empty text, not a missing member. The time is
        // turned to UTC before it is formatted, which is what makes the entry kept at +9 hours
        // comparable.
        idioms.append(QJsonObject{
            {QStringLiteral("history"), history},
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
    }
    for (const ReviewDay& d : record.Days)
        days.append(QJsonObject{{QStringLiteral("date"), d.Date.toString(Qt::ISODate)},
                                {QStringLiteral("hits"), d.Hits},
                                {QStringLiteral("misses"), d.Misses}});
    // The parameters hide the arrays of the same names outside, so that the empty record can go
    // through the same layout. The version is written out here: it has to follow when the file's
    // version goes up, along with the byte texts above.
    const auto asQtWritesIt = [](const QJsonArray& idioms, const QJsonArray& days) {
        return QJsonDocument(QJsonObject{{QStringLiteral("kind"), QStringLiteral("mojifuru review")},
                                         {QStringLiteral("version"), 3},
                                         {QStringLiteral("idioms"), idioms},
                                         {QStringLiteral("days"), days}})
            .toJson(QJsonDocument::Indented);
    };
    // Compared as whole byte arrays, so a difference in one escape, digit or space fails.
    EXPECT_EQ(EncodeReview(record), asQtWritesIt(idioms, days));
    EXPECT_EQ(EncodeReview(ReviewRecord{}), asQtWritesIt({}, {})) << "an empty record";
    // The writer agreeing with Qt is not enough, as the game reads the file with its own reader.
    // The entries are compared exactly, doubles included, and times by their instant: the one kept
    // at an offset comes back in UTC and still has to be equal.
    const auto back = DecodeReview(EncodeReview(record), kReadAt);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Entries, record.Entries);
    EXPECT_EQ(back->Days, record.Days);
}

// A number the game cannot have written (beyond FSRS's bounds, half kept, not a number, a text)
// spoils only its own idiom: the rest of the record is read. Damaged day lines, or a file that
// is not a record of the game's, spoil the whole file; a later version's is not damage at all.
TEST(ReviewFile, ADamagedIdiomIsLeftOutAndOnlyDamageToTheWholeSetsTheFileAside) {
    // What should become of the record. AllButOneEntryDropped is for an extra entry that is thrown
    // away while the three idioms stay, so it expects the same idioms as Whole but a count of one
    // dropped.
    enum class Read { Whole, AllButOneEntryDropped, WithoutFirst, WithoutSecond, WithoutThird, Damaged, Newer };
    // One change to the third-version text: `from` is replaced by `to`, and `read` says what
    // should be left.
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        Read read;
    };
    // Each `from` carries as much of its surroundings as it needs to occur once. "2026-12-14" is
    // also the first idiom's last miss, so the day line is found together with the hits after it;
    // "misses": 3 and "hits": 2 end in their commas. Some cases come in pairs at a limit, one
    // value still allowed and one just past it, such as 0.001 and 0.0009 for the stability.
    const Case cases[] = {
        {"stability at its floor", "\"stability\": 0.246689", "\"stability\": 0.001", Read::Whole},
        {"stability below it", "\"stability\": 0.246689", "\"stability\": 0.0009", Read::WithoutFirst},
        {"stability below zero", "\"stability\": 0.246689", "\"stability\": -1", Read::WithoutFirst},
        {"stability zero with a time", "\"stability\": 0.246689", "\"stability\": 0", Read::WithoutFirst},
        {"stability beyond its ceiling", "\"stability\": 36500", "\"stability\": 36500.5", Read::WithoutSecond},
        {"stability as text", "\"stability\": 0.246689", "\"stability\": \"0.246689\"", Read::WithoutFirst},
        {"stability not a number", "\"stability\": 0.246689", "\"stability\": NaN", Read::Damaged},  // no JSON
        {"stability beyond a double", "\"stability\": 0.246689", "\"stability\": 1e999", Read::Damaged},  // nor this
        {"no stability", "\"stability\": 0.246689", "\"stable\": 0.246689", Read::WithoutFirst},
        {"difficulty below 1", "\"difficulty\": 1,", "\"difficulty\": 0.99,", Read::WithoutSecond},
        {"difficulty at 10", "\"difficulty\": 6.402115", "\"difficulty\": 10", Read::Whole},
        {"difficulty beyond 10", "\"difficulty\": 6.402115", "\"difficulty\": 10.01", Read::WithoutFirst},
        {"a state without its time", "\"2026-12-01T00:00:00.000Z\"", "\"\"", Read::WithoutSecond},
        {"a time in another form", "\"2026-12-01T00:00:00.000Z\"", "\"2026-12-01X00:00:00.000Z\"", Read::WithoutSecond},
        {"no state, but a difficulty", "\"difficulty\": 0,", "\"difficulty\": 5,", Read::WithoutThird},
        {"a count below zero", "\"misses\": 3,", "\"misses\": -3,", Read::WithoutFirst},
        {"a count not whole", "\"hits\": 2,", "\"hits\": 2.5,", Read::WithoutSecond},
        {"no history", "\"history\": [\n                \"2026-12-01", "\"histories\": [\n                \"2026-12-01", Read::WithoutSecond},
        {"an idiom that is no object", "        {\n            \"difficulty\": 1,",
         "        [],\n        {\n            \"difficulty\": 1,", Read::AllButOneEntryDropped},
        {"the same idiom twice", "\"idiom\": \"b\"", "\"idiom\": \"\xe4\xb8\x80\xe6\x9c\x9f\xe4\xb8\x80\xe4\xbc\x9a\"", Read::WithoutSecond},
        {"a version to come", "\"version\": 3", "\"version\": 4", Read::Newer},
        {"a version far to come", "\"version\": 3", "\"version\": 4000", Read::Newer},
        {"a version that is no whole number", "\"version\": 3", "\"version\": 3.5", Read::Damaged},
        {"a version as text", "\"version\": 3", "\"version\": \"4\"", Read::Damaged},
        {"version zero", "\"version\": 3", "\"version\": 0", Read::Damaged},
        {"no version", "\"version\": 3", "\"versions\": 3", Read::Damaged},
        {"another program's", "\"mojifuru review\"", "\"notes\"", Read::Damaged},
        {"no days", "\"days\"", "\"dayz\"", Read::Damaged},
        {"a day twice", "\"2026-12-14\",\n            \"hits\": 5", "\"2026-12-13\",\n            \"hits\": 5", Read::Damaged},
        {"days out of order", "\"2026-12-14\",\n            \"hits\": 5", "\"2026-12-12\",\n            \"hits\": 5", Read::Damaged},
        {"a day with no date", "\"2026-12-14\",\n            \"hits\": 5", "\"\",\n            \"hits\": 5", Read::Damaged},
        {"a day's count below zero", "\"hits\": 5,", "\"hits\": -5,", Read::Damaged},
        {"a day's count beyond the limit, clamped", "\"hits\": 5,", "\"hits\": 7000000000,", Read::Whole},
        // Bytes that are not UTF-8 cost the idiom they are in, as a bad number does; elsewhere, the file.
        {"three bytes not UTF-8 in a meaning", "\"meaning\": \"m\"", "\"meaning\": \"m\xff\xfe\x80\"", Read::WithoutFirst},
        {"a character cut short", "\"meaning\": \"m\"", "\"meaning\": \"\xe4\xb8\"", Read::WithoutFirst},
        {"a lone continuation byte", "\"meaning\": \"m\"", "\"meaning\": \"\x80m\"", Read::WithoutFirst},
        {"an overlong slash", "\"meaning\": \"m\"", "\"meaning\": \"\xc0\xaf\"", Read::WithoutFirst},
        {"an overlong three-byte form", "\"meaning\": \"m\"", "\"meaning\": \"\xe0\x80\xaf\"", Read::WithoutFirst},
        {"a surrogate written as UTF-8", "\"meaning\": \"m\"", "\"meaning\": \"\xed\xa0\x80\"", Read::WithoutFirst},
        {"beyond U+10FFFF", "\"meaning\": \"m\"", "\"meaning\": \"\xf4\x90\x80\x80\"", Read::WithoutFirst},
        {"the last character there is", "\"meaning\": \"m\"", "\"meaning\": \"\xf4\x8f\xbf\xbf\"", Read::Whole},
        {"a four-byte character", "\"meaning\": \"m\"", "\"meaning\": \"\xf0\x9f\x80\x84\"", Read::Whole},
        {"bad bytes in the second idiom", "\"idiom\": \"b\"", "\"idiom\": \"b\xff\"", Read::WithoutSecond},
        {"bad bytes in a key", "\"meaning\": \"m\"", "\"mean\xffing\": \"m\"", Read::WithoutFirst},
        {"a judgement with its date in another form", "\"2026-12-13T09:15Z wrong\"", "\"2026-12/13T09:15Z wrong\"", Read::WithoutFirst},
        {"a judgement with its time in another form", "\"2026-12-13T09:15Z wrong\"", "\"2026-12-13 09:15Z wrong\"", Read::WithoutFirst},
        {"bad bytes in a judgement", "\"2026-12-13T09:15Z wrong\"", "\"2026-12-13T09:15Z wrong\xff\"", Read::WithoutFirst},
        {"bad bytes in a day line", "\"date\": \"2026-12-13\"", "\"date\": \"2026-12-13\xff\"", Read::Damaged},
        {"bad bytes in the kind", "\"mojifuru review\"", "\"mojifuru review\xff\"", Read::Damaged},
        {"bad bytes outside a string", "\"misses\": 3,", "\"misses\": 3\xff,", Read::Damaged},
        {"an idiom that is not JSON", "\"misses\": 3,", "\"misses\" 3,", Read::Damaged},
        {"a control character in a text", "\"meaning\": \"m\"", "\"meaning\": \"m\x01\"", Read::Damaged},
        {"a comma too many", "\"misses\": 3,", "\"misses\": 3,,", Read::Damaged},
        {"a number with a leading zero", "\"misses\": 3,", "\"misses\": 03,", Read::Damaged},
        {"a bracket of the wrong kind", "\"2026-12-14T11:30Z right\"\n            ]", "\"2026-12-14T11:30Z right\"\n            }",
         Read::Damaged},
        {"something after the record", "\"version\": 3", "\"version\": 3}{", Read::Damaged},
        {"a member of its own, kept out of the way", "\"version\": 3", "\"version\": 3, \"notes\": {\"a\": [1, -0.5e3, true, null]}",
         Read::Whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Guards the table itself. If the layout changed and a text no longer occurred, replace()
        // would do nothing, and the cases that expect Whole would pass without testing a thing; a
        // text found twice would do more damage than the case names.
        ASSERT_EQ(kThirdVersion.count(c.from), 1);
        // ReadReview is used rather than DecodeReview because it tells damage from a newer version
        // and counts what was left out; an optional can't say why it is empty.
        const ReviewReading reading = ReadReview(QByteArray(kThirdVersion).replace(c.from, c.to), kReadAt);
        switch (c.read) {
            case Read::Damaged:
                EXPECT_EQ(reading.Result, ReviewReading::Outcome::Damaged);
                break;
            // Kept apart from damage, so that a file written by a later version isn't treated as a
            // broken one.
            case Read::Newer:
                EXPECT_EQ(reading.Result, ReviewReading::Outcome::Newer);
                break;
            default: {
                // An ASSERT, since the record is looked into below; a failure here ends the whole
                // test, and the later cases don't run.
                ASSERT_EQ(reading.Result, ReviewReading::Outcome::Read);
                QStringList idioms;
                for (const ReviewEntry& e : reading.Record.Entries) idioms << e.Idiom;
                const QStringList all{QStringLiteral("一期一会"), QStringLiteral("b"), QStringLiteral("c")};
                // The idioms left over, in the order of the file. For the idiom that appears
                // twice, the first one stays and the second is dropped, so the case expects "b" to
                // be missing and the first idiom to be there once.
                const QStringList expected = c.read == Read::Whole || c.read == Read::AllButOneEntryDropped ? all
                                             : c.read == Read::WithoutFirst  ? QStringList{all[1], all[2]}
                                             : c.read == Read::WithoutSecond ? QStringList{all[0], all[2]}
                                                                             : QStringList{all[0], all[1]};
                EXPECT_EQ(idioms, expected);
                // Counting goes by the index: an idiom found at another's place is judged as that one.
                EXPECT_EQ(reading.Record.Index.size(), expected.size());
                // The index has to give positions in the list as it is after dropping. With the
                // first idiom gone, "b" must be found at 0 and "c" at 1; −1 is what a missing
                // idiom would give.
                for (qsizetype i = 0; i < expected.size(); ++i)
                    EXPECT_EQ(reading.Record.Index.value(expected[i], -1), i) << expected[i].toStdString();
                // Dropped counts entries left out as damaged, and Cut those removed because the
                // record is over its cap. Three idioms are far below it, so damage must not show
                // up as a cut.
                EXPECT_EQ(reading.Dropped, c.read == Read::Whole ? 0 : 1);
                EXPECT_EQ(reading.Cut, 0);
                EXPECT_EQ(reading.Record.Days.size(), 2) << "the days are read too";
            }
        }
    }
    // The table can tell only that the record is read whole; this checks the value. 7000000000
    // doesn't fit in 32 bits, so it must be limited before it is narrowed to an int, or it would
    // come out as some other number.
    const auto clamped = DecodeReview(QByteArray(kThirdVersion).replace("\"hits\": 5,", "\"hits\": 7000000000,"), kReadAt);
    ASSERT_TRUE(clamped.has_value());
    EXPECT_EQ(clamped->Days.back(), (ReviewDay{QDate(2026, 12, 14), 1000000000, 1}));
}

// A record with no idioms and `count` days in a row from 2025-01-01. Day i has i + 1 hits, so the
// count tells which line survived: 1 is the oldest and `count` the newest.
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
    // Exactly at the limit, where nothing may go. The first day lies almost two years before the
    // moment of reading, so the days are kept by their number, not by their age.
    const auto full = DecodeReview(DaysFile(400), kReadAt);
    ASSERT_TRUE(full.has_value());
    ASSERT_EQ(full->Days.size(), 400) << "a full list is read whole";
    EXPECT_EQ(full->Days.front(), (ReviewDay{QDate(2025, 1, 1), 1, 0}));
    const auto over = DecodeReview(DaysFile(401), kReadAt);
    ASSERT_TRUE(over.has_value()) << "one day more is not damage";
    ASSERT_EQ(over->Days.size(), 400);
    EXPECT_EQ(over->Days.front(), (ReviewDay{QDate(2025, 1, 2), 2, 0})) << "the oldest goes";
    // 400 days after 2025-01-01: 365 lead to 2026-01-01 and 35 more to 5 February. Its 401 hits
    // show that the newest line is the one that stayed.
    EXPECT_EQ(over->Days.back(), (ReviewDay{QDate(2026, 2, 5), 401, 0}));
    // Written out again, to see that the writer has no smaller limit of its own and that the
    // newest day is among the lines.
    const QByteArray written = EncodeReview(*over);
    EXPECT_EQ(written.count("\"date\""), 400);
    EXPECT_TRUE(written.contains("\"date\": \"2026-02-05\",\n            \"hits\": 401,"));
}

// Ten years of daily play on the built-in bank and 500 added problems: every idiom judged many
// times, every day's line, every history full. The figure is in DEVELOPERS.md.
TEST(ReviewFile, TenYearsOfDailyPlayStayUnderOneMiB) {
    ReadLocalTimeZoneOnce();  // as the game does: a local time otherwise costs a look at the zone file
    QList<BuiltinProblem> bank(kBuiltinProblems, kBuiltinProblems + kBuiltinProblemCount);
    // The added texts are made in full before their pointers are taken: constData() points into
    // these byte arrays, so they must stay unchanged and alive for as long as the bank is used.
    QList<QByteArray> added;
    for (int i = 0; i < 500; ++i)
        added << QStringLiteral("追加熟語%1").arg(i, 3, 10, QLatin1Char('0')).toUtf8();
    const QByteArray reading = QStringLiteral("ついかじゅくごのよみ").toUtf8();
    const QByteArray meaning = QStringLiteral("追加した四字熟語の意味を説明する三十文字ほどの文で、少し長めに書いたもの").toUtf8();
    for (const QByteArray& idiom : added) bank.append(BuiltinProblem{idiom.constData(), reading.constData(), meaning.constData()});
    ReviewRecord record;
    int next = 0;
    // 3650 days of 60 rows are 219000 judgements; over 670 idioms that is about 327 each, far more
    // than the sixteen a history keeps. The days are likewise well past the 400 kept, so the
    // record has reached its full size long before the end.
    for (int day = 0; day < 3650; ++day) {
        const QDateTime morning(QDate(2017, 1, 1).addDays(day), QTime(19, 0));
        // `next` runs on from one day to the next, so the idioms take turns evenly and each comes
        // back after about eleven days. Every seventh row is wrong, from row 3 on: nine of a day's
        // sixty. At twenty seconds a row, a day's play ends before 19:20 and stays on one date,
        // giving one line a day.
        for (int row = 0; row < 60; ++row, next = (next + 1) % bank.size()) {
            const BuiltinProblem& p = bank[next];
            CountJudgement(record, QString::fromUtf8(p.Idiom), QString::fromUtf8(p.Reading), QString::fromUtf8(p.Meaning),
                           row % 7 != 3, morning.addSecs(row * 20));
        }
    }
    // These make sure that the record is as full as it can get with this bank before its size is
    // measured; a half-filled one would pass the limit and prove nothing.
    ASSERT_EQ(record.Entries.size(), 670);
    ASSERT_EQ(record.Days.size(), 400);
    for (const ReviewEntry& e : record.Entries) ASSERT_EQ(e.History.size(), 16);
    const qsizetype size = EncodeReview(record).size();
    std::cout << "review.json after ten years of daily play over 670 idioms: " << size << " bytes\n";
    EXPECT_LT(size, 1024 * 1024) << "about 820 KiB, most of it the sixteen judgements of each idiom";
}

// The read limit is chosen with the cap and the history: a record the game writes at the cap,
// every history full, reads back, with the bank's own texts and with every text at its longest
// in its longest escapes (a control character is six bytes of JSON). The realistic figure is in
// DEVELOPERS.md.
TEST(ReviewFile, ARecordAtTheCapWithFullHistoriesReadsBackWhateverItsTexts) {
    // `longest` chooses between the bank's texts and the worst ones the file can hold; `atMost` is
    // the size allowed for that choice, in bytes.
    struct Case {
        const char* name;
        bool longest;
        qint64 atMost;
    };
    // 16LL << 20 is 16 MiB and 64LL << 20 is 64 MiB. In the worst case the three texts alone take
    // 195 · 6 + 5 + 2 · 1200 = 3575 bytes an idiom, about 36 million bytes for 10000 of them,
    // before dates, numbers and histories.
    for (const Case& c : {Case{"texts as the bank's", false, 16LL << 20}, Case{"every text at its longest", true, 64LL << 20}}) {
        SCOPED_TRACE(c.name);
        ReviewRecord record;
        const QDateTime start(QDate(2026, 1, 1), QTime(9, 0, 59, 999), Qt::UTC);
        for (int i = 0; i < 10000; ++i) {
            const BuiltinProblem& p = kBuiltinProblems[i % kBuiltinProblemCount];
            // Both forms end in the number i, which keeps the 10000 idioms distinct: the bank's
            // problems repeat once i passes their count. The long form is 195 control characters
            // and five digits, 200 characters in all, as long as the reading and the meaning.
            const QString idiom = c.longest ? QString(195, QChar(1)) + QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'))
                                            : QString::fromUtf8(p.Idiom) + QString::number(i);
            ReviewEntry& e = EntryFor(record, idiom);
            e.Reading = c.longest ? QString(200, QChar(0x1f)) : QString::fromUtf8(p.Reading);
            e.Meaning = c.longest ? QString(200, QChar(0x1f)) : QString::fromUtf8(p.Meaning);
            // The largest count the reader keeps, and so also the one with the most digits.
            e.Misses = e.Hits = 1000000000;
            e.LastMiss = QDate(2026, 12, 31);
            e.LastJudged = start.addSecs(i);
            // The doubles just below the ceilings of 36500 and 10. They are within the bounds, so
            // the idiom is kept, and they need seventeen digits, the longest form such a number
            // takes in the file.
            e.Stability = 36499.999999999993;
            e.Difficulty = 9.9999999999999982;
            for (int j = 0; j < 16; ++j) e.History.append(ReviewJudgement{29952555 + i + j, j % 2 == 0});
        }
        // The full 400 days with both counts at their limit, so that this part of the file is at
        // its largest too.
        for (int d = 0; d < 400; ++d) record.Days.append(ReviewDay{QDate(2026, 1, 1).addDays(d), 1000000000, 1000000000});
        const QByteArray bytes = EncodeReview(record);
        std::cout << c.name << ": " << bytes.size() << " bytes\n";
        // Two limits: the first watches the size for this kind of text, the second is the one the
        // game depends on. A record written above kMaxReviewFileBytes would be a record the game
        // couldn't open again.
        EXPECT_LE(bytes.size(), c.atMost);
        EXPECT_LE(bytes.size(), kMaxReviewFileBytes) << "within what the game reads";
        const ReviewReading back = ReadReview(bytes, start);
        ASSERT_EQ(back.Result, ReviewReading::Outcome::Read);
        EXPECT_EQ(back.Dropped, 0);
        // 10000 idioms are exactly the cap, so nothing may be cut; the cut begins with one more.
        EXPECT_EQ(back.Cut, 0);
        EXPECT_EQ(back.Record.Entries, record.Entries);
    }
}

// A record of 25,000 idioms, the newest first, seven to a minute: the 15,000 judged longest ago go,
// and of the seven judged in the minute the cut falls in, those earlier in the file go first. An
// idiom that appears again after its first entry was cut is damage, not a new idiom.
TEST(ReviewFile, ACutOfTiesTakesTheOldestAndAmongThemThoseEarlierInTheFile) {
    // Put together as text, because the record has to be larger than the cap before the reader
    // sees it.
    QByteArray file = "{\"kind\": \"mojifuru review\", \"version\": 2, \"days\": [], \"idioms\": [";
    // One idiom with the state of a first Good, valid in every field, so that none of the 25000 is
    // dropped for damage and the counts below show the cut alone. The number is filled up to five
    // digits.
    const auto entry = [](int idiom, const QString& judged) {
        return QStringLiteral("{\"idiom\": \"熟語%1\", \"reading\": \"\", \"meaning\": \"\", \"misses\": 0, \"hits\": 1, "
                              "\"lastMiss\": \"\", \"lastJudged\": \"%2\", \"stability\": 2.3065, \"difficulty\": 2.118104}")
            .arg(idiom, 5, 10, QLatin1Char('0'))
            .arg(judged)
            .toUtf8();
    };
    // Idiom i was judged (24999 − i) / 7 minutes after this, rounded down. Idiom 24999 is the
    // oldest at minute 0, and idiom 0 the newest at minute 3571.
    const QDateTime first(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    for (int i = 0; i < 25000; ++i)
        file += (i ? ",\n" : "") + entry(i, first.addSecs(60 * ((24999 - i) / 7)).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ")));
    // Idiom 19999 was judged at minute 714, so it is among those cut. Here it comes back with the
    // newest time in the file: if it were taken for a new idiom, it would be kept and push out the
    // oldest of the ones that stay.
    file += ",\n" + entry(19999, QStringLiteral("2026-12-15T20:00:00.000Z")) + "]}";  // cut long before it comes again

    const ReviewReading reading = ReadReview(file, kReadAt);
    ASSERT_EQ(reading.Result, ReviewReading::Outcome::Read);
    // 25000 less the cap of 10000. The repeated entry isn't part of this figure; it is counted as
    // dropped.
    EXPECT_EQ(reading.Cut, 15000);
    EXPECT_EQ(reading.Dropped, 1);
    // Minute 2142 holds idioms 9999 to 10005, as 15000 / 7 and 14994 / 7 both give 2142. The 9999
    // idioms before them are newer and stay, which leaves one place for these seven, and it goes
    // to the last of them in the file.
    QStringList expected;
    for (int i = 0; i <= 9998; ++i) expected << QStringLiteral("熟語%1").arg(i, 5, 10, QLatin1Char('0'));
    expected << QStringLiteral("熟語10005");  // 9999 to 10004, in the same minute and earlier in the file, went
    QStringList kept;
    for (const ReviewEntry& e : reading.Record.Entries) kept << e.Idiom;
    // Compares the order too: the cut chooses by time, but those that stay keep the order of the
    // file.
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(reading.Record.Index.size(), 10000);
    EXPECT_EQ(reading.Record.Index.value(QStringLiteral("熟語10005"), -1), 9999) << "the index follows the cut";
}

// A clock at the ends of the calendar (9999-12-31 behind UTC is already year 10000 in UTC) still
// writes a last judgement the file reads back: the idiom is never called damaged for it.
TEST(ReviewFile, AJudgementAtTheEndsOfTheCalendarIsWrittenAsATimeThatReadsBack) {
    // The table gives the clock as a date and time of day, and the text that must be in the file.
    // The first case needs no change. In New York 23:59 is already the next year in UTC, and in
    // Tokyo the first midnight of year 1 is still the year before, so both are held to the nearest
    // time that four digits of a year can write.
    const struct {
        const char* zone;
        QDateTime clock;  // local
        const char* written;
    } cases[] = {
        {"UTC", QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)), "9999-12-31T23:59:59.999Z"},
        {"America/New_York", QDateTime(QDate(9999, 12, 31), QTime(23, 59)), "9999-12-31T23:59:59.999Z"},
        {"Asia/Tokyo", QDateTime(QDate(1, 1, 1), QTime(0, 0)), "0001-01-01T00:00:00.000Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        // Set before the clock is built, and in force for counting, writing and reading alike, as
        // each of them may turn a local time into UTC.
        const ScopedTimeZone zone(c.zone);
        // The times in the table were made before this zone was set, so only their date and time
        // of day are used, and a new local time is built from them.
        const QDateTime clock(c.clock.date(), c.clock.time());  // local in the zone set
        ASSERT_TRUE(clock.isValid());
        ReviewRecord record;
        // Goes through the counting the game uses instead of filling in an entry, so that the time
        // is kept in the record the way a real judgement keeps it. The judgement is a wrong one,
        // hence the single miss at the end.
        CountJudgement(record, QStringLiteral("一期一会"), {}, {}, false, clock);
        const QByteArray bytes = EncodeReview(record);
        EXPECT_TRUE(bytes.contains(QByteArray("\"lastJudged\": \"") + c.written + "\"")) << bytes.constData();
        const ReviewReading back = ReadReview(bytes, clock);
        ASSERT_EQ(back.Result, ReviewReading::Outcome::Read);
        // A time the reader couldn't take would cost the idiom its whole entry, counts included;
        // that is why the miss is checked along with the time.
        EXPECT_EQ(back.Dropped, 0);
        ASSERT_EQ(back.Record.Entries.size(), 1);
        EXPECT_TRUE(back.Record.Entries[0].LastJudged.isValid());
        EXPECT_EQ(back.Record.Entries[0].Misses, 1);
    }
}

}  // namespace
