/*
 * Turns tab-separated text into lists of idioms, and those lists into groups with an index from
 * idiom to group number. The built-in table takes that path once, from a resource, and is then
 * shared.
 */
#include "NearSynonyms.h"

#include <QFile>

NearSynonymGroups::NearSynonymGroups(const QList<QStringList>& groups) {
    for (const QStringList& group : groups) {
        QStringList kept;
        // Given {A, B} then {B, C}, the second group keeps only C and is dropped; C is not
        // indexed, so a later group may still take it.
        for (const QString& idiom : group)
            if (!groupOf_.contains(idiom) && !kept.contains(idiom)) kept << idiom;
        if (kept.size() < 2) continue;
        // The size is read before the append below, so it is the index this group will have in
        // groups_.
        for (const QString& idiom : kept) groupOf_.insert(idiom, int(groups_.size()));
        groups_ << kept;
    }
}

QStringList NearSynonymGroups::OthersOf(const QString& idiom) const {
    const int group = GroupOf(idiom);
    if (group < 0) return {};
    QStringList others = groups_[group];
    others.removeOne(idiom);
    return others;
}

QList<QStringList> ParseNearSynonymGroups(const QByteArray& text) {
    QList<QStringList> groups;
    for (const QByteArray& line : text.split('\n')) {
        if (line.startsWith('#')) continue;
        // Trimming takes a CRLF line's CR too; a blank line is a group of none.
        QStringList group;
        for (const QByteArray& field : line.split('\t'))
            if (const QString idiom = QString::fromUtf8(field).trimmed(); !idiom.isEmpty()) group << idiom;
        if (!group.isEmpty()) groups << group;
    }
    return groups;
}

const NearSynonymGroups& BuiltInNearSynonyms() {
    static const NearSynonymGroups groups = [] {
        QFile file(QStringLiteral(":/bank/near-synonyms.tsv"));
        // A resource that cannot be opened gives an empty table, in which every idiom has group
        // −1.
        return file.open(QIODevice::ReadOnly) ? NearSynonymGroups(ParseNearSynonymGroups(file.readAll())) : NearSynonymGroups{};
    }();
    return groups;
}
