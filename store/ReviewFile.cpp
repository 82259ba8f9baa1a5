#include "ReviewFile.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "../core/AddedProblems.h"
#include "../core/BaseDirFiles.h"
#include "../core/FileSystem.h"
#include "../core/GameFileNames.h"
#include "../core/GameState.h"
#include "IndentedJson.h"
#include "JsonPieces.h"
#include "WriteTogether.h"

namespace {

constexpr qint64 kUnixEpochJulianDay = 2440588;

const QString kKind = QStringLiteral("mojifuru review");
// 3 adds each idiom's last judgements; 2 added its memory model and a line a day. Both earlier
// versions are still read and carried over.
constexpr int kVersion = 3;

// A stored time ahead of the clock at reading may be real, under a clock set back for a run: it is
// kept, the model counts no time until the clock reaches it, and a judgement before then counts
// at it, so nothing of the run stretches the next gap. One more than a year ahead was written
// under a clock set ahead (2099): it would never come due, so it is read as now.
constexpr qint64 kMaxMsecsAhead = 366LL * 24 * 60 * 60 * 1000;

// The bounds the model keeps its state in: a number beyond them is not one the game wrote.
constexpr double kMinStability = 0.001, kMaxStability = 36500;
constexpr double kMinDifficulty = 1, kMaxDifficulty = 10;

QLatin1String Key(const char* name) { return QLatin1String(name); }

std::optional<QString> Text(const JsonItem& value, bool mayBeEmpty) {
    if (!value.Is(JsonItem::Kind::Text)) return std::nullopt;
    const QString& text = value.Text;
    if ((!mayBeEmpty && text.isEmpty()) || text.size() > kMaxProblemTextLength) return std::nullopt;
    return text;
}

// A count beyond the limit is clamped, not refused: it says only that the idiom came up very often.
std::optional<int> Count(const JsonItem& value) {
    const double n = value.Number;
    if (!value.Is(JsonItem::Kind::Number) || n < 0 || n != std::floor(n)) return std::nullopt;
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

// A date as the record writes it ("yyyy-MM-dd") read without a parser's cost; any other form as
// Qt::ISODate reads it.
QDate ReadDate(const QString& text) {
    if (text.size() == 10 && text[4] == u'-' && text[7] == u'-') {
        const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
        if (std::min({year, month, day}) >= 0) return QDate(year, month, day);
    }
    return QDate::fromString(text, Qt::ISODate);
}

// Absent in a record kept before judgements had a time.
std::optional<QDateTime> Time(const JsonItem& value) {
    if (value.Is(JsonItem::Kind::Missing)) return QDateTime();
    if (!value.Is(JsonItem::Kind::Text)) return std::nullopt;
    const QString& text = value.Text;
    const QDateTime time = ReadTime(text);
    if (text.isEmpty()) return QDateTime();
    // Written back as UTC in four digits of year: only such a time reads back as itself.
    const int year = time.toUTC().date().year();
    if (!time.isValid() || year < 1 || year > 9999) return std::nullopt;
    return time;
}

// An empty text, or none, for no date.
std::optional<QDate> Date(const JsonItem& value) {
    if (value.Is(JsonItem::Kind::Missing)) return QDate();
    const QString& text = value.Text;
    const QDate date = ReadDate(text);
    if (!value.Is(JsonItem::Kind::Text) || (!text.isEmpty() && !date.isValid())) return std::nullopt;
    return date;
}

bool Within(const JsonItem& value, double low, double high) {
    return value.Is(JsonItem::Kind::Number) && value.Number >= low && value.Number <= high;
}

// 0 for a number that is exactly 0, −1 for anything else.
double ZeroOrNot(const JsonItem& value) { return value.Is(JsonItem::Kind::Number) && value.Number == 0 ? 0 : -1; }

// What the model needs to carry on: all three, or none for an idiom it has not judged.
bool ReadMemory(const JsonItem& o, ReviewEntry& e) {
    const JsonItem &stability = o.Member(Key("stability")), &difficulty = o.Member(Key("difficulty"));
    if (!e.LastJudged.isValid()) return ZeroOrNot(stability) == 0 && ZeroOrNot(difficulty) == 0;
    if (!Within(stability, kMinStability, kMaxStability) || !Within(difficulty, kMinDifficulty, kMaxDifficulty)) return false;
    e.Stability = stability.Number;
    e.Difficulty = difficulty.Number;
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
std::optional<QList<ReviewDay>> Days(const JsonItem& value) {
    if (!value.Is(JsonItem::Kind::List)) return std::nullopt;
    QList<ReviewDay> days;
    for (const JsonItem& line : value.Items) {
        const auto date = Date(line.Member(Key("date")));
        const auto hits = Count(line.Member(Key("hits")));
        const auto misses = Count(line.Member(Key("misses")));
        if (!date || !date->isValid() || !hits || !misses || (!days.isEmpty() && days.back().Date >= *date))
            return std::nullopt;
        days.append(ReviewDay{*date, *hits, *misses});
    }
    if (days.size() > kMaxReviewDays) days.remove(0, days.size() - kMaxReviewDays);
    return days;
}

// "yyyy-MM-ddTHH:mmZ right" or "… wrong", as the record writes a judgement.
std::optional<ReviewJudgement> Judgement(const JsonItem& value) {
    const QString& text = value.Text;
    if (!value.Is(JsonItem::Kind::Text) || text.size() < 23 || text[4] != u'-' || text[7] != u'-' || text[10] != u'T' ||
        text[13] != u':' || text[16] != u'Z' || text[17] != u' ')
        return std::nullopt;
    const QStringView mark = QStringView(text).mid(18);
    if (mark != u"right" && mark != u"wrong") return std::nullopt;
    const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    const int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2);
    const QDate date(year, month, day);
    if (std::min({year, month, day, hour, minute}) < 0 || year < 1 || !date.isValid() || hour > 23 || minute > 59)
        return std::nullopt;
    return ReviewJudgement{(date.toJulianDay() - kUnixEpochJulianDay) * 24 * 60 + hour * 60 + minute, mark == u"right"};
}

// The newest kMaxReviewHistory; more is not damage, only older than the record keeps.
std::optional<QList<ReviewJudgement>> History(const JsonItem& value) {
    if (!value.Is(JsonItem::Kind::List)) return std::nullopt;
    QList<ReviewJudgement> history;
    history.reserve(qsizetype(value.Items.size()));
    for (const JsonItem& item : value.Items) {
        const auto judgement = Judgement(item);
        if (!judgement) return std::nullopt;
        history.append(*judgement);
    }
    if (history.size() > kMaxReviewHistory) history.remove(0, history.size() - kMaxReviewHistory);
    return history;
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

// A judgement as History reads it back; nothing for a time outside four digits of year.
std::optional<QString> JudgementText(const ReviewJudgement& j) {
    const qint64 days = j.Minute >= 0 ? j.Minute / (24 * 60) : -((-j.Minute + 24 * 60 - 1) / (24 * 60));
    const int minuteOfDay = int(j.Minute - days * 24 * 60);
    char text[23];
    char* at = text;
    if (!PutDate(at, QDate::fromJulianDay(kUnixEpochJulianDay + days))) return std::nullopt;
    *at++ = 'T';
    AppendDigits(at, minuteOfDay / 60, 2);
    *at++ = ':';
    AppendDigits(at, minuteOfDay % 60, 2);
    *at++ = 'Z';
    *at++ = ' ';
    return QString::fromLatin1(text, at - text) + QLatin1String(j.Correct ? "right" : "wrong");
}

// Only a time in four digits of year reads back: a clock at 9999-12-31 behind UTC is already in
// the year 10000 there, and is written as the last moment the file holds.
QString IsoUtcTime(const QDateTime& time) {
    static const QDateTime kFirst(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
    static const QDateTime kLast(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC);
    const QDateTime utc = std::clamp(time.toUTC(), kFirst, kLast);
    const QTime clock = utc.time();
    char text[24];
    char* at = text;
    PutDate(at, utc.date());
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

namespace {

void PutEntry(IndentedJson& json, const ReviewEntry& e) {
    json.BeginObject();
    json.Member("difficulty", e.Difficulty);
    json.Key("history");
    json.BeginArray();
    for (const ReviewJudgement& j : e.History)
        if (const auto text = JudgementText(j)) json.String(*text);
    json.EndArray();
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

// An idiom's text as last encoded, with what it was encoded from.
struct EncodedEntry {
    ReviewEntry Entry;
    QByteArray Text;
};

// Bit for bit: −0 and 0 compare equal but are written apart.
bool SameNumber(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Whatever the text is made of, alike: the same instant in another zone is written alike too.
bool EncodesAlike(const ReviewEntry& a, const ReviewEntry& b) {
    return a.Idiom == b.Idiom && a.Reading == b.Reading && a.Meaning == b.Meaning && a.Misses == b.Misses &&
           a.Hits == b.Hits && a.LastMiss == b.LastMiss && a.LastJudged == b.LastJudged &&
           SameNumber(a.Stability, b.Stability) && SameNumber(a.Difficulty, b.Difficulty) && a.History == b.History;
}

// With `lastTexts`, an idiom encoded alike last time is copied from there, and the texts are
// left as this record's: a round's end changes a few idioms of a record of thousands, and
// encoding them all again was most of it.
QByteArray Encode(const ReviewRecord& record, std::vector<EncodedEntry>* lastTexts) {
    IndentedJson json(256 + record.Entries.size() * 1000 + record.Days.size() * 100);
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
    for (qsizetype i = 0; i < record.Entries.size(); ++i) {
        const ReviewEntry& e = record.Entries[i];
        if (!lastTexts) {
            PutEntry(json, e);
            continue;
        }
        // By place: the record keeps its order, and only a cut at the cap moves the rest.
        if (size_t(i) < lastTexts->size() && EncodesAlike((*lastTexts)[size_t(i)].Entry, e)) {
            json.Value((*lastTexts)[size_t(i)].Text);
            continue;
        }
        const qsizetype from = json.Size();
        PutEntry(json, e);
        EncodedEntry encoded{e, json.LastValue(from)};
        if (size_t(i) < lastTexts->size()) (*lastTexts)[size_t(i)] = std::move(encoded);
        else lastTexts->push_back(std::move(encoded));
    }
    if (lastTexts && lastTexts->size() > size_t(record.Entries.size())) lastTexts->resize(size_t(record.Entries.size()));
    json.EndArray();
    json.Member("kind", kKind);
    json.Member("version", kVersion);
    json.EndObject();
    return json.Bytes();
}

}  // namespace

QByteArray EncodeReview(const ReviewRecord& record) { return Encode(record, nullptr); }

namespace {

// One idiom of the file, or nothing when any of it is not what the game writes. `readAtUtc` is
// `readAt` turned once: comparing each idiom's time with a local one looked up the zone each time.
std::optional<ReviewEntry> ReadEntry(const JsonItem& o, int version, const QDateTime& readAt, const QDateTime& readAtUtc,
                                     bool& retimed) {
    const auto idiom = Text(o.Member(Key("idiom")), false);
    const auto reading = Text(o.Member(Key("reading")), true);
    const auto meaning = Text(o.Member(Key("meaning")), true);
    const auto misses = Count(o.Member(Key("misses")));
    const auto hits = Count(o.Member(Key("hits")));
    const auto lastMiss = Date(o.Member(Key("lastMiss")));
    const auto judged = Time(o.Member(Key("lastJudged")));
    if (!o.Is(JsonItem::Kind::Members) || !idiom || !reading || !meaning || !misses || !hits || !lastMiss || !judged) return std::nullopt;
    ReviewEntry entry{*idiom, *reading, *meaning, *misses, *hits, *lastMiss, *judged};
    if (version >= 3) {
        const auto history = History(o.Member(Key("history")));
        if (!history) return std::nullopt;
        entry.History = *history;
    }
    if (version == 1)
        StartMemory(entry, readAt);
    else if (!ReadMemory(o, entry))
        return std::nullopt;
    if (readAtUtc.isValid() && entry.LastJudged.isValid() && readAtUtc.msecsTo(entry.LastJudged) > kMaxMsecsAhead) {
        entry.LastJudged = readAtUtc;
        retimed = true;
    }
    return entry;
}

}  // namespace

namespace {

// The root's members the record knows, each as it lies in the bytes.
struct RootPieces {
    std::optional<QByteArrayView> Kind, Version, Days, Idioms;
};

// Nothing when the root is not an object of JSON, or a member of it not JSON.
std::optional<RootPieces> PiecesOf(const QByteArray& bytes) {
    RootPieces root;
    const bool read = EachMember(bytes, [&](QByteArrayView key, QByteArrayView value) {
        const JsonPiece name = ParsePiece(key);
        if (name.Result != JsonPiece::Outcome::Parsed) return false;
        const QString& text = name.Value.Text;
        if (text == Key("kind")) root.Kind = value;
        else if (text == Key("version")) root.Version = value;
        else if (text == Key("days")) root.Days = value;
        else if (text == Key("idioms")) root.Idioms = value;
        else return ParsePiece(value).Result == JsonPiece::Outcome::Parsed;
        return true;
    });
    if (!read) return std::nullopt;
    return root;
}

// Missing for a member not there; nothing for one that is not JSON.
std::optional<JsonItem> ValueOf(const std::optional<QByteArrayView>& piece) {
    if (!piece) return JsonItem();
    JsonPiece parsed = ParsePiece(*piece);
    if (parsed.Result != JsonPiece::Outcome::Parsed) return std::nullopt;
    return std::move(parsed.Value);
}

}  // namespace

// Each idiom is parsed apart from the rest: a large record never stands as one document (which
// took ten times the file's size), and bytes that are not UTF-8 in one idiom's texts cost that
// idiom alone. The cut is made as the idioms come, so that no more than twice the cap is held.
ReviewReading ReadReview(const QByteArray& bytes, const QDateTime& readAt) {
    const std::optional<RootPieces> root = PiecesOf(bytes);
    if (!root) return {};
    const std::optional<JsonItem> kind = ValueOf(root->Kind), versionValue = ValueOf(root->Version);
    if (!kind || !versionValue) return {};
    const double version = versionValue->Number;
    if (!kind->Is(JsonItem::Kind::Text) || kind->Text != kKind || !versionValue->Is(JsonItem::Kind::Number) || version != std::floor(version) || version < 1) return {};
    ReviewReading reading;
    if (version > kVersion) {
        reading.Result = ReviewReading::Outcome::Newer;
        return reading;
    }
    if (!root->Idioms || !root->Idioms->startsWith('[')) return {};
    ReviewRecord& record = reading.Record;
    if (version >= 2) {
        const std::optional<JsonItem> daysValue = ValueOf(root->Days);
        const auto days = daysValue ? Days(*daysValue) : std::nullopt;
        if (!days) return {};
        record.Days = *days;
    }
    // Every idiom read, also those the cut let go: a second entry for an idiom is damage too.
    std::vector<QByteArrayView> elements;
    if (!EachElement(*root->Idioms, [&](QByteArrayView element) {
            elements.push_back(element);
            return true;
        }))
        return {};
    const QDateTime readAtUtc = readAt.toUTC();
    // Each idiom's place among those kept: the record's index, unless the cut moved them.
    QHash<QString, qsizetype> seen;
    seen.reserve(qsizetype(elements.size()));  // growing it took a tenth of the time
    QList<ReviewEntry> entries;
    bool retimed = false;
    for (const QByteArrayView element : elements) {
        const JsonPiece piece = ParsePiece(element);
        if (piece.Result == JsonPiece::Outcome::NotJson) return {};
        // One damaged idiom costs only itself.
        std::optional<ReviewEntry> entry;
        if (piece.Result == JsonPiece::Outcome::Parsed) entry = ReadEntry(piece.Value, int(version), readAt, readAtUtc, retimed);
        const qsizetype before = seen.size();
        if (entry) {
            qsizetype& place = seen[entry->Idiom];
            if (seen.size() > before) place = entries.size();  // a second one leaves the first's place
        }
        if (!entry || seen.size() == before) {
            ++reading.Dropped;
            continue;
        }
        entries.append(std::move(*entry));
        if (entries.size() >= 2 * qsizetype(kMaxReviewIdioms)) reading.Cut += CutEntriesToCap(entries);
    }
    reading.Cut += CutEntriesToCap(entries);
    if (reading.Cut == 0) TakeEntries(record, std::move(entries), std::move(seen));
    else TakeEntries(record, std::move(entries));
    // Written so, or the next start would read it as its own now again.
    record.Changed = retimed;
    reading.Result = ReviewReading::Outcome::Read;
    return reading;
}

std::optional<ReviewRecord> DecodeReview(const QByteArray& bytes, const QDateTime& readAt) {
    ReviewReading reading = ReadReview(bytes, readAt);
    if (reading.Result != ReviewReading::Outcome::Read) return std::nullopt;
    return std::move(reading.Record);
}

namespace {

// The first name beside `path` with `suffix` (then numbered) that nothing holds.
QString FreeNameBeside(FileSystem& fs, const QString& path, const QString& suffix) {
    QString name;
    for (int n = 1; name.isEmpty() || fs.Stat(name).Type != FileSystem::Kind::Missing; ++n)
        name = path + suffix + (n == 1 ? QString() : QString::number(n));
    return name;
}

// What the reading left out, and where the file as it was will be kept.
QString LeftOutNotice(const ReviewReading& reading, const QString& copy) {
    QString notice;
    if (reading.Dropped > 0)
        notice += QStringLiteral("復習の記録のうち %1 語の記録が壊れていたので、その熟語だけ外して読み込みました。\r").arg(reading.Dropped);
    if (reading.Cut > 0)
        notice += QStringLiteral("復習の記録が残せる %1 語を超えていたので、最後に答えてからいちばん日のたった %2 語を外しました。\r")
                      .arg(kMaxReviewIdioms)
                      .arg(reading.Cut);
    return notice + QStringLiteral("元の記録のファイルは、次に記録を書き込むときに\r%1\rとしてそのまま残します。").arg(copy);
}

}  // namespace

void LoadReview(GameState& g, const QDateTime& now) {
    FileSystem& fs = *g.Files;
    const QString path = GameFilePath(g, kReviewFile);
    if (path.isEmpty() || fs.Stat(path).Type == FileSystem::Kind::Missing) return;
    QByteArray bytes;
    if (fs.Read(path, kMaxReviewFileBytes + 1, bytes) == 0 && bytes.size() <= kMaxReviewFileBytes) {
        ReviewReading reading = ReadReview(bytes, now);
        if (reading.Result == ReviewReading::Outcome::Newer) {
            // Its judgements are kept in a form this game does not know: neither read nor written over.
            g.Review.Kept = false;
            g.StartUpNotices << QStringLiteral("復習の記録は、このゲームより新しい版のもじふるで書かれています。\r%1\r"
                                               "このファイルはそのままにして、今回の正解と間違いは記録に残しません。\r"
                                               "新しい版のもじふるで遊べば、記録はそのまま続きます。")
                                    .arg(path);
            return;
        }
        if (reading.Result == ReviewReading::Outcome::Read) {
            g.Review = std::move(reading.Record);
            if (reading.Dropped > 0 || reading.Cut > 0) {
                // Written with the record, as one set: the idioms left out are never lost.
                const QString copy = FreeNameBeside(fs, path, QLatin1String(reading.Dropped > 0 ? ".damaged" : ".full"));
                g.Review.CopyToKeep = ReviewFileCopy{kReviewFile + copy.mid(path.size()), bytes};
                g.Review.Changed = true;
                g.StartUpNotices << LeftOutNotice(reading, copy);
            }
            return;
        }
    }
    // Renamed, never deleted: the player may want it, and it may be another program's.
    const QString aside = FreeNameBeside(fs, path, QStringLiteral(".damaged"));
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
    std::vector<FileChange> changes;
    // The copy first: should the set be cut short, the file as it was is never the one missing.
    if (g.Review.CopyToKeep) changes.push_back({g.Review.CopyToKeep->Name, g.Review.CopyToKeep->Bytes});
    // Checked idiom by idiom against what it was encoded from, so any record may come next.
    static std::vector<EncodedEntry> lastTexts;
    changes.push_back({kReviewFile, Encode(g.Review, &lastTexts)});
    if (!WriteTogether(g, desktop, changes)) return false;
    g.Review.CopyToKeep.reset();
    g.Review.Changed = false;
    return true;
}
