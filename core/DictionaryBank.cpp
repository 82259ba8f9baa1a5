/*
 * Parses the tab-separated dictionary resource into idioms on first use and hands every later
 * caller the same list.
 */
#include "DictionaryBank.h"

#include <QFile>

namespace {

std::optional<KanjiClass> ClassNamed(const QString& name) {
    if (name == QStringLiteral("小学校")) return KanjiClass::Elementary;
    if (name == QStringLiteral("中学校")) return KanjiClass::JuniorHigh;
    if (name == QStringLiteral("常用外")) return KanjiClass::BeyondJoyo;
    return std::nullopt;
}

}  // namespace

QList<DictionaryIdiom> ParseDictionaryBank(const QByteArray& text) {
    QList<DictionaryIdiom> bank;
    for (const QByteArray& line : text.split('\n')) {
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QList<QByteArray> fields = line.split('\t');
        // Columns run idiom, reading, class, meaning, unlike the struct's order; a row with
        // another column count or an unknown class name is dropped whole.
        if (fields.size() != 4) continue;
        const auto kanji = ClassNamed(QString::fromUtf8(fields[2]));
        if (!kanji) continue;
        bank.append({QString::fromUtf8(fields[0]), QString::fromUtf8(fields[1]), QString::fromUtf8(fields[3]), *kanji});
    }
    return bank;
}

const QList<DictionaryIdiom>& DictionaryBank() {
    static const QList<DictionaryIdiom> bank = [] {
        QFile file(QStringLiteral(":/bank/dictionary-idioms.tsv"));
        // A resource that does not open gives an empty bank, and the static keeps it for the rest
        // of the run.
        return file.open(QIODevice::ReadOnly) ? ParseDictionaryBank(file.readAll()) : QList<DictionaryIdiom>{};
    }();
    return bank;
}
