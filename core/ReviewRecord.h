#pragma once

#include <QDate>
#include <QList>
#include <QString>

// What the player got right and wrong, idiom by idiom, for 復習. Keyed by the idiom's text,
// so that it holds for built-in and added problems alike and outlives edits of the list.
struct ReviewEntry {
    QString Idiom, Reading, Meaning;  // the texts as last dealt
    int Misses = 0;
    int Hits = 0;
    QDate LastMiss;  // invalid until missed
    bool operator==(const ReviewEntry&) const = default;
};

struct ReviewRecord {
    QList<ReviewEntry> Entries;  // in the order first judged
    bool Changed = false;        // since it was read or last written
    bool Kept = true;            // false while a file the game could not read stands in its place
    bool operator==(const ReviewRecord&) const = default;
};

// A row judged: a miss for the problem a wrong row was dealt for, a hit for the one a correct
// row completed.
void CountJudgement(ReviewRecord& record, const QString& idiom, const QString& reading, const QString& meaning,
                    bool correct, const QDate& today);

// The idioms missed at least once, most missed first, then the most recently missed.
QList<ReviewEntry> MissedIdioms(const ReviewRecord& record);
