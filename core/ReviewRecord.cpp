#include "ReviewRecord.h"

#include <algorithm>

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

// Makes room for one more idiom by forgetting the one judged longest ago (one never judged at a
// time first).
void ForgetTheOldest(ReviewRecord& record) {
    const auto oldest = std::min_element(record.Entries.cbegin(), record.Entries.cend(), [](const ReviewEntry& a, const ReviewEntry& b) {
        if (a.LastJudged.isValid() != b.LastJudged.isValid()) return !a.LastJudged.isValid();
        return a.LastJudged < b.LastJudged;
    });
    record.Entries.erase(oldest);
    record.Index.clear();
    for (qsizetype i = 0; i < record.Entries.size(); ++i) record.Index.insert(record.Entries[i].Idiom, i);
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

void CountJudgement(ReviewRecord& record, const QString& idiom, const QString& reading, const QString& meaning,
                    bool correct, const QDateTime& now) {
    if (!HasEntry(record, idiom))
        while (!record.Entries.isEmpty() && record.Entries.size() >= kMaxReviewIdioms) ForgetTheOldest(record);
    ReviewEntry& entry = EntryFor(record, idiom);
    entry.Reading = reading;
    entry.Meaning = meaning;
    // At the limit a count stays there: a record that read back over it would be set aside.
    Saturating(correct ? entry.Hits : entry.Misses);
    if (!correct) entry.LastMiss = now.date();
    const MemoryState memory = Judge(MemoryOf(entry), GradeOf(correct), now);
    entry.Stability = memory.Stability;
    entry.Difficulty = memory.Difficulty;
    // In UTC, as the file keeps it: the dealing weighs every entry's recall at every deal, and a
    // local time costs a time-zone lookup each time it is compared.
    entry.LastJudged = now.toUTC();
    CountDay(record.Days, now.date(), correct);
    record.Changed = true;
}

std::optional<MemoryState> MemoryOf(const ReviewEntry& entry) {
    if (entry.Stability <= 0 || !entry.LastJudged.isValid()) return std::nullopt;
    return MemoryState{entry.Stability, entry.Difficulty, entry.LastJudged};
}

std::optional<double> RecallNow(const ReviewEntry& entry, const QDateTime& now) {
    const std::optional<MemoryState> memory = MemoryOf(entry);
    if (!memory || !now.isValid()) return std::nullopt;
    return RecallAt(*memory, now);
}
