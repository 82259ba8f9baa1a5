#include "ReviewFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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
constexpr int kMaxCount = 1000000000;

std::optional<QString> Text(const QJsonValue& value, bool mayBeEmpty) {
    if (!value.isString()) return std::nullopt;
    const QString text = value.toString();
    if ((!mayBeEmpty && text.isEmpty()) || text.size() > kMaxProblemTextLength) return std::nullopt;
    return text;
}

std::optional<int> Count(const QJsonValue& value) {
    const double n = value.toDouble(-1);
    if (!value.isDouble() || n < 0 || n > kMaxCount || n != double(int(n))) return std::nullopt;
    return int(n);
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
        if (!idiom || !reading || !meaning || !misses || !hits || (!lastMiss.isEmpty() && !date.isValid())) return std::nullopt;
        for (const ReviewEntry& e : record.Entries)
            if (e.Idiom == *idiom) return std::nullopt;
        record.Entries.append(ReviewEntry{*idiom, *reading, *meaning, *misses, *hits, date});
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
        g.StartUpNotices << QStringLiteral("復習の記録が読めなかったため、\r%1\rという名前で残し、新しい記録を始めます。").arg(aside);
        return;
    }
    // Still in its place, unread: it is never written over.
    g.Review.Kept = false;
    g.StartUpNotices << QStringLiteral("復習の記録が読めず、名前を変えて残すこともできませんでした。\r%1\r"
                                       "このファイルはそのままにし、今回の記録は残しません。")
                            .arg(path);
}

bool KeepReview(GameState& g, Desktop& desktop) {
    if (!g.Review.Changed || !g.Review.Kept) return true;
    if (!WriteTogether(g, desktop, {{kReviewFile, EncodeReview(g.Review)}})) return false;
    g.Review.Changed = false;
    return true;
}
