/*
 * Checks the GameState that CreateMainWindow leaves behind, before any round is played. A test
 * puts record, settings or font files and perhaps a seed into the FakeDesktop, calls Start, and
 * then looks at scores, switches, board, labels, timers and menus. Files have to be in place
 * before Start, because that is when they are read. The tests also fix the fallbacks for files
 * that are missing, short, too long or unreadable, which differ from one another.
 */
#include <gtest/gtest.h>

#include "FakeDesktop.h"
#include "TestFiles.h"
#include "core/GameState.h"
#include "store/SaveBlockLayout.h"
#include "ui/StartUp.h"

namespace {

// Start is separate from construction so that a test can prepare the desktop first.
struct Started {
    FakeDesktop desktop;
    GameState g;
    void Start() { CreateMainWindow(g, desktop); }
};

// Builds a zeroed record with the score stored lowest byte first, so 1234 (0x04D2) becomes D2 04
// 00 00. The four bytes from offset must lie within size.
QByteArray RecordWithHighScore(int size, int offset, qint32 score) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < 4; ++i) bytes[offset + i] = char(quint32(score) >> (8 * i));
    return bytes;
}

// Every label that takes the player's typeface.
template <typename F>
void ForSlotLabels(const GameState& g, F&& f) {
    // Nine slots with four characters, a meaning and a reading each make 9 × 6 = 54 labels.
    for (int s = 0; s < kSlots; ++s) {
        for (int k = 0; k < kChars; ++k) f(g.BallLabel[s][k]);
        f(g.MeaningLabel[s]);
        f(g.ReadingLabel[s]);
    }
}

TEST(StartUp, FreshStartWithoutAnyFile) {
    Started t;
    t.Start();
    const GameState& g = t.g;
    // Without a record file both levels start at 260, which equals the sum of the three round
    // targets checked below, 60 + 100 + 100.
    EXPECT_EQ(g.HighScore[0], 260);
    EXPECT_EQ(g.HighScore[1], 260);
    EXPECT_TRUE(g.SoundOn);
    EXPECT_TRUE(g.SoundItem.Checked);
    EXPECT_EQ(g.AddedCount, 0);
    // Zero at this offset means that no round is saved.
    EXPECT_EQ(Int32At(g.SaveBlock, 684), 0);
    EXPECT_EQ(g.Level, 0);
    EXPECT_EQ(g.Round, 0);
    EXPECT_FALSE(g.Playing);
    EXPECT_TRUE(g.BeginnerItem.Checked);
    EXPECT_FALSE(g.AdvancedItem.Checked);
    EXPECT_EQ(g.RoundSeconds, (std::array<int, 4>{0, 600, 900, 900}));
    for (int level = 0; level < 2; ++level) EXPECT_EQ(g.RoundTarget[level], (std::array<int, 3>{60, 100, 100}));
    // The folder must end in exactly one slash.
    EXPECT_TRUE(g.BaseDir.endsWith(QLatin1Char('/')));
    EXPECT_FALSE(g.BaseDir.endsWith(QStringLiteral("//")));
    ForSlotLabels(g, [](const LabelView& l) { EXPECT_EQ(l.Font.Name, QStringLiteral("ＭＳ Ｐ明朝")); });
}

TEST(StartUp, PitRowsAndSlotsBeforeTheFirstRound) {
    Started t;
    t.Start();
    const GameState& g = t.g;
    for (int r = 0; r < kPitRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
            // Cells are 50 apart and rows count upwards: row 0 lies at 400, the bottom of the 450
            // high pit, and row 1 at 350. An empty cell has no text and −1 in both last fields.
            EXPECT_EQ(g.Board[r][c], (PitCell{50 * c, 400 - 50 * r, QString(), -1, -1}));
        }
    }
    // The entry row is left at plain zeros, with neither a position nor the −1 of an empty pit
    // cell.
    for (int c = 0; c < kColumns; ++c) EXPECT_EQ(g.Board[kEntryRow][c], (PitCell{0, 0, QString(), 0, 0}));
    for (int s = 0; s < kSlots; ++s) {
        EXPECT_EQ(g.SlotRow[s], 0);
        EXPECT_EQ(g.SlotProblem[s], 0);
        EXPECT_EQ(g.BallColor[s], (std::array<int, 4>{0, 0, 0, 0}));
    }
}

