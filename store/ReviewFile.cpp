#include "ReviewFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "../core/AddedProblems.h"
#include "../core/BaseDirFiles.h"
#include "../core/FileSystem.h"
#include "../core/GameFileNames.h"
#include "../core/GameState.h"
#include "WriteTogether.h"

namespace {

const QString kKind = QStringLiteral("mojifuru review");
constexpr int kVersion = 1;
// Far beyond any real record (ten thousand idioms take about 2 MiB).
constexpr qint64 kMaxReviewFileBytes = 8 * 1024 * 1024;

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

// Absent in a record kept before judgements had a time.
std::optional<QDateTime> Time(const QJsonValue& value) {
    if (value.isUndefined()) return QDateTime();
    if (!value.isString()) return std::nullopt;
    const QString text = value.toString();
    const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (text.isEmpty()) return QDateTime();
    // Written back as UTC in four digits of year: only such a time reads back as itself.
    const int year = time.toUTC().date().year();
    if (!time.isValid() || year < 1 || year > 9999) return std::nullopt;
    return time;
}

}  // namespace

QByteArray EncodeReview(const ReviewRecord& record) {
    QJsonArray idioms;
    for (const ReviewEntry& e : record.Entries) {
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
    }
    const QJsonObject root{{QStringLiteral("kind"), kKind}, {QStringLiteral("version"), kVersion}, {QStringLiteral("idioms"), idioms}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<ReviewRecord> DecodeReview(const QByteArray& bytes) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("kind")).toString() != kKind || root.value(QStringLiteral("version")).toInt() != kVersion ||
        !root.value(QStringLiteral("idioms")).isArray())
        return std::nullopt;
    ReviewRecord record;
    for (const QJsonValue& value : root.value(QStringLiteral("idioms")).toArray()) {
        const QJsonObject o = value.toObject();
        const auto idiom = Text(o.value(QStringLiteral("idiom")), false);
        const auto reading = Text(o.value(QStringLiteral("reading")), true);
        const auto meaning = Text(o.value(QStringLiteral("meaning")), true);
        const auto misses = Count(o.value(QStringLiteral("misses")));
        const auto hits = Count(o.value(QStringLiteral("hits")));
        const QString lastMiss = o.value(QStringLiteral("lastMiss")).toString();
        const QDate date = QDate::fromString(lastMiss, Qt::ISODate);
        const auto judged = Time(o.value(QStringLiteral("lastJudged")));
        if (!idiom || !reading || !meaning || !misses || !hits || (!lastMiss.isEmpty() && !date.isValid()) || !judged)
            return std::nullopt;
        if (HasEntry(record, *idiom)) return std::nullopt;
        EntryFor(record, *idiom) = ReviewEntry{*idiom, *reading, *meaning, *misses, *hits, date, *judged,
                                               o.value(QStringLiteral("stability")).toDouble(),
                                               o.value(QStringLiteral("difficulty")).toDouble()};
    }
    return record;
}

void LoadReview(GameState& g) {
    FileSystem& fs = *g.Files;
    const QString path = GameFilePath(g, kReviewFile);
    if (path.isEmpty() || fs.Stat(path).Type == FileSystem::Kind::Missing) return;
    QByteArray bytes;
    if (fs.Read(path, kMaxReviewFileBytes + 1, bytes) == 0 && bytes.size() <= kMaxReviewFileBytes) {
        if (const auto record = DecodeReview(bytes)) {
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
