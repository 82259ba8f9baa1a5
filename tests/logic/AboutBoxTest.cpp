/*
 * Checks the about window and the two text files by acting on a fresh game state and reading back
 * what changed. CreateAboutWindow must run first, since it fills the views in t.g.About that the
 * hover and link commands then work on. What would leave the program lands in the fixture's
 * desktop, whose lists of opened paths, messages and errors are compared. The last test needs no
 * game: it reads the text files from the source tree as raw bytes.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "core/ShiftJisText.h"
#include "ui/AboutBox.h"
#include "ui/MenuCommands.h"
#include "TestFiles.h"

namespace {

TEST(AboutBox, AsDesignedWithTheNightSkyOverTheWholeWindow) {
    Game t;
    CreateAboutWindow(t.g);
    const AboutWindowViews& a = t.g.About;
    EXPECT_EQ((std::array{a.Background.Left, a.Background.Top, a.Background.Width, a.Background.Height}),
              (std::array{0, 0, 440, 257}));
    EXPECT_TRUE(a.Background.Stretch);
    EXPECT_EQ(a.VersionLabel.Caption, QStringLiteral("Ver 2.00 "));
    EXPECT_EQ(a.WebAddressLabel.Font.Color, Colors::Silver);
    // The balls stand 104 apart: 8, 112, 216, 320.
    EXPECT_EQ((std::array{a.ColourBall1.Left, a.ColourBall2.Left, a.ColourBall3.Left, a.ColourBall4.Left}), (std::array{8, 112, 216, 320}));
}

// The dictionary bank's facts are used under their makers' licence, which asks for the credit.
TEST(AboutBox, TheDictionaryBankIsCreditedUnderItsLicence) {
    Game t;
    CreateAboutWindow(t.g);
    const LabelView& credit = t.g.About.CreditLabel;
    EXPECT_TRUE(credit.Visible);
    EXPECT_TRUE(credit.Caption.contains(QStringLiteral("EDICT")));
    EXPECT_TRUE(credit.Caption.contains(QStringLiteral("KANJIDIC")));
    EXPECT_TRUE(credit.Caption.contains(QStringLiteral("EDRDG")));
    EXPECT_TRUE(credit.Caption.contains(QStringLiteral("CC BY-SA 3.0")));
    const LabelView& link = t.g.About.WebAddressLabel;
    EXPECT_GE(credit.Top, link.Top + link.Height) << "below the link, not over it";
    // 257 is the background's height, which the first test pins; a taller window needs both
    // numbers changed.
    EXPECT_LE(credit.Top + credit.Height, 257) << "inside the window";
}

TEST(AboutBox, TheLinkIsYellowUnderTheMouseUntilItCrossesTheBackground) {
    Game t;
    CreateAboutWindow(t.g);
    HoverWebAddress(t.g);
    EXPECT_EQ(t.g.About.WebAddressLabel.Font.Color, Colors::Yellow);
    // Crossing the background is what sets the colour back to the silver it had at creation.
    HoverAboutBackground(t.g);
    EXPECT_EQ(t.g.About.WebAddressLabel.Font.Color, Colors::Silver);
}

TEST(AboutBox, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* caption;
        bool opened;
    };
    const Case cases[] = {
        {"https://mojifuru.example/", true},
        {"http://mojifuru.example/page?x=1", true},
        {"HTTPS://MOJIFURU.EXAMPLE/", true},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"https://", false},
        {"", false},
        {"..\\..\\data\\record.dat", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // A new game for each case, so that the count of opened pages starts from none.
        Game t;
        CreateAboutWindow(t.g);
        // The label's caption is itself the address to open, so changing it is enough to try
        // another one.
        t.g.About.WebAddressLabel.Caption = QString::fromUtf8(c.caption);
        OpenWebPage(t.g, t.desktop);
        EXPECT_EQ(t.desktop.opened.size(), c.opened ? 1u : 0u);
    }
    // With the caption left as created, the page opened is the game's own.
    Game t;
    CreateAboutWindow(t.g);
    OpenWebPage(t.g, t.desktop);
    EXPECT_EQ(t.desktop.opened, std::vector<QString>{kGameWebPage});
}

TEST(AboutBox, HelpAndAddedProblemsOpenTheFilesBesideTheGame) {
    Game t;
    OpenAddedProblemsFile(t.g, t.desktop);
    OpenHelpText(t.g, t.desktop);
    EXPECT_EQ(t.desktop.opened, (std::vector<QString>{t.desktop.PathOf(QStringLiteral("追加問題.txt")),
                                                      t.desktop.PathOf(QStringLiteral("作品について.txt"))}));
    EXPECT_TRUE(t.desktop.messages.empty() && t.desktop.errors.empty()) << "a missing file gives no message";
}

TEST(ShippedTextFiles, CodePage932WithWindowsLineEnds) {
    for (const char* name : {"作品について.txt", "追加問題.txt"}) {
        SCOPED_TRACE(name);
        QFile file(QStringLiteral(SOURCE_DIR "/assets/text/") + QString::fromUtf8(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Equal counts mean that no LF stands without its CR, and the next line says the same of
        // CR. "a\r\nb\n" has one pair but two LF and would fail.
        EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
        EXPECT_EQ(bytes.count("\r\n"), bytes.count('\r'));
        // Decoded by another converter than the game's: it stops at any byte that is not code page 932.
        const QString text = FromCp932(bytes);
        EXPECT_FALSE(text.contains(QChar(0xFFFD)));
        // Encoding the text again must give the same bytes, which also shows a text that the
        // decoder ended early.
        EXPECT_EQ(ToCp932(text), bytes);
    }
}

}  // namespace
