#include <gtest/gtest.h>

#include <QSet>
#include <set>
#include <QString>

#include "core/BuiltinProblems.h"
#include "core/ShiftJisText.h"

namespace {

QString Idiom(int n) { return QString::fromUtf8(kBuiltinProblems[n].Idiom); }
QString Reading(int n) { return QString::fromUtf8(kBuiltinProblems[n].Reading); }
QString Meaning(int n) { return QString::fromUtf8(kBuiltinProblems[n].Meaning); }

bool IsHiragana(const QString& s) {
    for (QChar c : s)
        if (c.unicode() < 0x3041 || c.unicode() > 0x3096) return false;
    return true;
}

TEST(BuiltinProblems, EveryRowHasTheRightForm) {
    QSet<QString> idioms, readings, meanings;
    for (int n = 0; n < kBuiltinProblemCount; ++n) {
        SCOPED_TRACE(testing::Message() << n << " " << Idiom(n).toStdString());
        EXPECT_EQ(Idiom(n).size(), 4);
        EXPECT_TRUE(IsHiragana(Reading(n)));
        EXPECT_GE(Reading(n).size(), 5);
        EXPECT_LE(Reading(n).size(), 10);
        EXPECT_GE(Meaning(n).size(), 7);
        EXPECT_LE(Meaning(n).size(), 38);
        EXPECT_FALSE(Meaning(n).endsWith(QLatin1Char(' ')));
        // Saved games store these texts in code page 932 files.
        for (const QString& text : {Idiom(n), Reading(n), Meaning(n)})
            EXPECT_EQ(DecodeCp932(EncodeCp932(text)), text);
        idioms.insert(Idiom(n));
        readings.insert(Reading(n));
        meanings.insert(Meaning(n));
    }
    EXPECT_EQ(idioms.size(), kBuiltinProblemCount);
    EXPECT_EQ(readings.size(), kBuiltinProblemCount);
    EXPECT_EQ(meanings.size(), kBuiltinProblemCount);
}

TEST(BuiltinProblems, NoMeaningGivesAwayACharacterOfItsIdiom) {
    // Rows whose meaning is given with the game, not ours to word.
    const std::set<int> given{99, 100, 109, 152};
    for (int n = 0; n < kBuiltinProblemCount; ++n) {
        if (given.count(n)) continue;
        for (QChar c : Idiom(n))
            EXPECT_FALSE(Meaning(n).contains(c)) << n << " " << Idiom(n).toStdString() << ": "
                                                 << Meaning(n).toStdString() << " has " << QString(c).toStdString();
    }
}

TEST(BuiltinProblems, NoMeaningSpellsOutItsIdiomInKana) {
    // Words a reader found that give the answer away: a reading of the idiom's own characters in
    // kana (のみ 飲, くい 食, ふるま 振舞, おど 躍, すす 勧, こら 懲, のぼ 昇, おだ 穏, はか 謀, ふる 古,
    // かた 頑, わめ 喚, かえ 変, おお 大, つら 辛, たの 楽...), or a word that names a character (朝陽 旭).
    struct Row {
        int n;
        const char* idiom;
        std::vector<const char*> words;
    };
    const Row rows[] = {
        {21, "牛飲馬食", {"のみ", "くい", "くう"}},
        {101, "無芸大食", {"たべ", "くう", "くら"}},
        {159, "大盤振舞", {"ふるま", "ぶるま"}},
        {139, "呉越同舟", {"どうし", "どう"}},
        {142, "後生大事", {"たいせつ", "だいじ", "おお"}},
        {133, "欣喜雀躍", {"おど", "よろこ", "すずめ"}},
        {126, "勧善懲悪", {"すす", "こら", "こり", "わる"}},
        {62, "旭日昇天", {"のぼ", "あさひ", "朝日", "朝陽"}},
        {93, "平穏無事", {"おだ", "たいら"}},
        {137, "権謀術数", {"はか", "すべ", "かず"}},
        {143, "古色蒼然", {"ふる", "いろ", "あお"}},
        {55, "頑固一徹", {"かた", "とお"}},
        {19, "阿鼻叫喚", {"わめ", "さけ", "はな"}},
        {95, "変幻自在", {"かえ", "かわ", "まぼろし", "みずか"}},
        {165, "針小棒大", {"おお", "はり", "ちい"}},
        {128, "艱難辛苦", {"つら", "くる", "にが", "なや"}},
        {50, "喜怒哀楽", {"たの", "よろこ", "いか", "おこ", "あわれ", "かな"}},
        {157, "即決即断", {"きめ", "きま", "ことわ"}},
        {138, "厚顔無恥", {"あつ", "かお", "はじ", "はず"}},
        {151, "全身全霊", {"すべて", "まった"}},
        {77, "栄耀栄華", {"はなやか", "さか"}},
        {90, "天涯孤独", {"ひとり", "ぼっち"}},
        {79, "破顔一笑", {"ほほえ", "えみ", "わら"}},
        {26, "巧言令色", {"うまく", "たくみ"}},
        {13, "月下氷人", {"なこうど"}},
        {14, "行雲流水", {"なりゆき", "ゆき", "なが"}},
    };
    for (const Row& r : rows) {
        ASSERT_EQ(Idiom(r.n), QString::fromUtf8(r.idiom)) << r.n;
        for (const char* word : r.words)
            EXPECT_FALSE(Meaning(r.n).contains(QString::fromUtf8(word)))
                << r.n << " " << r.idiom << ": " << Meaning(r.n).toStdString() << " says " << word;
    }
}

TEST(BuiltinProblems, MeaningsGiveTheWholeSenseAndNoMore) {
    struct Row {
        int n;
        const char* idiom;
        const char* word;
        bool said;  // whether the meaning must say the word, or must not
    };
    const Row rows[] = {
        {124, "偕老同穴", "墓", true},              // the shared grave, not only growing old together
        {146, "才色兼備", "女性", true},            // said mostly of women
        {163, "眉目秀麗", "男性", true},            // said mostly of men
        {58, "拍手喝采", "打ち鳴ら", true},         // the clapping
        {101, "無芸大食", "だけが取り柄", true},    // good at nothing but eating
        {166, "百花繚乱", "所狭しと咲き", true},    // the profusion of blossom
        {138, "厚顔無恥", "見苦しい", true},        // shameless, which 傍若無人's meaning does not say
        {157, "即決即断", "実行", false},           // deciding only, not carrying it out
        {142, "後生大事", "慎重", false},           // held dear, not handled with caution
        {108, "異口同音", "一つのことを言う", false},  // the same opinion, not one thing said
        {165, "針小棒大", "誇", false},             // 誇大妄想's first character, and its echo
        {128, "艱難辛苦", "境遇に見舞われ", false},  // a slip: one meets trials, not circumstances
        {55, "頑固一徹", "耳", false},              // opened like 馬耳東風's, and showed its character
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.n);
        ASSERT_EQ(Idiom(r.n), QString::fromUtf8(r.idiom));
        EXPECT_EQ(Meaning(r.n).contains(QString::fromUtf8(r.word)), r.said) << Meaning(r.n).toStdString();
    }
    ASSERT_EQ(Idiom(160), QStringLiteral("百鬼夜行"));
    EXPECT_TRUE(Meaning(160).startsWith(QStringLiteral("妖怪"))) << "the procession of demons comes first";
}