TEST(StartUp, SlotViewsAreCopiesOfTheTemplatesAndHidden) {
    Started t;
    t.Start();
    const GameState& g = t.g;
    for (int s = 0; s < kSlots; ++s) {
        for (int k = 0; k < kChars; ++k) {
            const PictureView& image = g.BallImage[s][k];
            EXPECT_FALSE(image.Visible);
            EXPECT_TRUE(image.AutoSize && image.Transparent);
            EXPECT_EQ(image.Picture.Id, PictureId::None);
            const LabelView& label = g.BallLabel[s][k];
            EXPECT_FALSE(label.Visible);
            EXPECT_TRUE(label.Caption.isEmpty());
            // The whole font is compared with the template, so a new font field is covered only as
            // far as the font's own comparison covers it.
            EXPECT_EQ(label.Font, g.BallLabelTemplate.Font);
            EXPECT_EQ(label.Font.Height, 31);
            EXPECT_EQ(label.Font.Style, FontStyle::Bold);
        }
        const LabelView& meaning = g.MeaningLabel[s];
        // Left and size come from the template, but Top is 0 where the template has 488.
        EXPECT_EQ((std::array{meaning.Left, meaning.Top, meaning.Width, meaning.Height}), (std::array{395, 0, 365, 50}));
        EXPECT_EQ(meaning.Color, Colors::Purple);
        EXPECT_EQ(meaning.Font.Height, 17);
        EXPECT_EQ(meaning.Font.Color, Colors::White);
        EXPECT_TRUE(meaning.WordWrap);
        // One true flag among these is enough to fail.
        EXPECT_FALSE(meaning.Transparent || meaning.Visible || meaning.AutoSize);
        const LabelView& reading = g.ReadingLabel[s];
        // Top is 0 here as well, against 488 in the template.
        EXPECT_EQ((std::array{reading.Left, reading.Top, reading.Width, reading.Height}), (std::array{5, 0, 130, 50}));
        EXPECT_EQ(reading.Color, Colors::Green);
        EXPECT_EQ(reading.Font.Height, 21);
        EXPECT_EQ(reading.Font.Color, Colors::Yellow);
        EXPECT_EQ(reading.Align, Alignment::Right);
        EXPECT_FALSE(reading.Transparent || reading.Visible);
    }
}

TEST(StartUp, LayoutOfTheWindow) {
    Started t;
    t.Start();
    const GameState& g = t.g;
    // Keeps the name beside the numbers so that a failure tells which control is misplaced.
    struct Box {
        const char* name;
        std::array<int, 4> actual;
        std::array<int, 4> expected;  // left, top, width, height
    };
    // The frame reaches 10 beyond the pit at the left, right and bottom, but not at the top: the
    // pit spans 185 to 385 and the frame 175 to 395. The last two rows have zeros on both sides
    // because only the position of those labels is checked.
    const Box boxes[] = {
        {"PitPicture", {g.PitPicture.Left, g.PitPicture.Top, g.PitPicture.Width, g.PitPicture.Height}, {185, 134, 200, 450}},
        {"PitFrame", {g.PitFrame.Left, g.PitFrame.Top, g.PitFrame.Width, g.PitFrame.Height}, {175, 134, 220, 460}},
        {"Background", {g.Background.Left, g.Background.Top, g.Background.Width, g.Background.Height}, {0, 0, 837, 594}},
        {"MeaningTemplate", {g.MeaningTemplate.Left, g.MeaningTemplate.Top, g.MeaningTemplate.Width, g.MeaningTemplate.Height}, {395, 488, 365, 50}},
        {"ReadingTemplate", {g.ReadingTemplate.Left, g.ReadingTemplate.Top, g.ReadingTemplate.Width, g.ReadingTemplate.Height}, {5, 488, 130, 50}},
        {"MessageLabel", {g.MessageLabel.Left, g.MessageLabel.Top, 0, 0}, {335, 429, 0, 0}},
        {"ComboLabel", {g.ComboLabel.Left, g.ComboLabel.Top, 0, 0}, {131, 104, 0, 0}},
    };
    for (const Box& b : boxes) EXPECT_EQ(b.actual, b.expected) << b.name;
    // These two are the origin for board positions: column 2 lies at 185 + 2 × 50 = 285.
    EXPECT_EQ(PitLeft(g), 185);
    EXPECT_EQ(PitTop(g), 134);
    // The entry position: column 2, one row above the pit.
    EXPECT_EQ(PitLeft(g) + g.Board[0][2].X, 285);
    // One cell of 50 above the pit's top edge gives 134 − 50 = 84.
    EXPECT_EQ(PitTop(g) - kCell, 84);
}

