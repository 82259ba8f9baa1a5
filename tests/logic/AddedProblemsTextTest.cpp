// The player's list as editors write it: code page 932 from Windows, UTF-8 from Linux, UTF-16 from
// some Windows editors, and what the saved game's code page 932 cannot hold.
#include <gtest/gtest.h>

#include "ProblemLists.h"
#include "TestFiles.h"
#include "core/AddedProblems.h"
#include "core/BuiltinProblems.h"

namespace {

const QString kMeaning = QStringLiteral("一つの事で二つの得"), kReading = QStringLiteral("いっせきにちょう");
const QStringList kNextGroup{"四面楚歌", "周りが敵ばかり", "しめんそか"};

TEST(AddedProblemsText, CharactersTypedOnLinuxBecomeThoseCodePage932Holds) {
    // Where Unicode has two characters for one of code page 932's, Linux input methods type the
    // one it lacks. glibc's CP932 converts them as Windows does, to the one it holds.
    for (const char16_t typed : {u'\u301C', u'\u2016', u'\u2212', u'\u00A2', u'\u00A3', u'\u00AC', u'\u2014'}) {
        const QString c(QChar{typed});
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << int(typed));
        const QString held = FromCp932(ToCp932(c));
        ASSERT_EQ(held.size(), 1);
        ASSERT_NE(held, c);
        const AddedProblems added =
            ParseAddedProblems(LinuxText(ListHeader() + QStringList{"一" + c + "二鳥", "得" + c + "得", c + "よみ"}));
        EXPECT_EQ(added.Idiom, QStringList{"一" + held + "二鳥"});
        EXPECT_EQ(added.Meaning, QStringList{"得" + held + "得"});
        EXPECT_EQ(added.Reading, QStringList{held + "よみ"});
        EXPECT_TRUE(added.Skipped.isEmpty());
    }
}

