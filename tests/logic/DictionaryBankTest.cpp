// The dictionary bank: every row by the bank's rules, a few pinned by hand; the reader of its
// lines. Its idioms, readings and classes are checked against the installed dictionaries by
// tools/dictionary_idioms.py (the dictionary_bank_matches_the_dictionaries test).
#include <QSet>
#include <gtest/gtest.h>

#include "core/BuiltinProblems.h"
#include "core/DictionaryBank.h"
#include "core/ShiftJisText.h"

namespace {

bool IsHiragana(const QString& s) {
    for (QChar c : s)
        if (c.unicode() < 0x3041 || c.unicode() > 0x3096) return false;
    return !s.isEmpty();
}

bool IsKanji(QChar c) { return (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) || c == QChar(0x3005); }

TEST(DictionaryBank, EveryRowKeepsTheBanksRules) {
    const QList<DictionaryIdiom>& bank = DictionaryBank();
    QSet<QString> builtinIdioms, builtinMeanings;
    for (int n = 0; n < kBuiltinProblemCount; ++n) {
        builtinIdioms << QString::fromUtf8(kBuiltinProblems[n].Idiom);
        builtinMeanings << QString::fromUtf8(kBuiltinProblems[n].Meaning);
    }
    QSet<QString> idioms, meanings, sorted;
    int classes[4] = {};
    for (const DictionaryIdiom& d : bank) {
        SCOPED_TRACE(d.Idiom.toStdString());
        ASSERT_EQ(d.Idiom.size(), 4);
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(IsKanji(d.Idiom[i]) && (i > 0 || d.Idiom[i] != QChar(0x3005)));
        EXPECT_TRUE(IsHiragana(d.Reading)) << d.Reading.toStdString();
        EXPECT_GE(d.Meaning.size(), 7);
        EXPECT_LE(d.Meaning.size(), 38);
        EXPECT_EQ(d.Meaning.trimmed(), d.Meaning);
        // Its own characters give the answer away; 々 stands for the one before it.
        for (int i = 0; i < 4; ++i) {
            const QChar c = d.Idiom[i] == QChar(0x3005) ? d.Idiom[i - 1] : d.Idiom[i];
            EXPECT_FALSE(d.Meaning.contains(c)) << d.Meaning.toStdString() << " has " << QString(c).toStdString();
        }
        // Saved games keep a slot's texts in code page 932.
        for (const QString& text : {d.Idiom, d.Reading, d.Meaning}) EXPECT_TRUE(FitsCp932(text)) << text.toStdString();
        EXPECT_FALSE(builtinIdioms.contains(d.Idiom)) << "a built-in idiom";
        EXPECT_FALSE(builtinMeanings.contains(d.Meaning));
        EXPECT_FALSE(idioms.contains(d.Idiom)) << "twice";
        EXPECT_FALSE(meanings.contains(d.Meaning)) << "a meaning twice";
        // Variants in another order count once (半睡半醒 and 半醒半睡).
        QString chars = d.Idiom;
        std::sort(chars.begin(), chars.end());
        EXPECT_FALSE(sorted.contains(chars)) << "the same characters in another order";
        idioms << d.Idiom;
        meanings << d.Meaning;
        sorted << chars;
        ++classes[int(d.Class)];
    }
    EXPECT_GE(bank.size(), 1000);
    EXPECT_GE(classes[int(KanjiClass::Elementary)], 200);
    EXPECT_GE(classes[int(KanjiClass::JuniorHigh)], 200);
    EXPECT_GE(classes[int(KanjiClass::BeyondJoyo)], 200);
}

// Rows checked by hand against KANJIDIC's grades and a dictionary's sense.
TEST(DictionaryBank, RowsPinnedByHand) {
    struct Row {
        const char* idiom;
        const char* reading;
        KanjiClass kanji;
        const char* word;  // the meaning says it
    };
    const Row rows[] = {
        {"悪因悪果", "あくいんあっか", KanjiClass::Elementary, "報い"},      // 悪 3, 因 5, 果 4
        {"一陽来復", "いちようらいふく", KanjiClass::Elementary, "春"},       // 一 1, 陽 3, 来 2, 復 5
        {"明鏡止水", "めいきょうしすい", KanjiClass::Elementary, "心"},       // 明 2, 鏡 4, 止 2, 水 1
        {"玩物喪志", "がんぶつそうし", KanjiClass::JuniorHigh, "見失う"},     // 玩 and 喪 常用 beyond grade 6
        {"韋編三絶", "いへんさんぜつ", KanjiClass::BeyondJoyo, "書物"},       // 韋 outside 常用
        {"四面楚歌", "しめんそか", KanjiClass::BeyondJoyo, "孤立"},           // 楚 outside 常用
        {"盛者必衰", "じょうしゃひっすい", KanjiClass::JuniorHigh, "落ちぶれ"},  // 衰 常用 beyond grade 6; the Heike's reading
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.idiom);
        const auto found = std::find_if(DictionaryBank().cbegin(), DictionaryBank().cend(),
                                        [&](const DictionaryIdiom& d) { return d.Idiom == QString::fromUtf8(r.idiom); });
        ASSERT_NE(found, DictionaryBank().cend());
        EXPECT_EQ(found->Reading, QString::fromUtf8(r.reading));
        EXPECT_EQ(found->Class, r.kanji);
        EXPECT_TRUE(found->Meaning.contains(QString::fromUtf8(r.word))) << found->Meaning.toStdString();
    }
    // Plain compound nouns the dictionary also tags are no idioms of the bank.
    for (const char* noun : {"官民格差", "統一見解", "宣撫工作", "実際問題", "熱血教師"})
        EXPECT_TRUE(std::none_of(DictionaryBank().cbegin(), DictionaryBank().cend(),
                                 [&](const DictionaryIdiom& d) { return d.Idiom == QString::fromUtf8(noun); }))
            << noun;
}

TEST(DictionaryBank, TheReaderTakesWholeLinesOnly) {
    const QByteArray text = "# a comment\n"
                            "\n"
                            "悪因悪果\tあくいんあっか\t小学校\tよくない報い\n"
                            "三字語\tさんじご\n"                      // a line cut short
                            "玩物喪志\tがんぶつそうし\t高校\t意味\n"  // no such class
                            "韋編三絶\tいへんさんぜつ\t常用外\t書物を読む\textra\n"
                            "明鏡止水\tめいきょうしすい\t中学校\t澄んだ心";  // the last line, without its end
    EXPECT_EQ(ParseDictionaryBank(text),
              (QList<DictionaryIdiom>{
                  {QStringLiteral("悪因悪果"), QStringLiteral("あくいんあっか"), QStringLiteral("よくない報い"), KanjiClass::Elementary},
                  {QStringLiteral("明鏡止水"), QStringLiteral("めいきょうしすい"), QStringLiteral("澄んだ心"), KanjiClass::JuniorHigh},
              }));
}

}  // namespace