TEST(StartUp, OnlyBackgroundFrameAndPitAreVisibleAndNothingRuns) {
    Started t;
    t.Start();
    const GameState& g = t.g;
    for (const PictureView* p : {&g.Background, &g.PitFrame, &g.PitPicture}) EXPECT_TRUE(p->Visible);
    for (const PictureView* p : {&g.ColourBall0, &g.ColourBall1, &g.ColourBall2, &g.ColourBall3, &g.TitleBall1, &g.TitleBall2,
                                 &g.TitleBall3, &g.TitleBall4, &g.Logo})
        EXPECT_FALSE(p->Visible);
    for (const LabelView* l : {&g.BallLabelTemplate, &g.MeaningTemplate, &g.RoundScoreLabel, &g.ComboLabel, &g.ReadingTemplate,
                               &g.ClockLabel, &g.RoundLabel, &g.TotalLabel, &g.BestScoreLabel, &g.MessageLabel,
                               &g.LevelLabel})
        EXPECT_FALSE(l->Visible);
    // The intervals below are set already although no timer is enabled yet.
    for (const TimerState* timer : {&g.FallTimer, &g.AnimationTimer, &g.RoundClock}) EXPECT_FALSE(timer->Enabled);
    EXPECT_EQ(g.FallTimer.Interval, 2000);
    EXPECT_EQ(g.AnimationTimer.Interval, 100);
    EXPECT_EQ(g.RoundClock.Interval, 1000);
    // The three top menus are disabled at this point, while the items checked next are enabled in
    // their own right.
    for (const MenuItemState* top : {&g.GameMenu, &g.SettingsMenu, &g.HelpMenu}) EXPECT_FALSE(top->Enabled);
    EXPECT_TRUE(g.SaveItem.Enabled && g.ReviewItem.Enabled);
}

TEST(StartUp, BestScoresAndSavedGameFromTheRecordFiles) {
    Started t;
    // The beginner score sits at offset 692 of record.dat, the advanced one at offset 4 of
    // record3.dat.
    QByteArray record = RecordWithHighScore(732, 692, 1234);
    record[684] = 2;  // a saved round
    // Names in the data folder match whatever their letter case.
    t.desktop.WriteFile(QStringLiteral("Data\\Record.DAT"), record);
    QByteArray record3 = RecordWithHighScore(12, 4, 777);
    record3[0] = 1;  // saved at the advanced level
    t.desktop.WriteFile(QStringLiteral("Data\\RECORD3.dat"), record3);
    t.Start();
    EXPECT_EQ(t.g.HighScore[0], 1234);
    EXPECT_EQ(t.g.HighScore[1], 777);
    // The saved game is loaded into the blocks but not resumed, which is why the level below stays
    // 0 although the file says advanced.
    EXPECT_EQ(Int32At(t.g.SaveBlock, 684), 2);
    EXPECT_EQ(Int32At(t.g.SaveBlock3, 0), 1);
    // Every run starts at the beginner level.
    EXPECT_EQ(t.g.Level, 0);
    EXPECT_TRUE(t.g.BeginnerItem.Checked);
    EXPECT_FALSE(t.g.AdvancedItem.Checked);
}

