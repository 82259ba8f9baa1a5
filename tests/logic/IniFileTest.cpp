/*
 * Checks how IniFile parses, changes and writes back Windows-style settings files in code page
 * 932. The reading tests build bytes, parse them with FromBytes and query the result; the writing
 * tests call WriteString and compare ToBytes with the exact bytes expected. The last test joins
 * both directions, writing values and parsing them again. The tests share only constant data, so
 * they can run in any order.
 */
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "store/IniFile.h"

namespace {

// Goes through bytes rather than handing the lines over as text, so every test using it also
// exercises the decoding.
IniFile Ini(const QStringList& lines) { return IniFile::FromBytes(WindowsText(lines)); }

// The input packs several rules together: names match whatever their case, blanks around names and
// values are dropped, one pair of quotes is removed with the blanks inside it kept, and of two
// sections with the same name the first counts.
TEST(IniFile, ReadsAsWindowsProfilesDo) {
    const IniFile ini = Ini({"; a comment", "[Font]", "Name=ＭＳ Ｐ明朝", "[ Sound ]", "  settei =  0  ",
                             "[TuikaMondai3]", "Jukugo=表能予ソ", "Imi=ゼゾ[閏]云", "Yomi=\"  quoted  \"",
                             "Empty=", "[Font]", "Name=second section of the same name"});
    struct Case {
        const char *section, *key;
        std::optional<QString> value;
    };
    // An empty value and an absent key are different results: Empty= gives an empty string,
    // Missing gives nullopt. Font/Name must give the first section's typeface, not the text from
    // the later [Font].
    const Case cases[] = {
        {"Font", "Name", QStringLiteral("ＭＳ Ｐ明朝")},
        {"FONT", "name", QStringLiteral("ＭＳ Ｐ明朝")},
        {"Sound", "Settei", QStringLiteral("0")},
        {"tuikamondai3", "Jukugo", QStringLiteral("表能予ソ")},
        {"TuikaMondai3", "Imi", QStringLiteral("ゼゾ[閏]云")},
        {"TuikaMondai3", "Yomi", QStringLiteral("  quoted  ")},
        {"TuikaMondai3", "Empty", QString()},
        {"TuikaMondai3", "Missing", std::nullopt},
        {"Missing", "Name", std::nullopt},
        {"Settei", "Sound", std::nullopt},
        // Keys of later sections do not belong to an earlier one.
        {"Sound", "Jukugo", std::nullopt},
        {"Sound", "Name", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.section << "/" << c.key);
        EXPECT_EQ(ini.Value(c.section, c.key), c.value);
        EXPECT_EQ(ini.HasKey(c.section, c.key), c.value.has_value());
    }
    // The fallback is true, so false can only have come from the stored 0.
    EXPECT_FALSE(ini.ReadBool("Sound", "Settei", true));
    EXPECT_EQ(ini.ReadString("Missing", "Key", QStringLiteral("もじふる")), QStringLiteral("もじふる"));
}

// Zero is false and other numbers are true, -1 included. A value that is not a number, such as
// off, or a blank one gives the fallback, just as an absent key does; those rows run with both
// fallbacks to show that the result follows it.
TEST(IniFile, BooleansAreIntegers) {
    const IniFile ini = Ini({"[S]", "zero=0", "one=1", "two=2", "minus=-1", "word=off", "blank="});
    struct Case {
        const char* key;
        bool fallback, expected;
    };
    const Case cases[] = {
        {"zero", true, false}, {"one", false, true},  {"two", false, true},   {"minus", false, true},
        {"word", true, true},  {"word", false, false}, {"blank", true, true}, {"blank", false, false},
        {"absent", true, true}, {"absent", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << ", fallback " << c.fallback);
        EXPECT_EQ(ini.ReadBool("S", c.key, c.fallback), c.expected);
    }
}

// Bytes as Windows writes them: 表, 能, 予 and ソ end in '\', ゼ and 閏 in '[', ゾ and 云 in ']';
// ｶﾀｶﾅ are one byte each; 0x81 0x60 is U+FF5E in code page 932 (U+301C in plain Shift_JIS).
const QByteArray kWindowsIni = QByteArray("[TuikaMondai3]\r\nJukugo=") + Bytes({0x95, 0x5C, 0x94, 0x5C, 0x97, 0x5C, 0x83, 0x5C}) +
                               QByteArray("\r\nImi=") + Bytes({0x83, 0x5B, 0x83, 0x5D, '[', 0x89, 0x5B, ']', 0x89, 0x5D}) +
                               QByteArray("\r\nYomi=") + Bytes({0xB6, 0xC0, 0xB6, 0xC5, 0x81, 0x60}) + QByteArray("\r\n");

// ｶﾀｶﾅ and FULLWIDTH TILDE, spelt out: U+301C would look the same.
const QString kKatakanaAndTilde = QString::fromUtf16(u"\uFF76\uFF80\uFF76\uFF85\uFF5E");

// The second bytes of these characters equal backslash and square brackets, so a parser that
// looked at single bytes could take them for syntax. The Imi line even ends in 0x5D, the byte of a
// closing bracket, and must still be read as a key and its value.
TEST(IniFile, ReadsCodePage932BytesWrittenByWindows) {
    const IniFile ini = IniFile::FromBytes(kWindowsIni);
    EXPECT_EQ(ini.Value("TuikaMondai3", "Jukugo"), QStringLiteral("表能予ソ"));
    EXPECT_EQ(ini.Value("TuikaMondai3", "Imi"), QStringLiteral("ゼゾ[閏]云"));
    EXPECT_EQ(ini.Value("TuikaMondai3", "Yomi"), kKatakanaAndTilde);
}

// Starting from an empty file, the first write creates the section and later ones add keys below
// it in order. Hex is compared so that a failure shows which byte differs.
TEST(IniFile, WritesTheBytesWindowsWould) {
    IniFile ini;
    ini.WriteString("TuikaMondai3", "Jukugo", QStringLiteral("表能予ソ"));
    ini.WriteString("TuikaMondai3", "Imi", QStringLiteral("ゼゾ[閏]云"));
    ini.WriteString("TuikaMondai3", "Yomi", kKatakanaAndTilde);
    EXPECT_EQ(ini.ToBytes().toHex(' '), kWindowsIni.toHex(' '));
    IniFile idiom;
    idiom.WriteString("S", "k", QStringLiteral("一石二鳥"));
    EXPECT_EQ(idiom.ToBytes().toHex(' '),
              (QByteArray("[S]\r\nk=") + Bytes({0x88, 0xEA, 0x90, 0xCE, 0x93, 0xF1, 0x92, 0xB9}) + "\r\n").toHex(' '));
}

// A replaced key stays in its place but takes the caller's spelling, SETTEI, while the section
// line keeps its own. Size goes straight after the last key of [Font], before the blank line, and
// an unknown section is added at the end.
TEST(IniFile, WritingOneKeyKeepsEverythingElse) {
    IniFile ini = Ini({"; made on Windows", "[Font]", "Name=ＭＳ Ｐ明朝", "", "[Other]", "Key=表", "[Sound]", "Settei=1"});
    ini.WriteString("sound", "SETTEI", "0");
    ini.WriteString("Font", "Size", "12");
    ini.WriteString("New", "Jukugo", "一石二鳥");
    EXPECT_EQ(ini.ToBytes(), WindowsText({"; made on Windows", "[Font]", "Name=ＭＳ Ｐ明朝", "Size=12", "", "[Other]",
                                          "Key=表", "[Sound]", "SETTEI=0", "[New]", "Jukugo=一石二鳥"}));
}

// Without the added line end, the new text would run on from k=1 and give k=1n=2, changing the old
// value and losing the new key.
TEST(IniFile, ALastLineWithoutItsLineEndGetsOneBeforeAnythingFollowsIt) {
    struct Case {
        const char* name;
        QByteArray before, after;
    };
    const Case cases[] = {
        {"a key after the last", "[A]\r\nx=1\r\n[S]\r\nk=1", "[A]\r\nx=1\r\n[S]\r\nk=1\r\nn=2\r\n"},
        {"a section after the last", "[A]\r\nx=1\r\n[S]\r\nk=1", "[A]\r\nx=1\r\n[S]\r\nk=1\r\n[T]\r\nn=2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IniFile ini = IniFile::FromBytes(c.before);
        // The case name picks the target: the one containing "section" writes to the new section
        // T, the other to the existing S.
        ini.WriteString(QString::fromLatin1(c.name).contains(QLatin1String("section")) ? "T" : "S", "n", "2");
        EXPECT_EQ(ini.ToBytes(), c.after);
    }
}

// These values would be changed by the reading rules if written bare: outer blanks would be
// trimmed and outer quotes removed. The others hold characters with a meaning elsewhere in the
// file, such as =, ; and brackets.
TEST(IniFile, EveryValueWrittenReadsBackUnchanged) {
    const QString values[] = {
        QStringLiteral("一期一会"), QStringLiteral(" leading"), QStringLiteral("trailing　"), QStringLiteral("\"quoted\""),
        QStringLiteral("'single'"), QStringLiteral("a=b;c"), QStringLiteral("[not a section]"), QString(),
        QStringLiteral("ゼ]表\\"),
    };
    IniFile ini;
    for (int i = 0; i < int(std::size(values)); ++i) ini.WriteString("S", QStringLiteral("k%1").arg(i), values[i]);
    const IniFile reread = IniFile::FromBytes(ini.ToBytes());
    // The empty value must come back as a key that is present, since nullopt does not equal an
    // empty string.
    for (int i = 0; i < int(std::size(values)); ++i)
        EXPECT_EQ(reread.Value("S", QStringLiteral("k%1").arg(i)), values[i]) << i;
}

}  // namespace
