#include "ReviewRecord.h"

#include <algorithm>

void CountJudgement(ReviewRecord& record, const QString& idiom, const QString& reading, const QString& meaning,
                    bool correct, const QDate& today) {
    auto entry = std::find_if(record.Entries.begin(), record.Entries.end(),
                              [&](const ReviewEntry& e) { return e.Idiom == idiom; });
    if (entry == record.Entries.end()) {
        record.Entries.append(ReviewEntry{idiom, {}, {}, 0, 0, {}});
        entry = record.Entries.end() - 1;
    }
    entry->Reading = reading;
    entry->Meaning = meaning;
    if (correct) {
        ++entry->Hits;
    } else {
        ++entry->Misses;
        entry->LastMiss = today;
    }
    record.Changed = true;
}

QList<ReviewEntry> MissedIdioms(const ReviewRecord& record) {
    QList<ReviewEntry> missed;
    for (const ReviewEntry& e : record.Entries)
        if (e.Misses > 0) missed.append(e);
    // Stable: idioms missed as often on the same day keep the order they were first judged in.
    std::stable_sort(missed.begin(), missed.end(), [](const ReviewEntry& a, const ReviewEntry& b) {
        if (a.Misses != b.Misses) return a.Misses > b.Misses;
        return a.LastMiss > b.LastMiss;
    });
    return missed;
}
