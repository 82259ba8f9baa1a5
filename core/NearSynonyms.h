#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Groups of idioms whose senses are so close that no clue keeps them apart: two of one group are
// never in play together, and 復習 names each idiom's others.
class NearSynonymGroups {
public:
    NearSynonymGroups() = default;
    // An idiom already in an earlier group stays there; a group left with one idiom is none.
    explicit NearSynonymGroups(const QList<QStringList>& groups);

    // The group's number, or −1 for an idiom in none.
    int GroupOf(const QString& idiom) const { return groupOf_.value(idiom, -1); }
    // The other idioms of its group, in the table's order; none for an idiom in no group.
    QStringList OthersOf(const QString& idiom) const;

private:
    QList<QStringList> groups_;
    QHash<QString, int> groupOf_;
};

// The table's lines as written: one group a line, its idioms separated by tabs; "#" comment
// lines, blank lines and empty fields skipped.
QList<QStringList> ParseNearSynonymGroups(const QByteArray& text);

// The table built into the game, read once on first use.
const NearSynonymGroups& BuiltInNearSynonyms();
