#include <gtest/gtest.h>

#include "TestFiles.h"
#include "store/IniFile.h"

namespace {

IniFile Ini(const QStringList& lines) { return IniFile::FromBytes(WindowsText(lines)); }

TEST(IniFile, ReadsAsWindowsProfilesDo) {
    const IniFile ini = Ini({"; a comment", "[Font]", "Name=ＭＳ Ｐ明朝", "[ Sound ]", "  settei =  0  ",
                             "[TuikaMondai3]", "Jukugo=表能予ソ", "Imi=ゼゾ[閏]云", "Yomi=\"  quoted  \"",
                             "Empty=", "[Font]", "Name=second section of the same name"});
    struct Case {
        const char *section, *key;
        std::optional<QString> value;
    };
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.section << "/" << c.key);
        EXPECT_EQ(ini.Value(c.section, c.key), c.value);
        EXPECT_EQ(ini.HasKey(c.section, c.key), c.value.has_value());
    }
    EXPECT_FALSE(ini.ReadBool("Sound", "Settei", true));
    EXPECT_EQ(ini.ReadString("Missing", "Key", QStringLiteral("もじふる")), QStringLiteral("もじふる"));
}

TEST(IniFile, BooleansAreIntegers) {
    const IniFile ini = Ini({"[S]", "zero=0", "one=1", "two=2", "minus=-1", "word=off", "blank="});
    EXPECT_FALSE(ini.ReadBool("S", "zero", true));
    EXPECT_TRUE(ini.ReadBool("S", "one", false));
    EXPECT_TRUE(ini.ReadBool("S", "two", false));
    EXPECT_TRUE(ini.ReadBool("S", "minus", false));
    EXPECT_TRUE(ini.ReadBool("S", "word", true));
    EXPECT_FALSE(ini.ReadBool("S", "word", false));
    EXPECT_TRUE(ini.ReadBool("S", "blank", true));
    EXPECT_TRUE(ini.ReadBool("S", "absent", true));
}

TEST(IniFile, WritingOneKeyKeepsEverythingElse) {
    IniFile ini = Ini({"; made on Windows", "[Font]", "Name=ＭＳ Ｐ明朝", "", "[Other]", "Key=表", "[Sound]", "Settei=1"});
    ini.WriteString("sound", "SETTEI", "0");
    ini.WriteString("Font", "Size", "12");
    ini.WriteString("New", "Jukugo", "一石二鳥");
    EXPECT_EQ(ini.ToBytes(), WindowsText({"; made on Windows", "[Font]", "Name=ＭＳ Ｐ明朝", "Size=12", "", "[Other]",
                                          "Key=表", "[Sound]", "SETTEI=0", "[New]", "Jukugo=一石二鳥"}));
}

TEST(IniFile, EveryValueWrittenReadsBackUnchanged) {
    const QString values[] = {
        QStringLiteral("一期一会"), QStringLiteral(" leading"), QStringLiteral("trailing　"), QStringLiteral("\"quoted\""),
        QStringLiteral("'single'"), QStringLiteral("a=b;c"), QStringLiteral("[not a section]"), QString(),
        QStringLiteral("ゼ]表\\"),
    };
    IniFile ini;
    for (int i = 0; i < int(std::size(values)); ++i) ini.WriteString("S", QStringLiteral("k%1").arg(i), values[i]);
    const IniFile reread = IniFile::FromBytes(ini.ToBytes());
    for (int i = 0; i < int(std::size(values)); ++i)
        EXPECT_EQ(reread.Value("S", QStringLiteral("k%1").arg(i)), values[i]) << i;
}

}  // namespace
