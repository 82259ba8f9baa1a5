// No clue may fit another idiom of the bank: with nine slots in play, two such idioms on screen
// leave the player two clues that fit both rows. Idioms of one group of near-synonyms are never
// in play together, so their pairs are not judged. Also the group table itself.
#include <QFile>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

#include "core/BuiltinProblems.h"
#include "core/DictionaryBank.h"

namespace {

// Clues are alike when this share of their character pairs is common (Dice's coefficient)...
constexpr double kAlike = 0.40;
// ...or somewhat alike when the idioms themselves share two characters and look alike too.
constexpr double kAlikeLookingAlike = 0.22;
// A word of one idiom in another's clue points to it when the idioms share a character or
// the clues are at least this alike; otherwise it is an everyday word (世界, 自然, 努力).
constexpr double kWordPoints = 0.15;

// Pairs of characters every second clue has; they say nothing of the sense.
const QSet<QString>& GrammarPairs() {
    static const QSet<QString> pairs = [] {
        QSet<QString> s;
        for (const char* p : {"ある", "いう", "いこ", "いる", "うこ", "かな", "から", "がな", "こと", "さま", "しい",
                              "しく", "して", "すこ", "する", "たと", "った", "って", "てい", "とい", "ない", "なく",
                              "ほど", "まで", "もの", "よう", "るこ", "る様", "れた", "れて", "れる", "様子", "物事"})
            s << QString::fromUtf8(p);
        return s;
    }();
    return pairs;
}

bool IsPunctuation(QChar c) { return QStringLiteral("、。「」（）・ ").contains(c); }

std::uint32_t PairCode(QChar a, QChar b) { return (std::uint32_t(a.unicode()) << 16) | b.unicode(); }

struct Clued {
    QString Idiom, Clue;
    QString Characters;                // the idiom's, each once, 々 read as the one before it
    std::vector<std::uint32_t> Pairs;  // the clue's pairs of characters, sorted
    std::vector<std::uint32_t> Sense;  // those that carry sense: no punctuation, no grammar
    std::vector<std::uint32_t> Words;  // its halves and middle pair, as written and with 々 read (平凡 of 平々凡々)
};

Clued Prepare(const QString& idiom, const QString& clue) {
    Clued c{idiom, clue, {}, {}, {}, {}};
    QString read = idiom;
    for (int i = 1; i < read.size(); ++i)
        if (read[i] == QChar(0x3005)) read[i] = read[i - 1];
    for (QChar ch : read)
        if (!c.Characters.contains(ch)) c.Characters += ch;
    for (int at : {0, 2, 1}) {
        if (at + 1 >= idiom.size()) continue;
        if (idiom[at] != QChar(0x3005)) c.Words.push_back(PairCode(idiom[at], idiom[at + 1]));
        c.Words.push_back(PairCode(read[at], read[at + 1]));
    }
    for (int i = 0; i + 1 < clue.size(); ++i) {
        const std::uint32_t code = PairCode(clue[i], clue[i + 1]);
        c.Pairs.push_back(code);
        if (!IsPunctuation(clue[i]) && !IsPunctuation(clue[i + 1]) && !GrammarPairs().contains(clue.mid(i, 2)))
            c.Sense.push_back(code);
    }
    for (auto* v : {&c.Pairs, &c.Sense}) {
        std::sort(v->begin(), v->end());
        v->erase(std::unique(v->begin(), v->end()), v->end());
    }
    return c;
}

double Dice(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.empty() || b.empty()) return 0;
    std::size_t common = 0;
    for (auto i = a.begin(), j = b.begin(); i != a.end() && j != b.end();) {
        if (*i < *j) ++i;
        else if (*j < *i) ++j;
        else ++common, ++i, ++j;
    }
    return 2.0 * common / double(a.size() + b.size());
}

int SharedCharacters(const Clued& x, const Clued& y) {
    int n = 0;
    for (QChar c : x.Characters) n += y.Characters.contains(c);
    return n;
}

