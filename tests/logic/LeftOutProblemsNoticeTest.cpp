// After the title, the player hears once which groups of their list were left out and why.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "ProblemLists.h"
#include "TestFiles.h"
#include "ui/LeftOutProblemsNotice.h"
#include "ui/TitleScreen.h"

namespace {

const QString kNewGameMessage = QStringLiteral(
    "初級でゲームを始める場合はEnterキーを押してください。\r上級でゲームを始める場合は\r"
    "メニューの「ゲーム(G)」-「上級(H)」をクリックしてください。");
const QString kOpening = QStringLiteral("追加問題.txt の以下の問題は読み込めなかったため、出題しません。");
const QString kClosing = QStringLiteral("直した問題は、次にゲームを起動したときから出題されます。");

// Started with the list, the title shown and run to its end.
struct TitleEnded : Game {
    explicit TitleEnded(const QByteArray& list, const std::function<void(FakeDesktop&)>& more = [](FakeDesktop&) {})
        : Game([&](FakeDesktop& d) {
              d.WriteFile(QStringLiteral("追加問題.txt"), list);
              more(d);
          }) {
        OnWindowShown(g, desktop);
        for (int i = 0; i < 31; ++i) Anim();
    }
};

TEST(LeftOutProblemsNotice, AUtf8ListWithLinuxCharactersAndAStrayByteLoadsEveryGoodProblem) {
    // As typed on Linux: 〜 is U+301C, − is U+2212; line 23 holds one stray byte, a Latin-1 no-break space.
    QByteArray list = LinuxText(ListHeader());
    list += "一攫千金\n一度に大金を得ること〜夢のような話\nいっかくせんきん\n";
    list += "四苦八苦\nひどく苦労すること−仏教から\nしくはっく\n";
    list += "一石二鳥\n一つの事で\xa0二つの得\nいっせきにちょう\n";
    list += "花鳥風月\n自然の美しい風景\nかちょうふうげつ\n";
    TitleEnded t(list);
    EXPECT_EQ(t.g.AddedIdiom, (QStringList{"一攫千金", "四苦八苦", "花鳥風月"}));
    EXPECT_EQ(t.g.AddedMeaning, (QStringList{QString::fromUtf16(u"一度に大金を得ること\uFF5E夢のような話"),
                                             QString::fromUtf16(u"ひどく苦労すること\uFF0D仏教から"), "自然の美しい風景"}));
    EXPECT_EQ(t.desktop.messages, (std::vector<QString>{
                                      QStringLiteral("追加問題.txt の以下の問題は読み込めなかったため、出題しません。\r"
                                                     "22行目：読み取れない文字があります\r"
                                                     "直した問題は、次にゲームを起動したときから出題されます。"),
                                      kNewGameMessage}));
}

TEST(LeftOutProblemsNotice, FiveGroupsAreListedAndTheRestCounted) {
    struct Case {
        const char* name;
        QList<SkippedGroup> skipped;
        QStringList listed;
    };
    using enum SkipReason;
    const Case cases[] = {
        {"every reason",
         {{16, Unreadable}, {19, NotInCp932, QStringLiteral("😀")}, {22, NotFourCharacters}, {25, NoMeaning}, {28, NoReading}},
         {"16行目：読み取れない文字があります", "19行目：Shift_JIS にない文字「😀」があります", "22行目：四字熟語が4文字ではありません",
          "25行目：意味が書かれていません", "28行目：読みが書かれていません"}},
        {"cut by the size limit", {{30001, CutBySizeLimit}},
         {"30001行目：ファイルが大きすぎるため、この行から先は読み込めません"}},
        {"six", {{16, NoMeaning}, {19, NoMeaning}, {22, NoMeaning}, {25, NoMeaning}, {28, NoMeaning}, {31, NoReading}},
         {"16行目：意味が書かれていません", "19行目：意味が書かれていません", "22行目：意味が書かれていません",
          "25行目：意味が書かれていません", "28行目：意味が書かれていません", "ほか1件"}},
        {"twelve",
         {{16, NoMeaning}, {19, NoMeaning}, {22, NoMeaning}, {25, NoMeaning}, {28, NoMeaning}, {31, NoReading},
          {34, NoReading}, {37, NoReading}, {40, NoReading}, {43, NoReading}, {46, NoReading}, {49, NoReading}},
         {"16行目：意味が書かれていません", "19行目：意味が書かれていません", "22行目：意味が書かれていません",
          "25行目：意味が書かれていません", "28行目：意味が書かれていません", "ほか7件"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LeftOutProblemsMessage(c.skipped), (QStringList{kOpening} + c.listed + QStringList{kClosing}).join(u'\r'));
    }
}

TEST(LeftOutProblemsNotice, ThreeThousandGroupsLeftOutAreCountedOnce) {
    // UTF-16's line ends once split each line in two and the count doubled.
    QStringList body;
    for (int i = 0; i < 3000; ++i) body << "一石二鳥だ" << "一つの事で二つの得" << "いっせきにちょう";
    const std::pair<const char*, QByteArray> lists[] = {{"UTF-16LE", Utf16Text(ListHeader() + body, "UTF-16LE")},
                                                        {"UTF-16BE", Utf16Text(ListHeader() + body, "UTF-16BE")},
                                                        {"code page 932", WindowsText(ListHeader() + body)},
                                                        {"UTF-8", LinuxText(ListHeader() + body)}};
    for (const auto& [name, list] : lists) {
        SCOPED_TRACE(name);
        TitleEnded t(list);
        EXPECT_EQ(t.g.AddedCount, 0);
        EXPECT_EQ(t.desktop.messages, (std::vector<QString>{
                                          QStringLiteral("追加問題.txt の以下の問題は読み込めなかったため、出題しません。\r"
                                                         "16行目：四字熟語が4文字ではありません\r"
                                                         "19行目：四字熟語が4文字ではありません\r"
                                                         "22行目：四字熟語が4文字ではありません\r"
                                                         "25行目：四字熟語が4文字ではありません\r"
                                                         "28行目：四字熟語が4文字ではありません\r"
                                                         "ほか2995件\r"
                                                         "直した問題は、次にゲームを起動したときから出題されます。"),
                                          kNewGameMessage}));
    }
}

TEST(LeftOutProblemsNotice, ToldOnceBeforeTheSavedGameIsOffered) {
    std::vector<QString> shownBeforeTheQuestion;
    TitleEnded t(WindowsText(ListHeader() + QStringList{"一石二鳥", "", "いっせきにちょう"}), [&](FakeDesktop& d) {
        QByteArray record(732, '\0');
        PutInt32(record, 684, 1);  // a saved round 1
        d.WriteFile(QStringLiteral("data\\record.dat"), record);
        d.answerWhenUnscripted = [&] {
            shownBeforeTheQuestion = d.messages;
            return Desktop::Answer::No;
        };
    });
    EXPECT_EQ(t.desktop.questions, std::vector<QString>{QStringLiteral("前回の続きからゲームを始めますか？")});
    const QString notice = kOpening + QStringLiteral("\r16行目：意味が書かれていません\r") + kClosing;
    EXPECT_EQ(shownBeforeTheQuestion, std::vector<QString>{notice});
    EXPECT_EQ(t.desktop.messages, (std::vector<QString>{notice, kNewGameMessage}));
    // Into the first round and on, not again, even if asked.
    t.Press(Key::Enter);
    for (int i = 0; i < 100; ++i) t.Anim();
    TellLeftOutProblems(t.g, t.desktop);
    EXPECT_EQ(std::count(t.desktop.messages.begin(), t.desktop.messages.end(), notice), 1);
}

TEST(LeftOutProblemsNotice, AListReadWholeStartsAsEver) {
    const QStringList good{"一石二鳥", "一つの事で二つの得", "いっせきにちょう"};
    for (const QByteArray& list : {WindowsText(ListHeader() + good), LinuxText(ListHeader() + good + QStringList{"", ""})}) {
        TitleEnded t(list);
        EXPECT_EQ(t.g.AddedCount, 1);
        EXPECT_EQ(t.desktop.messages, std::vector<QString>{kNewGameMessage});
    }
}

}  // namespace