TEST(BuiltinProblems, NumbersAreFixed) {
    struct Row {
        int n;
        const char* idiom;
        const char* reading;
        const char* meaning;  // null where only the idiom's place is fixed
    };
    const Row rows[] = {
        {0, "挙措進退", "きょそしんたい", "日常のちょっとした動作、身のこなし"},
        {17, "余裕綽々", "よゆうしゃくしゃく", "ゆとりがあって落ち着きはらっている様子"},
        {99, "焼肉定食", "やきにくていしょく", "食堂のメニューの一つ"},
        {100, "水戸黄門", "みとこうもん", "江戸時代の大名の一人の別名"},
        {109, "一期一会", "いちごいちえ", "生涯に一度限りの出会い"},
        {152, "戦々恐々", "せんせんきょうきょう", "恐れおののいてびくびくしている様子"},
        {169, "晴耕雨読", "せいこううどく", "悠々自適の生活"},
        {9, "縦横無尽", nullptr, nullptr},
        {61, "興味津々", nullptr, nullptr},
        {115, "一喜一憂", nullptr, nullptr},
        {132, "虚々実々", nullptr, nullptr},
        {147, "三々五々", nullptr, nullptr},
        {168, "不倶戴天", nullptr, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.n);
        EXPECT_EQ(Idiom(r.n), QString::fromUtf8(r.idiom));
        if (r.reading) {
            EXPECT_EQ(Reading(r.n), QString::fromUtf8(r.reading));
        }
        if (r.meaning) {
            EXPECT_EQ(Meaning(r.n), QString::fromUtf8(r.meaning));
        }
    }
    // The iteration mark stands in exactly these eight idioms.
    std::vector<int> withMark;
    for (int n = 0; n < kBuiltinProblemCount; ++n)
        if (Idiom(n).contains(QStringLiteral("々"))) withMark.push_back(n);
    EXPECT_EQ(withMark, (std::vector<int>{17, 61, 69, 132, 141, 147, 152, 155}));
}

}  // namespace