TEST(AddedProblemsText, AFewBadBytesInAUtf8ListCostOnlyTheirOwnGroups) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList idioms;
        QList<SkippedGroup> skipped;
    };
    const QByteArray header = LinuxText(ListHeader()), asciiHeader = LinuxText(AsciiListHeader());
    const QByteArray good = LinuxText({"一石二鳥", kMeaning, kReading}), next = LinuxText(kNextGroup);
    const Case cases[] = {
        {"code page 932's あ in a meaning", header + "一石二鳥\n一つの\x82\xa0事\nいっせき\n" + next, {"四面楚歌"},
         {{16, SkipReason::Unreadable}}},
        {"a lone continuation byte in an idiom", header + good + "四面\x80楚歌\n周り\nしめんそか\n", {"一石二鳥"},
         {{19, SkipReason::Unreadable}}},
        {"a character cut short in a reading", header + good + "四面楚歌\n周り\nしめ\xe3\x82そか\n", {"一石二鳥"},
         {{19, SkipReason::Unreadable}}},
        {"a stray byte in the header costs nothing", LinuxText(ListHeader().mid(1)).prepend("\xff\n") + good + next,
         {"一石二鳥", "四面楚歌"}, {}},
        {"an ASCII header and two bad groups among three",
         asciiHeader + "一石\xff二鳥\n一つ\nいっ\n" + next + "日進月歩\n日ごとに\xfe進む\nにっしんげっぽ\n",
         {"四面楚歌"}, {{16, SkipReason::Unreadable}, {22, SkipReason::Unreadable}}},
        {"a byte-order mark and CR line ends", "\xef\xbb\xbf" + LinuxText(AsciiListHeader(), "\r") +
                                                   "一石二鳥\r意味\xc0\rよみ\r" + LinuxText(kNextGroup, "\r"),
         {"四面楚歌"}, {{16, SkipReason::Unreadable}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AddedProblems added = ParseAddedProblems(c.bytes);
        EXPECT_EQ(added.Idiom, c.idioms);
        EXPECT_EQ(added.Skipped, c.skipped);
        // Read as UTF-8, not as code page 932: the good groups read as written.
        for (qsizetype i = 0; i < added.Idiom.size(); ++i) {
            const bool first = added.Idiom[i] == QStringLiteral("一石二鳥");
            EXPECT_EQ(added.Meaning[i], first ? kMeaning : kNextGroup[1]);
            EXPECT_EQ(added.Reading[i], first ? kReading : kNextGroup[2]);
        }
    }
}

TEST(AddedProblemsText, EveryBuiltInProblemWrittenInCodePage932ReadsAsWritten) {
    // Code page 932 can hold enough valid UTF-8 by chance (はん is 82 CD 82 F1) that a list
    // must not pass for UTF-8 with a bad byte or two. Each problem alone, below a header in ASCII.
    for (const BuiltinProblem& p : kBuiltinProblems) {
        const QString idiom = QString::fromUtf8(p.Idiom), meaning = QString::fromUtf8(p.Meaning),
                      reading = QString::fromUtf8(p.Reading);
        SCOPED_TRACE(p.Idiom);
        const AddedProblems added = ParseAddedProblems(WindowsText(AsciiListHeader() + QStringList{idiom, meaning, reading}));
        EXPECT_EQ(added.Idiom, QStringList{idiom});
        EXPECT_EQ(added.Meaning, QStringList{meaning});
        EXPECT_EQ(added.Reading, QStringList{reading});
    }
    // Half-width katakana, byte for byte: C2 to DF followed by A1 to BF is valid UTF-8.
    const AddedProblems kana = ParseAddedProblems(
        WindowsText(AsciiListHeader()) + ToCp932("一石二鳥\r\n") + Bytes({0xC2, 0xB1, 0xC3, 0xB2, 0xC4, 0xB3}) + "\r\n" +
        Bytes({0xB2, 0xAF, 0xBE, 0xB7, 0xC6, 0xC1, 0xAE, 0xB3}) + "\r\n");
    EXPECT_EQ(kana.Meaning, QStringList{QString::fromUtf16(u"\uFF82\uFF71\uFF83\uFF72\uFF84\uFF73")});
    EXPECT_EQ(kana.Reading, QStringList{QString::fromUtf16(u"\uFF72\uFF6F\uFF7E\uFF77\uFF86\uFF81\uFF6E\uFF73")});
}

TEST(AddedProblemsText, AReplacementCharacterIsNeverTaken) {
    // Code page 932 has no U+FFFD; its codec writes FC FC for it, which reads back as U+FFFD.
    struct Case {
        const char* name;
        QByteArray bytes;
        SkippedGroup skipped;
    };
    const QStringList good{"一石二鳥", kMeaning, kReading};
    const QByteArray header = WindowsText(ListHeader()), next = WindowsText(kNextGroup);
    auto utf8With = [&](int field) {
        QStringList group = good;
        group[field].replace(1, 1, QChar::ReplacementCharacter);
        return LinuxText(ListHeader() + group + kNextGroup);
    };
    auto cp932With = [&](int field, const QByteArray& bad) {
        QByteArray bytes = header;
        for (int i = 0; i < 3; ++i) bytes += (i == field ? ToCp932(good[i].left(2)) + bad : ToCp932(good[i])) + "\r\n";
        return bytes + next;
    };
    const SkippedGroup replacement{16, SkipReason::NotInCp932, QString::fromUtf16(u"\uFFFD")};
    const SkippedGroup unreadable{16, SkipReason::Unreadable};
    const Case cases[] = {
        {"UTF-8, in the idiom", utf8With(0), replacement},
        {"UTF-8, in the meaning", utf8With(1), replacement},
        {"UTF-8, in the reading", utf8With(2), replacement},
        {"code page 932, a pair it leaves undefined in the idiom", cp932With(0, Bytes({0x85, 0x40, 0x92, 0xB9})),
         unreadable},
        {"code page 932, FC FC in the meaning", cp932With(1, Bytes({0xFC, 0xFC})), unreadable},
        {"code page 932, a byte it leaves undefined in the reading", cp932With(2, Bytes({0xA0})), unreadable},
        {"code page 932, a lead byte at the end of the reading", cp932With(2, Bytes({0x82})), unreadable},
        {"code page 932, a lead byte before a blank", cp932With(1, Bytes({0x81, 0x20})), unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AddedProblems added = ParseAddedProblems(c.bytes);
        EXPECT_EQ(added.Idiom, QStringList{kNextGroup[0]});
        EXPECT_EQ(added.Reading, QStringList{kNextGroup[2]}) << "the next group reads in its own encoding";
        EXPECT_EQ(added.Skipped, QList<SkippedGroup>{c.skipped});
    }
}

TEST(AddedProblemsText, EveryFieldMustFitCodePage932AndTheFirstCharacterItLacksIsNamed) {
    // Taken, the problem would be saved as "?" in place of the character and resume so.
    const QString cannot[] = {QStringLiteral("한"), QStringLiteral("é"), QStringLiteral("😀")};
    const char* fields[] = {"idiom", "meaning", "reading"};
    for (int field = 0; field < 3; ++field) {
        for (const QString& c : cannot) {
            SCOPED_TRACE(testing::Message() << fields[field] << " with " << c.toStdString());
            QStringList group{"一石二鳥", kMeaning, kReading};
            group[field].replace(1, 1, c);
            group[2] += QStringLiteral("é");  // a second one, later, is not the one named
            const AddedProblems added = ParseAddedProblems(LinuxText(ListHeader() + group + kNextGroup));
            EXPECT_EQ(added.Idiom, QStringList{kNextGroup[0]});
            EXPECT_EQ(added.Skipped, (QList<SkippedGroup>{{16, SkipReason::NotInCp932, c}}));
        }
    }
}

TEST(AddedProblemsText, Utf16WithAByteOrderMarkReadsAsUtf8Does) {
    // Line ends are two bytes each (0D 00 0A 00 or 00 0D 00 0A); the same forms and checks as UTF-8.
    const QStringList body{"一石二鳥", kMeaning, kReading, QString::fromUtf16(u"一\u301C二鳥"), "得と得", "よみ",
                           "四面楚歌です", "周り", "しめん", "花鳥風月", "自然の한美しさ", "かちょうふうげつ",
                           kNextGroup[0], kNextGroup[1], kNextGroup[2]};
    for (const char* encoding : {"UTF-16LE", "UTF-16BE"}) {
        SCOPED_TRACE(encoding);
        const AddedProblems added = ParseAddedProblems(Utf16Text(ListHeader() + body, encoding));
        EXPECT_EQ(added.Idiom, (QStringList{"一石二鳥", QString::fromUtf16(u"一\uFF5E二鳥"), "四面楚歌"}));
        EXPECT_EQ(added.Meaning, (QStringList{kMeaning, "得と得", kNextGroup[1]}));
        EXPECT_EQ(added.Reading, (QStringList{kReading, "よみ", kNextGroup[2]}));
        EXPECT_EQ(added.Skipped, (QList<SkippedGroup>{{22, SkipReason::NotFourCharacters},
                                                      {25, SkipReason::NotInCp932, QStringLiteral("한")}}));
    }
}

TEST(AddedProblemsText, ACharacterCutShortAtALinesEndIsNotTaken) {
    // The decoder must not keep the bytes of a character cut short for the line after.
    struct Case {
        const char* name;
        QByteArray bytes;
        int line;
    };
    const QByteArray header = LinuxText(ListHeader()), good = LinuxText({"一石二鳥", kMeaning, kReading});
    // "か" is E3 81 8B in UTF-8; a lone high surrogate D83D in UTF-16.
    auto utf16Cut = [&](const char* encoding, const QByteArray& surrogate) {
        QByteArray bytes = Utf16Text(ListHeader() + QStringList{"一石二鳥", kMeaning, kReading} + kNextGroup.first(2) +
                                         QStringList{"しめんそX"},
                                     encoding);
        const QByteArray x = QByteArray(encoding) == "UTF-16LE" ? Bytes({0x58, 0x00}) : Bytes({0x00, 0x58});
        return bytes.replace(bytes.lastIndexOf(x), 2, surrogate);
    };
    const Case cases[] = {
        {"UTF-8, two bytes of three at the end of a reading", header + good + "四面楚歌\n周りが敵ばかり\nしめんそ\xe3\x81\n", 19},
        {"UTF-8, one byte of three at the end of a meaning, CR LF", LinuxText(ListHeader(), "\r\n") +
                                                                      LinuxText({"一石二鳥", kMeaning, kReading}, "\r\n") +
                                                                      "四面楚歌\r\n周りが敵\xe3\r\nしめんそか\r\n", 19},
        {"UTF-8, in the first group, the next one whole", header + "一石二鳥\n一つの事で\xe4\xba\nいっせき\n" + good, 16},
        {"UTF-16LE, half a pair at the end of a reading", utf16Cut("UTF-16LE", Bytes({0x3D, 0xD8})), 19},
        {"UTF-16BE, half a pair at the end of a reading", utf16Cut("UTF-16BE", Bytes({0xD8, 0x3D})), 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AddedProblems added = ParseAddedProblems(c.bytes);
        EXPECT_EQ(added.Idiom, QStringList{"一石二鳥"});
        EXPECT_EQ(added.Reading, QStringList{kReading});
        EXPECT_EQ(added.Skipped, (QList<SkippedGroup>{{c.line, SkipReason::Unreadable}}));
    }
}

TEST(AddedProblemsText, TheProblemsTellTheEncodingNotTheHeader) {
    // A comment in the header saved in Latin-1 by another editor: it is never read, and its
    // bytes, invalid in UTF-8, must not outvote the problems below it.
    QStringList header = AsciiListHeader();
    const QByteArray latin1 = "# Liste f\xfcr \xdc" "bungen, ge\xe4ndert: gr\xf6\xdf" "ere \xc4nderungen f\xfcr Sch\xfcler, "
                              "L\xf6sungen \xfc" "ber Caf\xe9-B\xfc" "cher (Jos\xe9)";
    QByteArray bytes;
    for (int i = 0; i < 15; ++i) bytes += (i == 3 ? latin1 : header[i].toUtf8()) + "\n";
    bytes += LinuxText(QStringList{"一石二鳥", kMeaning, kReading} + kNextGroup);
    const AddedProblems added = ParseAddedProblems(bytes);
    EXPECT_EQ(added.Idiom, (QStringList{"一石二鳥", kNextGroup[0]}));
    EXPECT_EQ(added.Meaning, (QStringList{kMeaning, kNextGroup[1]}));
    EXPECT_EQ(added.Reading, (QStringList{kReading, kNextGroup[2]}));
    EXPECT_TRUE(added.Skipped.isEmpty());
    // And the other way: a UTF-8 header above problems in code page 932.
    const AddedProblems windows = ParseAddedProblems(LinuxText(ListHeader()) + WindowsText({"一石二鳥", kMeaning, kReading}));
    EXPECT_EQ(windows.Meaning, QStringList{kMeaning});
}

}  // namespace
