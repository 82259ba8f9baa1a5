/*
 * Feeds ParseAddedProblems a 15-line header followed by groups of three lines, idiom, meaning and
 * reading, and checks which groups become problems. Those taken come out in three lists where one
 * index is one problem; those left out come out as the line number of their idiom with a reason.
 * The tests cover the grouping, line ends and code page 932 bytes, then go through
 * CreateMainWindow to see the lists reach the game state. The last one reads the list in the
 * source tree.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "FakeDesktop.h"
#include "ProblemLists.h"
#include "TestFiles.h"
#include "core/AddedProblems.h"
#include "core/GameState.h"
#include "core/TextEncoding.h"
#include "ui/StartUp.h"

namespace {

AddedProblems Parse(const QStringList& body, const char* eol = "\r\n") {
    return ParseAddedProblems(WindowsText(ListHeader() + body, eol));
}

TEST(AddedProblems, GroupsAfterTheHeader) {
    struct Case {
        const char* name;
        QStringList body;
        QStringList idioms;
    };
    const QString m = QStringLiteral("一つの事で二つの得"), r = QStringLiteral("いっせきにちょう");
    const Case cases[] = {
        {"18 lines make one problem", {"一石二鳥", m, r}, {"一石二鳥"}},
        {"17 lines make none", {"一石二鳥", m}, {}},
        {"19 lines: the last line is dropped", {"一石二鳥", m, r, "四面楚歌"}, {"一石二鳥"}},
        {"20 lines: the last two are dropped", {"一石二鳥", m, r, "四面楚歌", m}, {"一石二鳥"}},
        {"five characters are not an idiom; the next group is read in step",
         {"一石二鳥 ", m, r, "四面楚歌", m, r}, {"四面楚歌"}},
        {"three characters neither", {"一石二", m, r, "四面楚歌", m, r}, {"四面楚歌"}},
        {"meaning of one full-width space", {"一石二鳥", "\u3000", r}, {}},
        {"meaning of one half-width space", {"一石二鳥", " ", r}, {}},
        {"empty reading", {"一石二鳥", m, ""}, {}},
        {"reading of one full-width space", {"一石二鳥", m, "\u3000"}, {}},
        {"two spaces are a meaning", {"一石二鳥", "  ", r}, {"一石二鳥"}},
        {"invalid groups leave no gaps", {"一石二鳥", m, r, "x", m, r, "四面楚歌", m, r}, {"一石二鳥", "四面楚歌"}},
        {"a built-in idiom again is its own problem", {"一期一会", m, r}, {"一期一会"}},
        {"lines are used as read, blanks included", {" 石二鳥", m, r}, {" 石二鳥"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AddedProblems added = Parse(c.body);
        EXPECT_EQ(added.Idiom, c.idioms);
        // The three lists must stay equally long, or an index would pair an idiom with another's
        // meaning.
        EXPECT_EQ(added.Meaning.size(), c.idioms.size());
        EXPECT_EQ(added.Reading.size(), c.idioms.size());
    }
}

TEST(AddedProblems, EachGroupLeftOutIsNamedByItsIdiomLineAndWhy) {
    struct Case {
        const char* name;
        QStringList body;
        QStringList idioms;
        QList<SkippedGroup> skipped;
    };
    const QString m = QStringLiteral("一つの事で二つの得"), r = QStringLiteral("いっせきにちょう");
    using enum SkipReason;
    const Case cases[] = {
        {"nothing left out", {"一石二鳥", m, r, "四面楚歌", m, r}, {"一石二鳥", "四面楚歌"}, {}},
        {"five characters", {"一石二鳥", m, r, "四面楚歌です", m, r}, {"一石二鳥"}, {{19, NotFourCharacters}}},
        {"no meaning", {"一石二鳥", "", r, "四面楚歌", m, r}, {"四面楚歌"}, {{16, NoMeaning}}},
        {"a reading of one full-width space", {"一石二鳥", m, "\u3000"}, {}, {{16, NoReading}}},
        {"neither meaning nor reading: the meaning is named", {"一石二鳥", " ", ""}, {}, {{16, NoMeaning}}},
        {"every group its own line", {"一石", m, r, "一石二鳥", m, r, "四面楚歌", m, "", "x", m, r},
         {"一石二鳥"}, {{16, NotFourCharacters}, {22, NoReading}, {25, NotFourCharacters}}},
        {"an idiom without its meaning and reading at the end", {"一石二鳥", m, r, "四面楚歌"}, {"一石二鳥"},
         {{19, NoMeaning}}},
        {"an idiom and meaning without a reading at the end", {"一石二鳥", m, r, "四面楚歌", m}, {"一石二鳥"},
         {{19, NoReading}}},
        {"blank lines at the end are no mistake", {"一石二鳥", m, r, "", "", "", ""}, {"一石二鳥"}, {}},
        {"nor blanks of either width", {"一石二鳥", m, r, " ", "\u3000", "  "}, {"一石二鳥"}, {}},
        {"nor a blank group between two", {"一石二鳥", m, r, "", "", "", "四面楚歌", m, r}, {"一石二鳥", "四面楚歌"}, {}},
        {"a blank idiom with a meaning is one", {"一石二鳥", m, r, "", m, r}, {"一石二鳥"}, {{19, NotFourCharacters}}},
        {"an overlong meaning is cut, not left out", {"一石二鳥", QString(250, u'あ'), r}, {"一石二鳥"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AddedProblems added = Parse(c.body);
        EXPECT_EQ(added.Idiom, c.idioms);
        EXPECT_EQ(added.Skipped, c.skipped);
    }
}

TEST(AddedProblems, LineEndsOfEveryKind) {
    const QStringList body{"一石二鳥", "一つの事で二つの得", "いっせきにちょう"};
    // A lone CR ends a line too, and CR LF must count as one end: taken as two, it would put an
    // empty line after each line and the groups out of step.
    for (const char* eol : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(eol));
        const AddedProblems added = Parse(body, eol);
        EXPECT_EQ(added.Idiom, QStringList{"一石二鳥"});
        EXPECT_EQ(added.Meaning, QStringList{"一つの事で二つの得"});
        EXPECT_EQ(added.Reading, QStringList{"いっせきにちょう"});
    }
    // Without a line end after the last line the file reads the same.
    QByteArray bytes = WindowsText(ListHeader() + body);
    // Drops the final CR LF, so the reading ends with the file.
    bytes.chop(2);
    EXPECT_EQ(ParseAddedProblems(bytes).Idiom, QStringList{"一石二鳥"});
}

TEST(AddedProblems, DecodesCodePage932AsWindowsWroteIt) {
    QByteArray bytes;
    for (int i = 0; i < 15; ++i) bytes += "header\r\n";
    // The second byte 5C is also the ASCII backslash; taken by itself it would spoil all four
    // characters.
    bytes += Bytes({0x95, 0x5C, 0x94, 0x5C, 0x97, 0x5C, 0x83, 0x5C}) + "\r\n";  // 表能予ソ: second bytes '\'
    bytes += Bytes({0x81, 0x5B, 0x81, 0x60, 0x87, 0x40, 0xFB, 0xFC}) + "\r\n";  // ー～①髙
    // B1 is a character of one byte among pairs, so the line has nine bytes for five characters.
    bytes += Bytes({0x83, 0x5B, 0x83, 0x5D, 0x89, 0x5B, 0x89, 0x5D, 0xB1}) + "\r\n";  // ゼゾ閏云ｱ: '[' and ']'
    bytes += Bytes({0x88, 0xEA, 0x90, 0xCE, 0x93, 0xF1, 0x92, 0xB9}) + "\r\n";  // 一石二鳥
    bytes += Bytes({0x88, 0xEA, 0x82, 0xC2, 0x82, 0xCC, 0x8E, 0x96, 0x82, 0xC5, 0x93, 0xF1, 0x82, 0xC2, 0x82, 0xCC,
                    0x93, 0xBE}) + "\r\n";  // 一つの事で二つの得
    bytes += Bytes({0x82, 0xA2, 0x82, 0xC1, 0x82, 0xB9, 0x82, 0xAB, 0x82, 0xC9, 0x82, 0xBF, 0x82, 0xE5, 0x82, 0xA4}) +
             "\r\n";  // いっせきにちょう
    const AddedProblems added = ParseAddedProblems(bytes);
    EXPECT_EQ(added.Idiom, (QStringList{"表能予ソ", "一石二鳥"}));
    // 0x81 0x60 is FULLWIDTH TILDE in code page 932, WAVE DASH in plain Shift_JIS.
    EXPECT_EQ(added.Meaning, (QStringList{QString::fromUtf16(u"ー\uFF5E①髙"), "一つの事で二つの得"}));
    // The half-width ｱ stays half-width and is not widened to ア.
    EXPECT_EQ(added.Reading, (QStringList{QString::fromUtf16(u"ゼゾ閏云\uFF71"), "いっせきにちょう"}));
}

TEST(AddedProblems, LoadedBesideTheExecutableAtStartUp) {
    FakeDesktop desktop;
    // The middle group's idiom has three characters, so the game state must hold two problems with
    // no gap between them.
    desktop.WriteFile(QStringLiteral("追加問題.txt"),
                      WindowsText(ListHeader() + QStringList{"一石二鳥", "意味", "よみ", "bad", "意味", "よみ",
                                                         "四面楚歌", "周りが敵ばかり", "しめんそか"}));
    // The same file in the data folder is not the one read.
    desktop.WriteFile(QStringLiteral("data\\追加問題.txt"), QByteArray("x"));
    GameState g;
    CreateMainWindow(g, desktop);
    EXPECT_EQ(g.AddedCount, 2);
    EXPECT_EQ(g.AddedIdiom, (QStringList{"一石二鳥", "四面楚歌"}));
    EXPECT_EQ(g.AddedMeaning, (QStringList{"意味", "周りが敵ばかり"}));
    EXPECT_EQ(g.AddedReading, (QStringList{"よみ", "しめんそか"}));
    // One mark for each problem taken, not for each group in the file, and none used yet at
    // start-up.
    EXPECT_EQ(g.AddedUsed, (QList<bool>{false, false}));
    EXPECT_EQ(g.AddedUsedCount, 0);
}

TEST(AddedProblems, AnyBytesAtAllLoadWithoutHarm) {
    // Invalid code page 932 sequences and stray bytes: decoded, never rejected as a whole.
    QByteArray bytes = WindowsText(ListHeader());
    bytes += QByteArray("\x81\r\n\xff\xfe\x80\x82\r\n\x00\x01\x02\x03\r\n", 15);
    bytes += WindowsText({"一石二鳥", "意味", "よみ"});
    const AddedProblems added = ParseAddedProblems(bytes);
    EXPECT_EQ(added.Idiom, QStringList{"一石二鳥"});
}

}  // namespace

namespace {

TEST(AddedProblems, TheShippedFileTeachesByExamplesThatLoad) {
    QFile file(QStringLiteral(SOURCE_DIR "/assets/text/追加問題.txt"));
    // Ends the test here if the file cannot be opened, since the checks below need its bytes.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // 15 header lines and three problems of three lines each: 15 + 9 = 24.
    EXPECT_EQ(SplitLines(bytes).size(), 24);
    EXPECT_TRUE(bytes.contains("\r\n"));
    // Code page 932 as Windows' Notepad opens it, and its line on encodings says what cannot be used.
    const QStringList header = FromCp932(bytes).split(QStringLiteral("\r\n")).first(15);
    // Index 12 is the header's 13th line, so adding or removing a line above it breaks this check
    // as well as the count of 24.
    EXPECT_EQ(header[12], QStringLiteral("・文字コードは Shift_JIS（ANSI）でも UTF-8 でもかまいませんが、"
                                         "Shift_JIS にない文字は使えません。"));
    const AddedProblems added = ParseAddedProblems(bytes);
    EXPECT_EQ(added.Idiom, (QStringList{"四面楚歌", "花鳥風月", "日進月歩"}));
    EXPECT_EQ(added.Reading, (QStringList{"しめんそか", "かちょうふうげつ", "にっしんげっぽ"}));
}

}  // namespace
