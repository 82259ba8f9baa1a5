/*
 * Runs the settings commands (typeface, sound, dealing of weak idioms, problem range) against a
 * FakeDesktop that holds the files, answers the font dialog and collects errors. A command changes
 * the GameState, its menu mark and a file under data, and the tests compare those files byte for
 * byte, so that foreign lines, odd letter case and Japanese bytes are seen to survive. Several
 * tests then start a second Game from the written files, which shows that the reader at start
 * agrees with the writer. The data folder has to exist before a command can write.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "TestFiles.h"
#include "store/Settings.h"
#include "ui/MenuTree.h"

namespace {

TEST(SettingsCommands, FontChoiceGoesOnTheSlotLabelsAndIntoBothFiles) {
    struct Case {
        quint8 style;
        char byte;
    };
    // The flags are stored as one byte: Bold with Italic gives 3, Underline gives 4, and a plain
    // font gives 0.
    for (const Case& c : {Case{FontStyle::Bold | FontStyle::Italic, 3}, Case{0, 0}, Case{FontStyle::Underline, 4}}) {
        SCOPED_TRACE(int(c.style));
        Game t;
        t.desktop.MakeDataFolder();
        // Written after the start, so this Game has not read it. The sound line and the comment
        // are there to show that the typeface command leaves them alone.
        t.desktop.WriteFile(QStringLiteral("data\\Settei.ini"), WindowsText({"[Sound]", "Settei=0", "; kept"}));
        t.desktop.fontChoices = {ChosenFont{QStringLiteral("IPAPGothic"), c.style, 14}};
        ChooseTypeface(t.g, t.desktop);
        ASSERT_EQ(t.desktop.fontDialogOpenedWith.size(), 1u);
        // The first opening offers the dialog's own default, which is not the ＭＳ Ｐ明朝 that the slot
        // labels start with.
        EXPECT_EQ(t.desktop.fontDialogOpenedWith[0].Name, QStringLiteral("ＭＳ Ｐゴシック"));
        EXPECT_EQ(t.desktop.fontDialogOpenedWith[0].Height, 12);
        // Samples both ends of the ball label grid and one label of each other kind, since the
        // command has to reach every slot.
        for (const LabelView* l : {&t.g.BallLabel[0][0], &t.g.BallLabel[8][3], &t.g.MeaningLabel[4], &t.g.ReadingLabel[8]}) {
            EXPECT_EQ(l->Font.Name, QStringLiteral("IPAPGothic"));
            EXPECT_EQ(l->Font.Style, c.style);
        }
        // The dialog returned height 14, yet the label keeps its designed 31.
        EXPECT_EQ(t.g.BallLabel[0][0].Font.Height, 31) << "size and colour are not part of the setting";
        EXPECT_EQ(t.g.RoundScoreLabel.Font.Name, QStringLiteral("ＭＳ Ｐゴシック"));
        // Style 0 still needs its zero byte on disk. Without the file the next start would leave
        // the ball labels at their designed bold.
        EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\Font.dat")), QByteArray(1, c.byte));
        EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\Settei.ini")),
                  WindowsText({"[Sound]", "Settei=0", "; kept", "[Font]", "Name=IPAPGothic"}));
        // The dialog keeps the choice for the next opening, and the next start applies it.
        t.desktop.fontChoices = {std::nullopt};
        // An empty answer stands for a cancelled dialog. The call is made for what it passes in as
        // the starting font.
        ChooseTypeface(t.g, t.desktop);
        ASSERT_EQ(t.desktop.fontDialogOpenedWith.size(), 2u);
        EXPECT_EQ(t.desktop.fontDialogOpenedWith[1].Name, QStringLiteral("IPAPGothic"));
        // The callable fills the new desktop before that game starts, so both files are read as on
        // an ordinary start.
        Game next([&](FakeDesktop& d) {
            for (const char* name : {"data\\Settei.ini", "data\\Font.dat"})
                d.WriteFile(QString::fromLatin1(name), t.desktop.ReadFile(QString::fromLatin1(name)));
        });
        EXPECT_EQ(next.g.MeaningLabel[2].Font.Name, QStringLiteral("IPAPGothic"));
        EXPECT_EQ(next.g.MeaningLabel[2].Font.Style, c.style);
        // False comes from the stored Settei=0, which shows that the line is still readable after
        // the font section was added.
        EXPECT_FALSE(next.g.SoundOn);
    }
}

// A cancelled dialog must leave no trace: neither file is created, not even with the current font,
// and the labels keep their typeface.
TEST(SettingsCommands, CancellingTheFontDialogWritesNothing) {
    Game t;
    t.desktop.MakeDataFolder();
    t.desktop.fontChoices = {std::nullopt};
    ChooseTypeface(t.g, t.desktop);
    EXPECT_FALSE(t.desktop.Exists(QStringLiteral("data\\Font.dat")));
    EXPECT_FALSE(t.desktop.Exists(QStringLiteral("data\\Settei.ini")));
    EXPECT_EQ(t.g.BallLabel[0][0].Font.Name, QStringLiteral("ＭＳ Ｐ明朝"));
}

TEST(SettingsCommands, SoundSwitch) {
    Game t;
    t.desktop.MakeDataFolder();
    // File name, section and key differ in case from what the game writes. The command must find
    // this line instead of adding a second file, section or key.
    t.desktop.WriteFile(QStringLiteral("data\\SETTEI.INI"), WindowsText({"[font]", "name=IPAPMincho", "[sound]", "settei = 1"}));
    // The game started without a settings file and so with sound on, which makes the first switch
    // turn it off.
    for (const bool on : {false, true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        ToggleSound(t.g, t.desktop);
        EXPECT_EQ(t.g.SoundOn, on);
        EXPECT_EQ(t.g.SoundItem.Checked, on);
        // The key's line is rewritten in place as Settei= without blanks, while the section header
        // keeps its lower case and the font lines stay as they were.
        EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\SETTEI.INI")),
                  QByteArray("[font]\r\nname=IPAPMincho\r\n[sound]\r\nSettei=") + (on ? "1" : "0") + "\r\n");
    }
}

TEST(SettingsCommands, AJapaneseFontNameIsWrittenInCodePage932AndReadBack) {
    // ソ ends in the byte '\'.
    const QByteArray settings = QByteArray("[Font]\r\nName=") + Bytes({0x83, 0x5C, 0x83, 0x74, 0x83, 0x67, 0x96, 0xBE, 0x92, 0xA9}) + "\r\n";
    const QString family = QStringLiteral("ソフト明朝");
    Game t;
    t.desktop.MakeDataFolder();
    t.desktop.fontChoices = {ChosenFont{family, 0, 12}};
    ChooseTypeface(t.g, t.desktop);
    // Compared as hex so that a failure shows the bytes themselves.
    EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\Settei.ini")).toHex(' '), settings.toHex(' '));
    Game next([&](FakeDesktop& d) {
        // A start applies a stored name only if that font is installed, so the family has to be
        // listed here. The command above stored it without that.
        d.installedFonts << family;
        d.WriteFile(QStringLiteral("data\\Settei.ini"), settings);
    });
    EXPECT_EQ(next.g.MeaningLabel[2].Font.Name, family);
}

TEST(SettingsCommands, AFailedWriteIsReportedAndTheChoiceStaysForTheRun) {
    Game t;  // no data folder
    // The write fails, yet the switch takes effect in memory: one error is added and the sound is
    // off.
    ToggleSound(t.g, t.desktop);
    EXPECT_EQ(t.desktop.errors.size(), 1u);
    EXPECT_FALSE(t.g.SoundOn);
    t.desktop.fontChoices = {ChosenFont{QStringLiteral("IPAPGothic"), FontStyle::Bold, 12}};
    ChooseTypeface(t.g, t.desktop);
    // The typeface command has two files to write but adds a single error, from one to two.
    EXPECT_EQ(t.desktop.errors.size(), 2u) << "stops at the first file";
    EXPECT_EQ(t.g.ReadingLabel[3].Font.Name, QStringLiteral("IPAPGothic"));
}

TEST(SettingsCommands, DealingSwitchSitsBelowTheSoundItemOffByDefault) {
    QStringList settings;
    bool inSettings = false;
    for (const MenuEntry& e : MenuTree()) {
        // The tree is a flat list with depths. An entry of depth 0 opens or closes the settings
        // menu, and the deeper entries after it belong to it until the next depth 0.
        if (e.Depth == 0) inSettings = e.Caption == QStringLiteral("設定(&S)");
        else if (inSettings) settings << e.Caption;
        if (e.Caption == QStringLiteral("苦手な熟語を多めに出す(&W)")) {
            EXPECT_TRUE(e.Checkable);
            EXPECT_FALSE(e.Design.Checked);
        }
    }
    // The whole menu is compared in order, separator included, so an added, moved or renamed entry
    // has to be changed here too.
    EXPECT_EQ(settings, (QStringList{"問題の追加(&A)", "書体の変更(&F)", "サウンドを鳴らす(&S)", "苦手な熟語を多めに出す(&W)", "-",
                                     "出題範囲（次の新しいゲームから）", "基本の170語(&1)", "小学校で習う漢字まで(&2)",
                                     "中学校で習う漢字まで(&3)", "すべての熟語(&4)"}));
    Game t;
    EXPECT_FALSE(t.g.DealWeakIdioms);
    EXPECT_FALSE(t.g.DealWeakItem.Checked);
}

// Its own section, added after every other line, which keeps its bytes; the Parts' keys stay.
TEST(SettingsCommands, DealingSwitchIsKeptInASectionOfItsOwn) {
    // Deliberately uneven input: a Japanese name with a '\' byte, a line ended by '\n' alone and a
    // last line with no line end. Reading and rewriting it as tidy text would change these bytes.
    const QByteArray before = Bytes({'[', 'F', 'o', 'n', 't', ']', '\r', '\n', 'N', 'a', 'm', 'e', '=', 0x83, 0x5C, 0x83, 0x74,
                                     0x83, 0x67, '\r', '\n', '[', 's', 'o', 'u', 'n', 'd', ']', '\n', 'S', 'e', 't', 't',
                                     'e', 'i', '=', '0', '\r', '\n', ';', ' ', 'k', 'e', 'p', 't'});
    Game t([&](FakeDesktop& d) {
        d.MakeDataFolder();
        d.WriteFile(QStringLiteral("data\\Settei.ini"), before);
    });
    // The first switch adds the section and the later ones change its value, so the file must not
    // grow by a section each time.
    for (const bool on : {true, false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        ToggleDealWeakIdioms(t.g, t.desktop);
        EXPECT_EQ(t.g.DealWeakIdioms, on);
        EXPECT_EQ(t.g.DealWeakItem.Checked, on);
        EXPECT_FALSE(t.g.SoundOn) << "the sound setting is another";
        // The leading line break closes the unfinished last line; without it the header would
        // become part of the comment.
        EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\Settei.ini")),
                  before + QByteArray("\r\n[Review]\r\nDealWeakIdioms=") + (on ? "1" : "0") + "\r\n");
    }
    Game next([&](FakeDesktop& d) { d.WriteFile(QStringLiteral("data\\Settei.ini"), t.desktop.ReadFile(QStringLiteral("data\\Settei.ini"))); });
    EXPECT_TRUE(next.g.DealWeakIdioms);
    EXPECT_TRUE(next.g.DealWeakItem.Checked);
    EXPECT_FALSE(next.g.SoundOn);
}

// 出題範囲 in a section of its own after every other line, which keeps its bytes; one choice of
// four, read back at the next start; a value the game did not write is the game as it was.
TEST(SettingsCommands, TheRangeIsKeptInASectionOfItsOwn) {
    const QByteArray before = "[Font]\r\nName=IPAPGothic\r\n[Sound]\r\nSettei=0\r\n";
    Game t([&](FakeDesktop& d) {
        d.MakeDataFolder();
        d.WriteFile(QStringLiteral("data\\Settei.ini"), before);
    });
    // The file has no range yet, which counts as Basic.
    EXPECT_EQ(t.g.Range, ProblemRange::Basic);
    EXPECT_TRUE(t.g.RangeBasicItem.Checked);
    // The member pointer names the menu item that must carry the mark after the choice.
    struct Choice {
        ProblemRange range;
        const char* stored;
        MenuItemState GameState::*item;
    };
    for (const Choice& c : {Choice{ProblemRange::All, "3", &GameState::RangeAllItem},
                            Choice{ProblemRange::Elementary, "1", &GameState::RangeElementaryItem},
                            Choice{ProblemRange::JuniorHigh, "2", &GameState::RangeJuniorHighItem}}) {
        SCOPED_TRACE(c.stored);
        ChooseProblemRange(t.g, t.desktop, c.range);
        EXPECT_EQ(t.g.Range, c.range);
        int checked = 0;
        // Counting the marks catches an earlier choice that stays checked beside the new one.
        for (auto item : {&GameState::RangeBasicItem, &GameState::RangeElementaryItem, &GameState::RangeJuniorHighItem,
                          &GameState::RangeAllItem})
            checked += (t.g.*item).Checked;
        EXPECT_EQ(checked, 1);
        EXPECT_TRUE((t.g.*c.item).Checked);
        // The earlier text already ends in a line break, so none is put before the header. Each
        // choice replaces the digit of the one before.
        EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\Settei.ini")), before + "[Problems]\r\nRange=" + c.stored + "\r\n");
    }
    // A choice sets Range at once, but the game under way goes on with the range it began with.
    EXPECT_EQ(t.g.RangeInPlay, ProblemRange::Basic) << "not before a new game";
    // Digits outside 0 to 3 and words fall back to Basic, while blanks around a valid digit are
    // dropped, so " 3\t" is All.
    for (const auto& [stored, range] : std::vector<std::pair<QByteArray, ProblemRange>>{
             {"2", ProblemRange::JuniorHigh}, {"0", ProblemRange::Basic}, {"4", ProblemRange::Basic},
             {"-1", ProblemRange::Basic}, {"all", ProblemRange::Basic}, {" 3\t", ProblemRange::All}}) {
        SCOPED_TRACE(stored.toStdString());
        Game next([&](FakeDesktop& d) {
            d.MakeDataFolder();
            d.WriteFile(QStringLiteral("data\\Settei.ini"), before + "[Problems]\r\nRange=" + stored + "\r\n");
        });
        EXPECT_EQ(next.g.Range, range);
        EXPECT_EQ(next.g.RangeInPlay, range) << "a start is a new game";
        EXPECT_FALSE(next.g.SoundOn) << "the sound setting as it was";
    }
}

// Windows' profile reader takes tabs as blanks too, around a line, a name and a value; a line so
// read is the one a switch rewrites.
TEST(SettingsCommands, TabsAroundSectionsKeysAndValuesAreBlanksAsSpacesAre) {
    // ソフト明朝, its first character ending in '\'.
    const QByteArray font = Bytes({0x83, 0x5C, 0x83, 0x74, 0x83, 0x67, 0x96, 0xBE, 0x92, 0xA9});
    // The file is split around the Settei line, the one line that may change; head and tail must
    // come back with their tabs.
    const QByteArray head = QByteArray("\t[Font] \r\n \tName\t= \t") + font + " \t\r\n[Sound]\t\r\n";
    const QByteArray tail = "\r\n[Review]\r\nDealWeakIdioms \t=\t 1\t\r\n";
    Game t([&](FakeDesktop& d) {
        d.installedFonts << QStringLiteral("ソフト明朝");
        d.MakeDataFolder();
        d.WriteFile(QStringLiteral("data\\Settei.ini"), head + "\tSettei\t=\t0" + tail);
    });
    EXPECT_EQ(t.g.MeaningLabel[2].Font.Name, QStringLiteral("ソフト明朝"));
    // Sound is on by default, so false here proves that the tabbed line was found and read.
    EXPECT_FALSE(t.g.SoundOn) << "on unless stored off";
    EXPECT_FALSE(t.g.SoundItem.Checked);
    EXPECT_TRUE(t.g.DealWeakIdioms);
    ToggleSound(t.g, t.desktop);
    // The rewritten line loses its own tabs.
    EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\Settei.ini")), head + "Settei=1" + tail) << "the same line, not a second key";
}

// What another copy of the game reads: the sound and the typeface as without the section.
TEST(SettingsCommands, TheDealingSectionChangesNoOtherSetting) {
    const QStringList parts{"[Sound]", "Settei=0", "[Font]", "Name=IPAPGothic"};
    for (const QStringList& extra : {QStringList{"[Review]", "DealWeakIdioms=1"}, QStringList{"[Review]", "DealWeakIdioms=0"},
                                     QStringList{"[Review]"}}) {
        // Both orders matter: with the section first, a bare [Review] stands directly before
        // [Sound] and must not hide the keys that follow.
        for (const bool first : {true, false}) {
            SCOPED_TRACE(testing::Message() << extra.join(' ').toStdString() << (first ? ", section first" : ", section last"));
            Game with([&](FakeDesktop& d) {
                d.WriteFile(QStringLiteral("data\\Settei.ini"), WindowsText(first ? extra + parts : parts + extra));
            });
            EXPECT_FALSE(with.g.SoundOn);
            EXPECT_FALSE(with.g.SoundItem.Checked);
            EXPECT_EQ(with.g.MeaningLabel[0].Font.Name, QStringLiteral("IPAPGothic"));
            // Only the list ending in DealWeakIdioms=1 expects true; the bare header ends in ']'
            // and so expects false.
            EXPECT_EQ(with.g.DealWeakIdioms, extra.last().endsWith(QLatin1Char('1'))) << "off unless stored on";
        }
    }
}

}  // namespace