// A two-character word of `of` that `clue` holds.
bool WordInClue(const Clued& of, const Clued& clue) {
    return std::any_of(of.Words.begin(), of.Words.end(),
                       [&](std::uint32_t w) { return std::binary_search(clue.Pairs.begin(), clue.Pairs.end(), w); });
}

// Why the two clues could be taken for each other, or nothing.
QString Overlap(const Clued& x, const Clued& y) {
    const double alike = Dice(x.Sense, y.Sense);
    const int shared = SharedCharacters(x, y);
    if (alike >= kAlike) return QStringLiteral("clues alike (%1)").arg(alike, 0, 'f', 2);
    if (shared >= 2 && alike >= kAlikeLookingAlike)
        return QStringLiteral("idioms and clues alike (%1)").arg(alike, 0, 'f', 2);
    for (const auto& [holder, other] : {std::pair{&x, &y}, std::pair{&y, &x}}) {
        if (!WordInClue(*other, *holder)) continue;
        if (holder->Clue.contains(other->Idiom)) return holder->Idiom + QStringLiteral("'s clue holds ") + other->Idiom;
        if (shared >= 1 || alike >= kWordPoints)
            return holder->Idiom + QStringLiteral("'s clue holds a word of ") + other->Idiom;
    }
    return {};
}

bool Flagged(const char* idiomA, const char* clueA, const char* idiomB, const char* clueB) {
    return !Overlap(Prepare(QString::fromUtf8(idiomA), QString::fromUtf8(clueA)),
                    Prepare(QString::fromUtf8(idiomB), QString::fromUtf8(clueB)))
                .isEmpty();
}