TEST(StartUp, ShortAndLongRecordFilesFillTheLeadingBytesOnly) {
    // 696 and 8 are the shortest sizes that still hold the whole score field, 692 + 4 and 4 + 4.
    // An empty file gives a score of 0, unlike a missing one, which gives 260.
    struct Case {
        int recordSize, record3Size;
        int high0, high1;
        int lastByte;  // SaveBlock[731]
    };
    // A best-score field beyond a short file's end stays zero; a longer file's excess is ignored.
    const Case cases[] = {{0, 0, 0, 0, 0}, {100, 3, 0, 0, 0}, {696, 8, 1234, 777, 0}, {1000, 40, 1234, 777, 9}};
    QByteArray record = RecordWithHighScore(1000, 692, 1234);
    // Marks the first byte, the last byte that fits the 732 byte block and the first one beyond
    // it.
    record[0] = 5;
    record[731] = 9;
    record[732] = 9;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.recordSize << " and " << c.record3Size << " bytes");
        Started t;
        // Each case cuts the same long record down, so the bytes that are present stay the same
        // from case to case.
        t.desktop.WriteFile(QStringLiteral("data\\record.dat"), record.left(c.recordSize));
        t.desktop.WriteFile(QStringLiteral("data\\record3.dat"), RecordWithHighScore(40, 4, 777).left(c.record3Size));
        t.Start();
        EXPECT_EQ(t.g.HighScore[0], c.high0);
        EXPECT_EQ(t.g.HighScore[1], c.high1);
        // Even the 100 byte file fills its part of the block; a short file is not thrown away.
        EXPECT_EQ(t.g.SaveBlock[0], c.recordSize > 0 ? 5 : 0);
        EXPECT_EQ(t.g.SaveBlock[731], c.lastByte);
    }
}

TEST(StartUp, AFileThatCannotBeReadCountsAsMissing) {
    Started t;
    // A folder where the record file should be cannot be read as one.
    t.desktop.WriteFile(QStringLiteral("data\\record.dat\\x"), "x");
    // Writing a file below this name turns the name into a folder.
    t.desktop.WriteFile(QStringLiteral("data\\Settei.ini\\x"), "x");
    t.Start();
    // The default 260 shows that an unreadable file is treated as missing and not as an empty one,
    // which would give 0.
    EXPECT_EQ(t.g.HighScore[0], 260);
    EXPECT_TRUE(t.g.SoundOn);
}

struct SettingsCase {
    const char* name;
    QStringList ini;       // lines of data\Settei.ini; empty for no file
    // Null and "" are different cases: no file leaves the designed styles, while an empty file
    // counts as style 0 and takes the bold off the ball labels.
    const char* fontDat;   // bytes of data\Font.dat; null for no file
    // Given separately because a style byte of "\x00" would look like an empty string.
    int fontDatSize;
    QString expectedFont;
    int expectedStyle;  // applied to all 54 labels; −1 when they keep their designed styles
    bool soundOn;
};

