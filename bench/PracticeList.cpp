/*
 * Draws made-up idioms, then wraps each in a numbered meaning and a reading and joins the lines
 * with CRLF. The fixed seed makes both functions agree on the idioms and their order for the same
 * count.
 */
#include "PracticeList.h"

#include <QSet>
#include <random>

#include "core/BuiltinProblems.h"

QStringList PracticeIdioms(int count) {
    QSet<QString> builtin;
    QStringList characters;
    for (const BuiltinProblem& p : kBuiltinProblems) {
        const QString idiom = QString::fromUtf8(p.Idiom);
        builtin.insert(idiom);
        for (const QChar c : idiom)
            if (!characters.contains(c)) characters << c;
    }
    std::mt19937 draw(22);
    std::uniform_int_distribution<qsizetype> pick(0, characters.size() - 1);
    QSet<QString> taken;
    QStringList idioms;
    // A rejected draw is simply repeated, so the loop ends only once `count` distinct idioms are
    // found; zero or less gives an empty list.
    while (idioms.size() < count) {
        QString idiom;
        for (int k = 0; k < 4; ++k) idiom += characters[pick(draw)];
        if (builtin.contains(idiom) || taken.contains(idiom)) continue;
        taken.insert(idiom);
        idioms << idiom;
    }
    return idioms;
}

QByteArray PracticeList(int count) {
    static const QStringList kSyllables = QStringLiteral("か き く け こ さ し す せ そ た ち つ て と な に ぬ ね の "
                                                         "は ひ ふ へ ほ ま み む め も ら り る れ ろ わ が ぎ ぐ げ")
                                              .split(QLatin1Char(' '));
    QStringList lines(15, QStringLiteral("#"));
    const QStringList idioms = PracticeIdioms(count);
    for (int i = 0; i < idioms.size(); ++i) {
        QString reading;
        // Takes i as base-40 digits, lowest first, shifted by 7 more at each place: i = 41 gives
        // indexes 1, 8, 14, 21, so きせとひ.
        for (int k = 0, n = i; k < 4; ++k, n /= int(kSyllables.size())) reading += kSyllables[(n + k * 7) % kSyllables.size()];
        lines << idioms[i] << QStringLiteral("練習のための熟語 その%1").arg(i + 1) << reading;
    }
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}