TEST(DictionaryBankOverlap, FlagsCluesThatFitEachOther) {
    struct Case {
        const char *idiomA, *clueA, *idiomB, *clueB;
        bool flagged;
    };
    const Case cases[] = {
        // Nearly the same sentence; and either side of the line (0.41 and 0.38 of pairs in common).
        {"一意専心", "わき目もふらず、ひたすらその事だけに打ち込むこと", "無二無三", "わき目もふらず、ひたすらに打ち込むこと", true},
        {"曖昧模糊", "物事がぼんやりとして、はっきりしない様子", "往事茫々", "遠い昔の記憶がぼんやりとして、定かでないさま", true},
        {"曖昧模糊", "物事がぼんやりとして、はっきりしない様子", "往事茫々", "遠い日の記憶がぼんやりとして、少しも定かでないさま", false},
        // Idioms alike (three characters shared, or two), clues only somewhat alike (0.26, 0.27);
        // less alike (0.21) is fine.
        {"一笑千金", "美しい女性がにっこりする顔は、莫大な財貨にも値するということ", "嫣然一笑", "美しい女性が、にこりとあでやかな表情を見せること", true},
        {"袖手傍観", "何もせず、成り行きを黙って見ているだけであること", "拱手傍観", "自分では何もせず、ただ黙って事態を眺めていること", true},
        {"袖手傍観", "何もせず、成り行きを黙って見ているだけであること", "拱手傍観", "自分では何もせず、ただ事態を眺めていること", false},
        // Clues somewhat alike, idioms sharing one character only: fine.
        {"一致協力", "大勢が心を寄せて、仕事を進めること", "和衷協同", "互いに心を通わせ、力を合わせて事に当たること", false},
        // A word of the other idiom, the idioms sharing a character; in either order.
        {"念仏往生", "阿弥陀如来の名号を唱えることで、死後に極楽浄土へ迎えられること", "極楽往生", "死後、浄土に生まれること", true},
        {"一致団結", "多くの人が心を寄せ合い、強くまとまること", "挙国一致", "すべての民が、共通の目的に向かって団結すること", true},
        // The middle pair counts too (行方 of 品行方正).
        {"正体不明", "素性も行方も知れないこと", "品行方正", "身持ちがきちんとしていること", true},
        // A word of the other idiom, no character shared: the clues somewhat alike (0.20), or not (0.11).
        {"教外別伝", "悟りは経典の文字によらず、師の心から弟子の心へ直に授けられるという禅の考え", "不立文字", "悟りは言葉や書物では示せず、師から弟子へ伝えるという教え", true},
        {"教外別伝", "悟りは経典の文字によらず、師の心から弟子の心へ直に授けられるという禅の考え", "不立文字", "真理は言葉や書物では示せず、師から弟子へじかに伝えるという教え", false},
        // An everyday word of the other idiom, nothing shared, clues unlike: fine.
        {"三千世界", "仏教でいう、全宇宙。果てしなく広い天地", "生死流転", "迷いの世界を、いつまでもさまよい続けること", false},
        // A word of the other idiom with 々 read, the clues somewhat alike.
        {"張三李四", "どこにでもいる、ありふれた平凡な人々", "平々凡々", "ごくありふれていて、特に変わったところがないさま", true},
        // The other idiom whole.
        {"千姿万態", "形やありさまが、非常に多種多様であること", "多種多様", "種類や様子がさまざまであること", true},
        // Grammar and punctuation alone do not make clues alike.
        {"一日一善", "ということ、ということ、ということ", "百花繚乱", "ということ、ということ、ということ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.idiomA) + " / " + c.idiomB);
        EXPECT_EQ(Flagged(c.idiomA, c.clueA, c.idiomB, c.clueB), c.flagged);
        EXPECT_EQ(Flagged(c.idiomB, c.clueB, c.idiomA, c.clueA), c.flagged) << "the other way round";
    }
}

QList<QStringList> ReadGroups() {
    QFile file(QStringLiteral(SOURCE_DIR "/assets/bank/near-synonyms.tsv"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QList<QStringList> groups;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty() && !line.startsWith('#')) groups << QString::fromUtf8(line).split(QLatin1Char('\t'));
    return groups;
}

QList<Clued> WholeBank() {
    QList<Clued> all;
    for (int n = 0; n < kBuiltinProblemCount; ++n)
        all << Prepare(QString::fromUtf8(kBuiltinProblems[n].Idiom), QString::fromUtf8(kBuiltinProblems[n].Meaning));
    for (const DictionaryIdiom& d : DictionaryBank()) all << Prepare(d.Idiom, d.Meaning);
    return all;
}

TEST(DictionaryBankGroups, NameIdiomsOfTheBankOnceEach) {
    QSet<QString> bank;
    for (const Clued& c : WholeBank()) bank << c.Idiom;
    const QList<QStringList> groups = ReadGroups();
    ASSERT_FALSE(groups.isEmpty());
    QHash<QString, int> groupOf;
    for (int g = 0; g < groups.size(); ++g) {
        SCOPED_TRACE(groups[g].join(QLatin1Char(' ')).toStdString());
        EXPECT_GE(groups[g].size(), 2);
        for (const QString& idiom : groups[g]) {
            EXPECT_TRUE(bank.contains(idiom)) << idiom.toStdString() << " is not in the bank";
            EXPECT_FALSE(groupOf.contains(idiom)) << idiom.toStdString() << " twice";
            groupOf.insert(idiom, g);
        }
    }
}

QString PairKey(const QString& a, const QString& b) { return a + QLatin1Char('/') + b; }

// Every pair the check flags, as "a/b: why", but pairs of one group and the pairs allowed (keyed
// "a/b" in either order); an allowed pair that was flagged goes into `allowedSeen`.
QStringList FlaggedPairs(const QList<Clued>& all, const QHash<QString, int>& groupOf, const QSet<QString>& allowed,
                         QSet<QString>* allowedSeen) {
    std::vector<int> group;  // -1: none
    for (const Clued& c : all) group.push_back(groupOf.value(c.Idiom, -1));
    QStringList found;
    for (int i = 0; i < all.size(); ++i)
        for (int j = i + 1; j < all.size(); ++j) {
            const Clued &x = all[i], &y = all[j];
            if (group[i] >= 0 && group[i] == group[j]) continue;
            const QString why = Overlap(x, y);
            if (why.isEmpty()) continue;
            if (allowed.contains(PairKey(x.Idiom, y.Idiom)) || allowed.contains(PairKey(y.Idiom, x.Idiom))) {
                *allowedSeen << PairKey(x.Idiom, y.Idiom) << PairKey(y.Idiom, x.Idiom);
                continue;
            }
            found << PairKey(x.Idiom, y.Idiom) + QStringLiteral(": ") + why + QStringLiteral("\n  ") + x.Clue +
                         QStringLiteral("\n  ") + y.Clue;
        }
    return found;
}

TEST(DictionaryBankOverlap, SparesOnlyGroupedAndAllowedPairs) {
    // 甲乙 and 乙丙 are alike to each other and to 丙丁; only the grouped and the allowed pair go.
    const QString clue = QStringLiteral("わき目もふらず、ひたすらその事だけに打ち込むこと");
    const QList<Clued> all = {Prepare(QStringLiteral("甲乙丙丁"), clue), Prepare(QStringLiteral("戊己庚辛"), clue),
                              Prepare(QStringLiteral("壬癸子丑"), clue), Prepare(QStringLiteral("寅卯辰巳"), clue)};
    const QHash<QString, int> groupOf = {{QStringLiteral("甲乙丙丁"), 0}, {QStringLiteral("戊己庚辛"), 0},
                                         {QStringLiteral("壬癸子丑"), 1}};
    QSet<QString> seen;
    QStringList found =
        FlaggedPairs(all, groupOf, {PairKey(QStringLiteral("寅卯辰巳"), QStringLiteral("甲乙丙丁"))}, &seen);
    for (QString& f : found) f = f.section(QLatin1Char(':'), 0, 0);
    EXPECT_EQ(found, (QStringList{QStringLiteral("甲乙丙丁/壬癸子丑"), QStringLiteral("戊己庚辛/壬癸子丑"),
                                  QStringLiteral("戊己庚辛/寅卯辰巳"), QStringLiteral("壬癸子丑/寅卯辰巳")}));
    EXPECT_TRUE(seen.contains(QStringLiteral("甲乙丙丁/寅卯辰巳")));
}

// Pairs the check flags that a learner can still tell apart, each with the reason.
struct Allowed {
    const char *a, *b, *why;
};
const Allowed kAllowed[] = {
    // Built-in texts stay as they are.
    {"創意工夫", "苦心惨憺", "both built in; one is finding new ways, the other toiling hard"},
    {"一挙両得", "一石二鳥", "both built in; two of the players' best-known idioms, told apart by their own characters"},
    {"気宇壮大", "雄気堂々", "the built-in clue's 堂々 is breadth of mind; 雄気堂々's clue is manly force and bearing"},
    {"悪戦苦闘", "奮闘努力", "the built-in clue's 努力 is the everyday word; 奮闘努力's clue is striving towards a goal"},
    {"孤軍奮闘", "奮闘努力", "the built-in clue says alone and without help, which 奮闘努力's does not"},
    // Opposites worded alike: each clue fits only its own idiom.
    {"分不相応", "身分相応", "opposites: beyond one's station, and just right for it"},
};

TEST(DictionaryBankOverlap, NoClueFitsAnotherIdiom) {
    QHash<QString, int> groupOf;
    const QList<QStringList> groups = ReadGroups();
    for (int g = 0; g < groups.size(); ++g)
        for (const QString& idiom : groups[g]) groupOf.insert(idiom, g);
    QSet<QString> allowed, seen;
    for (const Allowed& a : kAllowed)
        if (*a.a) allowed << PairKey(QString::fromUtf8(a.a), QString::fromUtf8(a.b));
    const QStringList found = FlaggedPairs(WholeBank(), groupOf, allowed, &seen);
    EXPECT_TRUE(found.isEmpty()) << found.size() << " pairs:\n" << found.join(QLatin1Char('\n')).toStdString();
    // An allowed pair the check no longer flags is a stale entry that would hide a new overlap.
    for (const Allowed& a : kAllowed) {
        if (*a.a) {
            EXPECT_TRUE(seen.contains(PairKey(QString::fromUtf8(a.a), QString::fromUtf8(a.b))))
                << a.a << "/" << a.b << " is no longer flagged";
        }
    }
}

}  // namespace
