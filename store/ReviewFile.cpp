#include "ReviewFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

#include "../core/AddedProblems.h"
#include "../core/BaseDirFiles.h"
#include "../core/FileSystem.h"
#include "../core/GameFileNames.h"
#include "../core/GameState.h"
#include "IndentedJson.h"
#include "WriteTogether.h"

namespace {

const QString kKind = QStringLiteral("mojifuru review");
// 2 adds each idiom's memory model and a line a day; 1 is still read and carried over.
constexpr int kVersion = 2;
// Far beyond any real record: ten years of daily play with 670 idioms take about 260 KiB.
constexpr qint64 kMaxReviewFileBytes = 8 * 1024 * 1024;

// The bounds the model keeps its state in: a number beyond them is not one the game wrote.
constexpr double kMinStability = 0.001, kMaxStability = 36500;
constexpr double kMinDifficulty = 1, kMaxDifficulty = 10;

QLatin1String Key(const char* name) { return QLatin1String(name); }

std::optional<QString> Text(const QJsonValue& value, bool mayBeEmpty) {
    if (!value.isString()) return std::nullopt;
    const QString text = value.toString();
    if ((!mayBeEmpty && text.isEmpty()) || text.size() > kMaxProblemTextLength) return std::nullopt;
    return text;
}

// A count beyond the limit is clamped, not refused: it says only that the idiom came up very often.
std::optional<int> Count(const QJsonValue& value) {
    const double n = value.toDouble(-1);
    if (!value.isDouble() || n < 0 || n != std::floor(n)) return std::nullopt;
    return n > kMaxReviewCount ? kMaxReviewCount : int(n);
}

// The digits of text[from, from + width), or −1.
int Digits(const QString& text, int from, int width) {
    int n = 0;
    for (int i = from; i < from + width; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

// A time as the record writes it ("yyyy-MM-ddTHH:mm:ss.zzzZ") read without a parser's cost, one
// for every idiom at every start; any other form as Qt::ISODateWithMs reads it.
QDateTime ReadTime(const QString& text) {
    if (text.size() == 24 && text[4] == u'-' && text[7] == u'-' && text[10] == u'T' && text[13] == u':' &&
        text[16] == u':' && text[19] == u'.' && text[23] == u'Z') {
        const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
        const int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
        const int msec = Digits(text, 20, 3);
        if (std::min({year, month, day, hour, minute, second, msec}) >= 0) {
            const QDate date(year, month, day);
            const QTime time(hour, minute, second, msec);
            if (date.isValid() && time.isValid()) return QDateTime(date, time, Qt::UTC);
        }
    }
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

// Absent in a record kept before judgements had a time.
std::optional<QDateTime> Time(const QJsonValue& value) {
    if (value.isUndefined()) return QDateTime();
    if (!value.isString()) return std::nullopt;
    const QString text = value.toString();
    const QDateTime time = ReadTime(text);
    if (text.isEmpty()) return QDateTime();
    // Written back as UTC in four digits of year: only such a time reads back as itself.
    const int year = time.toUTC().date().year();
    if (!time.isValid() || year < 1 || year > 9999) return std::nullopt;
    return time;
}

// An empty text, or none, for no date.
std::optional<QDate> Date(const QJsonValue& value) {
    if (value.isUndefined()) return QDate();
    const QString text = value.toString();
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!value.isString() || (!text.isEmpty() && !date.isValid())) return std::nullopt;
    return date;
}

bool Within(const QJsonValue& value, double low, double high) {
    return value.isDouble() && value.toDouble() >= low && value.toDouble() <= high;
}

// What the model needs to carry on: all three, or none for an idiom it has not judged.
bool ReadMemory(const QJsonObject& o, ReviewEntry& e) {
    const QJsonValue stability = o.value(Key("stability")), difficulty = o.value(Key("difficulty"));
    if (!e.LastJudged.isValid())
        return stability.toDouble(-1) == 0 && difficulty.toDouble(-1) == 0;
    if (!Within(stability, kMinStability, kMaxStability) || !Within(difficulty, kMinDifficulty, kMaxDifficulty)) return false;
    e.Stability = stability.toDouble();
    e.Difficulty = difficulty.toDouble();
    return true;
}

// A record of version 1 kept no model. Its idioms start as after one judgement, Again for one
// ever missed, Good for one only hit (none for one never judged), at the last judgement when the
// record kept its time, else at noon of the last miss, else at `readAt`: so a missed idiom is due
// within hours, and the times kept stay as they were.
void StartMemory(ReviewEntry& e, const QDateTime& readAt) {
    // A time without a state would read back as damage: an idiom never judged keeps neither.
    if (e.Misses == 0 && e.Hits == 0) {
        e.LastJudged = QDateTime();
        return;
    }
    const QDateTime when = e.LastJudged.isValid() ? e.LastJudged
                           : e.LastMiss.isValid() ? QDateTime(e.LastMiss, QTime(12, 0))
                                                  : readAt;
    if (!when.isValid()) return;
    const MemoryState memory = Judge(std::nullopt, GradeOf(e.Misses == 0), when);
    e.Stability = memory.Stability;
    e.Difficulty = memory.Difficulty;
    e.LastJudged = when;
}

// Oldest first, one line a date; more than the record keeps loses the oldest.
std::optional<QList<ReviewDay>> Days(const QJsonValue& value) {
    if (!value.isArray()) return std::nullopt;
    QList<ReviewDay> days;
    for (const QJsonValue& line : value.toArray()) {
        const QJsonObject o = line.toObject();
        const auto date = Date(o.value(Key("date")));
        const auto hits = Count(o.value(Key("hits")));
        const auto misses = Count(o.value(Key("misses")));
        if (!date || !date->isValid() || !hits || !misses || (!days.isEmpty() && days.back().Date >= *date))
            return std::nullopt;
        days.append(ReviewDay{*date, *hits, *misses});
    }
    if (days.size() > kMaxReviewDays) days.remove(0, days.size() - kMaxReviewDays);
    return days;
}

// As Qt::ISODate writes a date and Qt::ISODateWithMs a time in UTC, without a formatter's
// cost: the record is written at every round's end, a date or two per idiom.
void AppendDigits(char*& at, int n, int width) {
    for (int i = width - 1; i >= 0; --i, n /= 10) at[i] = char('0' + n % 10);
    at += width;
}

// "yyyy-MM-dd" into `at`; false for a year outside four digits.
bool PutDate(char*& at, const QDate& date) {
    if (date.year() < 1 || date.year() > 9999) return false;
    AppendDigits(at, date.year(), 4);
    *at++ = '-';
    AppendDigits(at, date.month(), 2);
    *at++ = '-';
    AppendDigits(at, date.day(), 2);
    return true;
}

QString IsoDate(const QDate& date) {
    char text[10];
    char* at = text;
    return PutDate(at, date) ? QString::fromLatin1(text, sizeof text) : date.toString(Qt::ISODate);
}

QString IsoUtcTime(const QDateTime& time) {
    const QDateTime utc = time.toUTC();
    const QTime clock = utc.time();
    char text[24];
    char* at = text;
    if (!PutDate(at, utc.date())) return utc.toString(Qt::ISODateWithMs);
    *at++ = 'T';
    AppendDigits(at, clock.hour(), 2);
    *at++ = ':';
    AppendDigits(at, clock.minute(), 2);
    *at++ = ':';
    AppendDigits(at, clock.second(), 2);
    *at++ = '.';
    AppendDigits(at, clock.msec(), 3);
    *at++ = 'Z';
    return QString::fromLatin1(text, sizeof text);
}

}  // namespace

QByteArray EncodeReview(const ReviewRecord& record) {
    IndentedJson json(256 + record.Entries.size() * 400 + record.Days.size() * 100);
    json.BeginObject();
    json.Key("days");
    json.BeginArray();
    for (const ReviewDay& d : record.Days) {
        json.BeginObject();
        json.Member("date", IsoDate(d.Date));
        json.Member("hits", d.Hits);
        json.Member("misses", d.Misses);
        json.EndObject();
    }
    json.EndArray();
    json.Key("idioms");
    json.BeginArray();
    for (const ReviewEntry& e : record.Entries) {
        json.BeginObject();
        json.Member("difficulty", e.Difficulty);
        json.Member("hits", e.Hits);
        json.Member("idiom", e.Idiom);
        json.Member("lastJudged", e.LastJudged.isValid() ? IsoUtcTime(e.LastJudged) : QString());
        json.Member("lastMiss", e.LastMiss.isValid() ? IsoDate(e.LastMiss) : QString());
        json.Member("meaning", e.Meaning);
        json.Member("misses", e.Misses);
        json.Member("reading", e.Reading);
        json.Member("stability", e.Stability);
        json.EndObject();
    }
    json.EndArray();
    json.Member("kind", kKind);
    json.Member("version", kVersion);
    json.EndObject();
    return json.Bytes();
}

std::optional<ReviewRecord> DecodeReview(const QByteArray& bytes, const QDateTime& readAt) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonObject root = document.object();
    const double version = root.value(Key("version")).toDouble();
    const bool first = version == 1;
    if (root.value(Key("kind")).toString() != kKind || (!first && version != kVersion) ||
        !root.value(Key("idioms")).isArray())
        return std::nullopt;
    ReviewRecord record;
    if (!first) {
        const auto days = Days(root.value(Key("days")));
        if (!days) return std::nullopt;
        record.Days = *days;
    }
    for (const QJsonValue& value : root.value(Key("idioms")).toArray()) {
        const QJsonObject o = value.toObject();
        const auto idiom = Text(o.value(Key("idiom")), false);
        const auto reading = Text(o.value(Key("reading")), true);
        const auto meaning = Text(o.value(Key("meaning")), true);
        const auto misses = Count(o.value(Key("misses")));
        const auto hits = Count(o.value(Key("hits")));
        const auto lastMiss = Date(o.value(Key("lastMiss")));
        const auto judged = Time(o.value(Key("lastJudged")));
        if (!idiom || !reading || !meaning || !misses || !hits || !lastMiss || !judged) return std::nullopt;
        if (HasEntry(record, *idiom)) return std::nullopt;
        ReviewEntry entry{*idiom, *reading, *meaning, *misses, *hits, *lastMiss, *judged};
        if (first)
            StartMemory(entry, readAt);
        else if (!ReadMemory(o, entry))
            return std::nullopt;
        EntryFor(record, *idiom) = entry;
    }
    return record;
}

void LoadReview(GameState& g, const QDateTime& now) {
    FileSystem& fs = *g.Files;
    const QString path = GameFilePath(g, kReviewFile);
    if (path.isEmpty() || fs.Stat(path).Type == FileSystem::Kind::Missing) return;
    QByteArray bytes;
    if (fs.Read(path, kMaxReviewFileBytes + 1, bytes) == 0 && bytes.size() <= kMaxReviewFileBytes) {
        if (const auto record = DecodeReview(bytes, now)) {
            g.Review = *record;
            return;
        }
    }
    // Renamed, never deleted: the player may want it, and it may be another program's.
    QString aside;
    for (int n = 1; aside.isEmpty() || fs.Stat(aside).Type != FileSystem::Kind::Missing; ++n)
        aside = path + (n == 1 ? QStringLiteral(".damaged") : QStringLiteral(".damaged%1").arg(n));
    if (fs.Rename(path, aside) == 0) {
        // Should this sync fail, the next write of the record makes the new name durable.
        fs.SyncFolder(aside.left(aside.lastIndexOf(QLatin1Char('/'))));
        g.StartUpNotices << QStringLiteral("復習の記録を読み込めませんでした。\r記録のファイルは名前を変えて、\r%1\r"
                                           "として残してあります。\r復習の記録は新しく始めます。")
                                .arg(aside);
        return;
    }
    // Still in its place, unread: it is never written over.
    g.Review.Kept = false;
    g.StartUpNotices << QStringLiteral("復習の記録を読み込めず、名前を変えて残すこともできませんでした。\r%1\r"
                                       "このファイルには何も書き込みません。今回のゲームの正解と間違いは、復習の記録に残りません。\r"
                                       "このファイルを別の場所へ移すか削除してから、ゲームを起動し直してください。")
                            .arg(path);
}

bool KeepReview(GameState& g, Desktop& desktop) {
    if (!g.Review.Changed || !g.Review.Kept) return true;
    if (!WriteTogether(g, desktop, {{kReviewFile, EncodeReview(g.Review)}})) return false;
    g.Review.Changed = false;
    return true;
}