TEST(StartUp, StoredSettings) {
    const QString mincho = QStringLiteral("ＭＳ Ｐ明朝");
    const QString gothic = QStringLiteral("IPAPGothic");
    // The stored name must match an installed font exactly, letter case included, and the style
    // byte counts only when the font is applied. Of 0xF1 just the 1 remains. Sound is off for a
    // stored 0 alone; 2, a word or a misplaced key leave it on.
    const SettingsCase cases[] = {
        {"installed font with bold italic", {"[Font]", "Name=IPAPGothic"}, "\x03", 1, gothic, 3, true},
        {"installed font, underline", {"[Font]", "Name=IPAPGothic"}, "\x04", 1, gothic, 4, true},
        {"installed font, no style file", {"[Font]", "Name=IPAPGothic"}, nullptr, 0, gothic, -1, true},
        {"installed font, empty style file", {"[Font]", "Name=IPAPGothic"}, "", 0, gothic, 0, true},
        {"high bits of the style are ignored", {"[Font]", "Name=IPAPGothic"}, "\xF1", 1, gothic, 1, true},
        {"font not installed, bold style file", {"[Font]", "Name=Nonexistent Sans"}, "\x01", 1, mincho, -1, true},
        {"letter case differs from the installed name", {"[Font]", "Name=ipapgothic"}, "\x00", 1, mincho, -1, true},
        {"no Name key but a style file", {"[Font]", "Size=12"}, "\x02", 1, mincho, -1, true},
        {"sound off", {"[Sound]", "Settei=0"}, nullptr, 0, mincho, -1, false},
        {"sound 2 is on", {"[Sound]", "Settei=2"}, nullptr, 0, mincho, -1, true},
        {"sound not a number is on", {"[Sound]", "Settei=off"}, nullptr, 0, mincho, -1, true},
        {"section and key swapped", {"[Settei]", "Sound=0"}, nullptr, 0, mincho, -1, true},
        {"sound off whatever the font", {"[Font]", "Name=Nonexistent", "[Sound]", "Settei=0"}, "\x01", 1, mincho, -1, false},
        {"names in any case, blanks around", {"[ sound ]", "  SETTEI = 0 ", "[FONT]", "name = IPAPGothic"}, "\x02", 1, gothic, 2, false},
        {"no settings file", {}, "\x02", 1, mincho, -1, true},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        Started t;
        if (!c.ini.isEmpty()) t.desktop.WriteFile(QStringLiteral("data\\Settei.ini"), WindowsText(c.ini));
        if (c.fontDat) t.desktop.WriteFile(QStringLiteral("data\\Font.dat"), QByteArray(c.fontDat, c.fontDatSize));
        t.Start();
        ForSlotLabels(t.g, [&](const LabelView& l) { EXPECT_EQ(l.Font.Name, c.expectedFont); });
        // With −1 the designed styles remain, bold on the ball labels and plain on meanings and
        // readings. Otherwise all three kinds get the same style.
        EXPECT_EQ(t.g.BallLabel[4][2].Font.Style, c.expectedStyle < 0 ? FontStyle::Bold : c.expectedStyle);
        EXPECT_EQ(t.g.MeaningLabel[8].Font.Style, c.expectedStyle < 0 ? 0 : c.expectedStyle);
        EXPECT_EQ(t.g.ReadingLabel[0].Font.Style, c.expectedStyle < 0 ? 0 : c.expectedStyle);
        EXPECT_EQ(t.g.SoundOn, c.soundOn);
        EXPECT_EQ(t.g.SoundItem.Checked, c.soundOn);
        // The templates and the other labels keep their designed fonts.
        EXPECT_EQ(t.g.BallLabelTemplate.Font.Name, mincho);
        EXPECT_EQ(t.g.MeaningTemplate.Font.Name, mincho);
        EXPECT_EQ(t.g.RoundScoreLabel.Font.Name, QStringLiteral("ＭＳ Ｐゴシック"));
    }
}

TEST(StartUp, SeedsTheRandomSourceFromTheClock) {
    // Each call starts a fresh game, so the draws depend on the seed and on whatever start-up
    // itself takes from the source.
    auto firstDraws = [](quint64 seed) {
        Started t;
        t.desktop.seed = seed;
        t.Start();
        std::vector<int> draws;
        for (int i = 0; i < 8; ++i) draws.push_back(t.g.Random.Uniform(1000));
        return draws;
    };
    EXPECT_EQ(firstDraws(42), firstDraws(42));
    // Eight draws are compared because a single one could agree by chance for two seeds.
    EXPECT_NE(firstDraws(42), firstDraws(43));
}

}  // namespace
