#include "ReviewRecord.h"

#include <algorithm>
#include <vector>

namespace {

void Saturating(int& count) {
    if (count < kMaxReviewCount) ++count;
}

void CountDay(QList<ReviewDay>& days, const QDate& date, bool correct) {
    // Kept in date order even when the clock has been set back.
    auto day = std::lower_bound(days.begin(), days.end(), date, [](const ReviewDay& d, const QDate& x) { return d.Date < x; });
    if (day == days.end() || day->Date != date) day = days.insert(day, ReviewDay{date, 0, 0});
    Saturating(correct ? day->Hits : day->Misses);
    while (days.size() > kMaxReviewDays) days.removeFirst();
}

// Whether `a` goes before `b` when the record must shed idioms: one never judged at a time
// first, then the one judged longest ago.
bool JudgedEarlier(const ReviewEntry& a, const ReviewEntry& b) {
    if (a.LastJudged.isValid() != b.LastJudged.isValid()) return !a.LastJudged.isValid();
    return a.LastJudged < b.LastJudged;
}

void RebuildIndex(ReviewRecord& record) {
    record.Index.clear();
    record.Index.reserve(record.Entries.size());
    for (qsizetype i = 0; i < record.Entries.size(); ++i) record.Index.insert(record.Entries[i].Idiom, i);
}

void KeepHistory(QList<ReviewJudgement>& history, const QDateTime& when, bool correct) {
    history.append(ReviewJudgement{when.toSecsSinceEpoch() / 60, correct});
    if (history.size() > kMaxReviewHistory) history.remove(0, history.size() - kMaxReviewHistory);
}

}  // namespace

ReviewEntry& EntryFor(ReviewRecord& record, const QString& idiom) {
    const auto found = record.Index.constFind(idiom);
    if (found != record.Index.cend()) return record.Entries[*found];
    record.Index.insert(idiom, record.Entries.size());
    record.Entries.append(ReviewEntry{idiom, {}, {}, 0, 0, {}, {}});
    return record.Entries.back();
}

bool HasEntry(const ReviewRecord& record, const QString& idiom) { return record.Index.contains(idiom); }

void ClearEntries(ReviewRecord& record) {
    record.Entries.clear();
    record.Index.clear();
    record.Days.clear();
}

int CutEntriesToCap(QList<ReviewEntry>& entries, int cap) {
    const qsizetype over = entries.size() - cap;
    if (over <= 0) return 0;
    std::vector<qsizetype> order(entries.size());
    for (qsizetype i = 0; i < qsizetype(order.size()); ++i) order[i] = i;
    // Ties go in the order first judged, so the cut does not depend on the sort.
    std::nth_element(order.begin(), order.begin() + over, order.end(), [&](qsizetype a, qsizetype b) {
        const ReviewEntry &x = entries[a], &y = entries[b];
        if (JudgedEarlier(x, y) || JudgedEarlier(y, x)) return JudgedEarlier(x, y);
        return a < b;
    });
    std::vector<bool> goes(entries.size(), false);
    for (qsizetype i = 0; i < over; ++i) goes[order[i]] = true;
    QList<ReviewEntry> kept;
    kept.reserve(cap);
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (!goes[i]) kept.append(std::move(entries[i]));
    entries = std::move(kept);
    return int(over);
}

int CutToCap(ReviewRecord& record, int cap) {
    const int cut = CutEntriesToCap(record.Entries, cap);
    if (cut > 0) RebuildIndex(record);
    return cut;
}

void TakeEntries(ReviewRecord& record, QList<ReviewEntry> entries, std::optional<QHash<QString, qsizetype>> index) {
    record.Entries = std::move(entries);
    if (index) record.Index = std::move(*index);
    else RebuildIndex(record);
}

void CountJudgement(ReviewRecord& record, const QString& idiom, const QString& reading, const QString& meaning,
                    bool correct, const QDateTime& now) {
    // Room for a new idiom: the one judged longest ago goes (a record is never over the cap
    // here, as reading cuts it).
    if (!HasEntry(record, idiom) && record.Entries.size() >= kMaxReviewIdioms) {
        record.Entries.erase(std::min_element(record.Entries.cbegin(), record.Entries.cend(), JudgedEarlier));
        RebuildIndex(record);
    }
    ReviewEntry& entry = EntryFor(record, idiom);
    entry.Reading = reading;
    entry.Meaning = meaning;
    // At the limit a count stays there: a record that read back over it would be set aside.
    Saturating(correct ? entry.Hits : entry.Misses);
    // A clock set back judges as on the day of the last judgement: counting from the earlier
    // time would make the next session's gap months too long.
    const QDateTime when = entry.LastJudged.isValid() && now < entry.LastJudged ? entry.LastJudged : now;
    if (!correct) entry.LastMiss = std::max(entry.LastMiss, DayOfPlay(when));
    const MemoryState memory = Judge(MemoryOf(entry), GradeOf(correct), when);
    entry.Stability = memory.Stability;
    entry.Difficulty = memory.Difficulty;
    // In UTC, as the file keeps it: the dealing weighs every entry's recall at every deal, and a
    // local time costs a time-zone lookup each time it is compared.
    entry.LastJudged = when.toUTC();
    KeepHistory(entry.History, when, correct);
    CountDay(record.Days, DayOfPlay(now), correct);
    record.Changed = true;
}

std::optional<MemoryState> MemoryOf(const ReviewEntry& entry) {
    if (entry.Stability <= 0 || !entry.LastJudged.isValid()) return std::nullopt;
    return MemoryState{entry.Stability, entry.Difficulty, entry.LastJudged};
}

std::optional<double> ForgettingNow(const ReviewEntry& entry, qint64 nowMsecs) {
    const std::optional<MemoryState> memory = MemoryOf(entry);
    if (!memory) return std::nullopt;
    return ForgettingAfter(nowMsecs - memory->LastJudged.toMSecsSinceEpoch(), memory->Stability);
}

std::optional<double> RecallNow(const ReviewEntry& entry, const QDateTime& now) {
    const std::optional<MemoryState> memory = MemoryOf(entry);
    if (!memory || !now.isValid()) return std::nullopt;
    return RecallAt(*memory, now);
}
