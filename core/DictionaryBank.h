#pragma once

#include <QList>
#include <QString>

#include "ProblemRange.h"

// An idiom of the dictionary bank, shipped with the game (assets/bank/dictionary-idioms.tsv).
struct DictionaryIdiom {
    QString Idiom, Reading, Meaning;
    KanjiClass Class = KanjiClass::Elementary;
    bool operator==(const DictionaryIdiom&) const = default;
};

// The bank's lines as written (comments and blanks skipped); nothing of a line that is not whole.
QList<DictionaryIdiom> ParseDictionaryBank(const QByteArray& text);

// The bank built into the game, read once on first use.
const QList<DictionaryIdiom>& DictionaryBank();
