#include "ReviewRecord.h"

#include <algorithm>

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
}

void CountJudgement(ReviewRecord& record, const QString& idiom, const QString& reading, const QString& meaning,
                    bool correct, const QDateTime& now) {
    ReviewEntry& entry = EntryFor(record, idiom);
    entry.Reading = reading;
    entry.Meaning = meaning;
    // At the limit a count stays there: a record that read back over it would be set aside.
    int& count = correct ? entry.Hits : entry.Misses;
    if (count < kMaxReviewCount) ++count;
    if (!correct) entry.LastMiss = now.date();
    entry.LastJudged = now;
    record.Changed = true;
}

QList<ReviewEntry> MissedIdioms(const ReviewRecord& record) {
    QList<ReviewEntry> missed;
    for (const ReviewEntry& e : record.Entries)
        if (e.Misses > 0) missed.append(e);
    std::stable_sort(missed.begin(), missed.end(), [](const ReviewEntry& a, const ReviewEntry& b) {
        if (a.Misses != b.Misses) return a.Misses > b.Misses;
        // A record kept before judgements had a time orders by its last miss, after those with one.
        if (a.LastJudged.isValid() != b.LastJudged.isValid()) return a.LastJudged.isValid();
        if (a.LastJudged != b.LastJudged) return a.LastJudged > b.LastJudged;
        return a.LastMiss > b.LastMiss;
    });
    return missed;
}
