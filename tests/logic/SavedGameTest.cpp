/*
 * Checks a saved game from both sides: the exact bytes a save writes to the data folder, and the
 * state and screen a resume builds from them. A test sets up a Game on a fake desktop, saves it
 * with SaveGame, then compares the files or starts a second Game whose callback lays files down
 * before start-up reads them, and calls ResumeGame. Other tests skip the first save and build the
 * records by hand, with each int32 put at its offset. Distinctive and ExpectFixtureFields hold the
 * values that writer and reader must agree on. A save needs the data folder to exist, so tests
 * either create it or write a file into it first.
 */
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "TestFiles.h"
#include "fixtures/SavedGameFiles.h"
#include "play/RoundClock.h"
#include "play/RoundSetUp.h"
#include "store/IniFile.h"
#include "store/SaveBlockLayout.h"
#include "ui/SaveCommands.h"
#include "store/SavedGame.h"
#include "ui/RoundClockTick.h"
#include "ui/TitleScreen.h"
#include "ui/SaveCommands.h"

namespace {

// A game in mid-round with every saved field at a distinct value.
void Distinctive(Game& t) {
    GameState& g = t.g;
    // Round 2 at level 1, expected back at offset 684 of record.dat and offset 0 of record3.dat.
    t.Playing(2, 1);
    // These four lie on the edges of the split between files: problems 0 to 149 have their flags
    // in record.dat, 150 to 169 in record2.dat, where 150 is byte 0 and 169 is byte 19.
    g.BuiltinUsed[3] = g.BuiltinUsed[149] = g.BuiltinUsed[150] = g.BuiltinUsed[169] = true;
    // The count is a saved field of its own, at offset 152, so it has to be kept in step with the
    // flags set above.
    g.BuiltinUsedCount = 4;
    // The last argument gives the colours of the four balls, which are expected from offset 540
    // on, 16 bytes a slot.
    t.PutProblem(0, QStringLiteral("千紫万紅"), 0, {0, 1, 2, 3});  // problem 3
    t.PutProblem(2, QStringLiteral("千差万別"), 1, {3, 3, 2, 1});  // problem 150
    g.SlotProblem[0] = 3;
    g.SlotProblem[2] = 150;
    // The arguments are slot, ball, row and column. Row 0 therefore reads 紫千: ball 1 of slot 0 in
    // column 0 and ball 0 beside it, an order that keeps ball index and column apart in the saved
    // bytes.
    t.LayBall(0, 1, 0, 0);
    t.LayBall(0, 0, 0, 1);
    t.LayBall(2, 2, 1, 0);
    // Ball 3 of slot 2 is in the air at row 6, column 3. Two idioms make eight balls; three laid
    // and one flying leave the 4 expected as balls left at offset 512.
    t.Fly(2, 3, 6, 3);
    g.AutoDrop = true;
    g.DealtSlot = 2;
    g.NextDealRow = 1;
    g.OlderBallsLeft = 2;
    g.RoundScore = 44;
    g.TotalScore = 104;
    // The totals agree with each other: 60 at the start of the round and 44 scored in it make 104.
    g.TotalAtRoundStart = 60;
    g.Combo = 1;
    g.ComboRow = 1;
    g.ElapsedSeconds = 75;
    // The two best scores are saved apart: the beginner's 300 in record.dat at offset 692, the
    // advanced 410 in record3.dat at offset 4.
    g.HighScore = {300, 410};
}

// Every offset here is part of the format shared with other copies of the game, so a failure means
// the layout has moved, not that the numbers below need updating.
TEST(SavedGame, RecordFilesAreByteExactToTheirLayouts) {
    Game t;
    Distinctive(t);
    t.g.SaveBlock[150] = 0xAB;  // padding read from an earlier file stays as it was
    // The marked bytes fall in gaps before an aligned int32: the flags end at 149 and the next
    // field starts at 152, the flag at 460 is followed by 464, and the one at 689 by 692.
    t.g.SaveBlock[463] = 0xCD;
    t.g.SaveBlock[691] = 0xEF;
    t.g.SaveBlock3[11] = 0x77;
    // GameOverShown stays false, so the neighbouring bytes 688 and 689 must come out different and
    // a swap of the two would show.
    t.g.RoundCleared = true;
    t.desktop.MakeDataFolder();
    ASSERT_TRUE(SaveGame(t.g, t.desktop));
    EXPECT_EQ(t.desktop.messages, std::vector<QString>{QStringLiteral("保存しました。")});

    const QByteArray r = t.desktop.ReadFile(QStringLiteral("data\\record.dat"));
    const QByteArray r2 = t.desktop.ReadFile(QStringLiteral("data\\record2.dat"));
    const QByteArray r3 = t.desktop.ReadFile(QStringLiteral("data\\record3.dat"));
    // The sizes follow from the layouts: record.dat ends with nine int32 problem numbers from
    // offset 696, which makes 696 + 36 = 732, and record2.dat has one byte for each of the
    // problems 150 to 169.
    ASSERT_EQ(r.size(), 732);
    ASSERT_EQ(r2.size(), 20);
    ASSERT_EQ(r3.size(), 12);
    EXPECT_EQ(r[3], 1);
    EXPECT_EQ(r[149], 1);
    EXPECT_EQ(r[4], 0);
    EXPECT_EQ(quint8(r[150]), 0xAB);
    EXPECT_EQ(quint8(r[463]), 0xCD);
    EXPECT_EQ(quint8(r[691]), 0xEF);
    EXPECT_EQ(quint8(r3[11]), 0x77);
    struct Field {
        int offset;
        qint32 value;
    };
    // Array elements are found by row or slot first: Board slots at 172 + 16 * row + 4 * column,
    // so 188 is row 1, column 0; ball colours at 540 + 16 * slot + 4 * ball, so 572 is ball 0 of
    // slot 2. Empty entries hold -1.
    const Field fields[] = {
        {152, 4},   {156, 2},   {160, 3},   {164, 3},  {168, 6},          // dealt count, falling ball
        {172, 0},   {176, 0},   {180, -1},  {188, 2},  {172 + 16 * 8, -1},  // Board slots, rows 0..8
        {316, 1},   {320, 0},   {332, 2},   {316 + 16 * 8 + 12, -1},       // character indices
        {464, 2},   {468, 0},   {472, -1},  {476, 1},  {500, -1},         // DealtSlot, SlotRow
        {504, 1},   {508, 2},   {512, 4},   {516, 44}, {520, 104}, {524, 60}, {528, 1}, {532, 1}, {536, 75},
        {540, 0},   {552, 3},   {540 + 32, 3}, {540 + 32 + 12, 1}, {540 + 16, -1},  // BallColor
        {684, 2},   {692, 300}, {696, 3},   {700, -1}, {704, 150}, {728, -1},
    };
    for (const Field& f : fields) EXPECT_EQ(Int32At(r, f.offset), f.value) << "offset " << f.offset;
    EXPECT_EQ(r[460], 1);  // BallInFlight
    EXPECT_EQ(r[688], 0);  // GameOverShown
    EXPECT_EQ(r[689], 1);  // RoundCleared
    EXPECT_EQ(r2[0], 1);
    EXPECT_EQ(r2[19], 1);
    EXPECT_EQ(r2[1], 0);
    // record3.dat holds the level at 0, the advanced best score at 4 and the AutoDrop flag in byte
    // 8.
    EXPECT_EQ(Int32At(r3, 0), 1);
    EXPECT_EQ(Int32At(r3, 4), 410);
    EXPECT_EQ(r3[8], 1);
}

// The fields the files of fixtures/SavedGameFiles.h hold, as numbers.
const std::array<int, 9> kFixtureSlotRow{3, 8, 1, -1, 2, 5, 4, 7, 6};
// Numbers below 170 are built-in problems; 171 in slot 1 is 170 + 1, the second added problem, and
// so the one slot whose texts need TuikaMondai.ini.
const std::array<int, 9> kFixtureSlotProblem{3, 171, 77, 149, 109, 5, 150, 161, 169};
// Problems 109 and 5 stand in slots 4 and 5 but are missing here. A resume has to take the flags
// of built-in problems as the files give them, not work them out from the slots.
constexpr int kFixtureDealt[] = {3, 77, 149, 150, 161, 169};

// Compares the state with the fixture files field by field. The two result flags are left to the
// caller, which varies them.
void ExpectFixtureFields(const GameState& g) {
    for (int n = 0; n < 170; ++n)
        EXPECT_EQ(g.BuiltinUsed[n], std::count(std::begin(kFixtureDealt), std::end(kFixtureDealt), n) == 1) << "problem " << n;
    EXPECT_EQ(g.BuiltinUsedCount, 6);
    EXPECT_EQ((std::array{g.FallingSlot, g.FallingChar, g.FallingCol, g.FallingRow}), (std::array{2, 3, 1, 7}));
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 4; ++c) {
            // Each cell has a number of its own, such as 1083 for row 8, column 3, so exchanged
            // rows and columns or a shifted offset show up. The values name no real slot or ball
            // and must still come back unchanged.
            EXPECT_EQ(g.Board[r][c].Slot, 1000 + 10 * r + c) << r << "," << c;
            EXPECT_EQ(g.Board[r][c].CharIndex, 2000 + 10 * r + c) << r << "," << c;
        }
    EXPECT_TRUE(g.BallInFlight);
    EXPECT_EQ(g.DealtSlot, 1);
    EXPECT_EQ(g.SlotRow, kFixtureSlotRow);
    EXPECT_EQ((std::array{g.NextDealRow, g.OlderBallsLeft, g.BallsLeft, g.RoundScore, g.TotalScore, g.TotalAtRoundStart,
                          g.Combo, g.ComboRow, g.ElapsedSeconds, g.Round}),
              (std::array{8, 5, 11, 48, 212, 164, 2, 6, 317, 3}));
    for (int s = 0; s < 9; ++s)
        for (int k = 0; k < 4; ++k) EXPECT_EQ(g.BallColor[s][k], 3000 + 10 * s + k) << s << "," << k;
    EXPECT_EQ(g.SlotProblem, kFixtureSlotProblem);
    EXPECT_EQ(g.Level, 1);
    EXPECT_TRUE(g.AutoDrop);
    EXPECT_EQ(g.HighScore, (std::array<int, 2>{3410, 4321}));
}

// Runs the round trip from the files: start-up, resume, then a save that must give back every
// byte, padding included.
TEST(SavedGame, AGameSavedOnWindowsResumesFieldByField) {
    struct Case {
        const char* name;
        char gameOverShown, roundCleared;
    };
    // The two flags differ, so reading one from the other's byte shows.
    for (const Case& c : {Case{"game over", 1, 0}, Case{"round cleared", 0, 1}}) {
        SCOPED_TRACE(c.name);
        // Fresh copies for each case, since the flags and the padding are patched into them below.
        QByteArray record = WindowsRecordDat(), record3 = WindowsRecord3Dat();
        record[688] = c.gameOverShown;
        record[689] = c.roundCleared;
        // Padding that a reader ignores and a writer keeps.
        for (int at : {150, 151, 461, 462, 463, 690, 691}) record[at] = char(0xA5);
        for (int at : {9, 10, 11}) record3[at] = char(0x5A);
        // The files must be in place before the game starts, because the best scores are read at
        // start-up, ahead of any resume.
        Game t([&](FakeDesktop& d) {
            d.WriteFile(QStringLiteral("data\\record.dat"), record);
            d.WriteFile(QStringLiteral("data\\record2.dat"), WindowsRecord2Dat());
            d.WriteFile(QStringLiteral("data\\record3.dat"), record3);
            d.WriteFile(QStringLiteral("data\\TuikaMondai.ini"), WindowsAddedInPlayIni());
        });
        EXPECT_EQ(t.g.HighScore, (std::array<int, 2>{3410, 4321})) << "read at start-up";
        ResumeGame(t.g, t.desktop);
        ExpectFixtureFields(t.g);
        EXPECT_EQ(t.g.GameOverShown, c.gameOverShown == 1);
        EXPECT_EQ(t.g.RoundCleared, c.roundCleared == 1);
        // Slot 1 holds added problem 171 and this desktop has no list of added problems, so its
        // idiom, meaning and reading can only come from TuikaMondai.ini. The captions end in a
        // blank that the file does not have.
        EXPECT_EQ(t.g.SlotIdiom[1], QStringLiteral("表能予ソ"));
        EXPECT_EQ(t.g.MeaningLabel[1].Caption, QStringLiteral("ゼゾ[閏]云 "));
        EXPECT_EQ(t.g.ReadingLabel[1].Caption, QString::fromUtf16(u"\uFF76\uFF80\uFF76\uFF85\uFF5E "));
        // Slot 5 holds built-in problem 5, so its idiom comes from the game's own table by number.
        EXPECT_EQ(t.g.SlotIdiom[5], QStringLiteral("一心不乱"));
        // Saved again here, the files are the same bytes.
        ASSERT_TRUE(SaveGame(t.g, t.desktop));
        // Both sides are turned to hex so that a failure prints the bytes that differ.
        EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\record.dat")).toHex(' '), record.toHex(' '));
        EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\record2.dat")).toHex(' '), WindowsRecord2Dat().toHex(' '));
        EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\record3.dat")).toHex(' '), record3.toHex(' '));
        EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\TuikaMondai.ini")).toHex(' '), WindowsAddedInPlayIni().toHex(' '));
    }
}

// The counterpart of the test above: the state is filled in by hand, not read, so an error made
// alike in reading and writing cannot cancel itself out.
TEST(SavedGame, ASaveWritesTheBytesTheWindowsGameWould) {
    Game t([](FakeDesktop& d) {
        // Added problem 1 is the one in slot 1.
        d.WriteFile(QStringLiteral("追加問題.txt"),
                    WindowsText(QStringList(15, QStringLiteral("h")) +
                                QStringList{"四面楚歌", "周りが敵ばかり", "しめんそか", "表能予ソ", "ゼゾ[閏]云",
                                            QString::fromUtf16(u"\uFF76\uFF80\uFF76\uFF85\uFF5E")}));
        d.MakeDataFolder();
    });
    GameState& g = t.g;
    // With two problems added, numbers 170 and 171 exist. The second is 表能予ソ, as
    // kFixtureSlotProblem wants it in slot 1.
    ASSERT_EQ(g.AddedCount, 2);
    for (int n : kFixtureDealt) g.BuiltinUsed[n] = true;
    g.BuiltinUsedCount = 6;
    g.FallingSlot = 2;
    g.FallingChar = 3;
    g.FallingCol = 1;
    g.FallingRow = 7;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 4; ++c) {
            g.Board[r][c].Slot = 1000 + 10 * r + c;
            g.Board[r][c].CharIndex = 2000 + 10 * r + c;
        }
    g.BallInFlight = true;
    g.DealtSlot = 1;
    g.SlotRow = kFixtureSlotRow;
    g.NextDealRow = 8;
    g.OlderBallsLeft = 5;
    g.BallsLeft = 11;
    g.RoundScore = 48;
    g.TotalScore = 212;
    g.TotalAtRoundStart = 164;
    g.Combo = 2;
    g.ComboRow = 6;
    g.ElapsedSeconds = 317;
    for (int s = 0; s < 9; ++s)
        for (int k = 0; k < 4; ++k) g.BallColor[s][k] = 3000 + 10 * s + k;
    g.Round = 3;
    // The flags have to match the fixture as it stands, since WindowsRecordDat is compared here
    // without patching.
    g.GameOverShown = true;
    g.RoundCleared = false;
    g.HighScore = {3410, 4321};
    g.SlotProblem = kFixtureSlotProblem;
    // Only the idiom is set, none of the labels, so the meaning and reading expected in
    // TuikaMondai.ini have to be found through the added problem.
    g.SlotIdiom[1] = QStringLiteral("表能予ソ");
    g.Level = 1;
    g.AutoDrop = true;
    ASSERT_TRUE(SaveGame(g, t.desktop));
    EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\record.dat")).toHex(' '), WindowsRecordDat().toHex(' '));
    EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\record2.dat")).toHex(' '), WindowsRecord2Dat().toHex(' '));
    EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\record3.dat")).toHex(' '), WindowsRecord3Dat().toHex(' '));
    EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\TuikaMondai.ini")).toHex(' '), WindowsAddedInPlayIni().toHex(' '));
}

// A save with no round begun still carries the best scores, while its round number of 0 marks that
// there is nothing to go on with.
TEST(SavedGame, ASaveBeforeTheFirstRoundOffersNoResumeAndKeepsTheBestScores) {
    Game t;
    // A leftover from an earlier game, which the save has to delete, as it would otherwise
    // describe problems no longer in play. Writing it also creates the data folder that the save
    // needs.
    t.desktop.WriteFile(QStringLiteral("data\\TuikaMondai.ini"), WindowsText({"[TuikaMondai0]", "Jukugo=古い問題"}));
    t.g.HighScore = {512, 256};
    ASSERT_TRUE(SaveGame(t.g, t.desktop));
    Game next([&](FakeDesktop& d) {
        // One file for each best score: record.dat has the beginner's, record3.dat the advanced
        // one.
        for (const char* name : {"data\\record.dat", "data\\record3.dat"})
            d.WriteFile(QString::fromLatin1(name), t.desktop.ReadFile(QString::fromLatin1(name)));
    });
    // Offset 684 is the round.
    EXPECT_EQ(Int32At(next.g.SaveBlock, 684), 0);
    EXPECT_EQ(next.g.HighScore, (std::array<int, 2>{512, 256}));
    EXPECT_FALSE(t.desktop.Exists(QStringLiteral("data\\TuikaMondai.ini"))) << "no added problem in play";
}

// Section numbers are slots, not problem numbers: added problem 171 in slot 3 is written as
// [TuikaMondai3].
TEST(SavedGame, AddedProblemsInPlayGoToTheirSlotsSections) {
    Game t([](FakeDesktop& d) {
        QStringList lines;
        // The list of added problems starts with fifteen lines that are not problems; after them
        // each problem takes three lines: idiom, meaning and reading.
        for (int i = 0; i < 15; ++i) lines << QStringLiteral("h");
        lines << "四面楚歌" << "周りが敵ばかり" << "しめんそか" << "花鳥風月" << "自然の美しい風景" << "かちょうふうげつ";
        d.WriteFile(QStringLiteral("追加問題.txt"), WindowsText(lines));
        d.MakeDataFolder();
    });
    t.Playing();
    t.PutProblem(3, QStringLiteral("花鳥風月"), 0);
    t.g.SlotProblem[3] = 171;
    t.PutProblem(5, QStringLiteral("一期一会"), 1);
    // A built-in problem in play beside the added one. It must not get a section, which the
    // comparison of the whole file below would show.
    t.g.SlotProblem[5] = 109;
    ASSERT_TRUE(SaveGame(t.g, t.desktop));
    EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\TuikaMondai.ini")),
              WindowsText({"[TuikaMondai3]", "Jukugo=花鳥風月", "Imi=自然の美しい風景", "Yomi=かちょうふうげつ"}));
}

TEST(SavedGame, AnAddedProblemNoLongerInTheFileIsSavedWithTheTextsItShows) {
    Game t;  // no added problems at all now
    t.desktop.MakeDataFolder();
    t.Playing();
    t.PutProblem(0, QStringLiteral("四面楚歌"), 0);
    // With no added problems loaded, 175 would be entry 5 of an empty list. The save must not
    // index the list with it and has to fall back on the labels.
    t.g.SlotProblem[0] = 175;
    t.g.MeaningLabel[0].Caption = QStringLiteral("周りが敵ばかり ");
    // A wrong row's correction shows the idiom with the reading in brackets, in red. The save has
    // to take しめんそか out of it and drop the closing blank; written whole, the caption would come
    // back as the reading.
    t.g.ReadingLabel[0].Caption = QStringLiteral("四面楚歌(しめんそか) ");
    t.g.ReadingLabel[0].Color = Colors::Red;
    ASSERT_TRUE(SaveGame(t.g, t.desktop));
    EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\TuikaMondai.ini")),
              WindowsText({"[TuikaMondai0]", "Jukugo=四面楚歌", "Imi=周りが敵ばかり", "Yomi=しめんそか"}));
}

// The files of a save belong together, so a failure at one of them has to leave the others as they
// were. Both ways to save are tried, closing the window and the menu.
TEST(SavedGame, AFailedWriteChangesNoFileOfTheSetAndSaysNothingWasSaved) {
    Game t;
    // Recognisable contents in an existing file of the set show whether the failed save touched
    // it. The write also creates the data folder, so a missing folder is not what makes the save
    // fail.
    t.desktop.WriteFile(QStringLiteral("data\\record3.dat"), QByteArray(12, '\x05'));
    // Something that is no file stands where record2.dat must go.
    ASSERT_TRUE(QDir().mkpath(t.desktop.PathOf(QStringLiteral("data/record2.dat/x"))));
    t.Press(Key::Enter);
    OnTopMenuOpened(t.g);
    t.desktop.answers = {Desktop::Answer::Yes};
    // The player said yes to saving, so closing after the failure would lose the game.
    EXPECT_FALSE(AnswerCloseRequest(t.g, t.desktop)) << "the window stays open";
    ASSERT_EQ(t.desktop.errors.size(), 1u);
    EXPECT_TRUE(t.desktop.errors[0].contains(QStringLiteral("record2.dat")));
    EXPECT_EQ(std::count(t.desktop.messages.begin(), t.desktop.messages.end(), QStringLiteral("保存しました。")), 0);
    EXPECT_FALSE(t.desktop.Exists(QStringLiteral("data\\record.dat"))) << "the set is written whole or not at all";
    EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\record3.dat")), QByteArray(12, '\x05')) << "untouched";
    // No temporary files are left behind.
    EXPECT_EQ(QDir(t.desktop.PathOf(QStringLiteral("data"))).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"record3.dat"}));

    t.desktop.answers = {Desktop::Answer::Yes};
    SaveFromMenu(t.g, t.desktop);
    // JustSaved must not be set by a failed save.
    EXPECT_FALSE(t.g.JustSaved);
}

// Saving does not create a missing data folder: it reports one error, shows no message of success
// and leaves the disk as it was.
TEST(SavedGame, WithoutADataFolderSavingFailsAndSaysSo) {
    Game t;
    t.desktop.answers = {Desktop::Answer::Yes};
    SaveFromMenu(t.g, t.desktop);
    EXPECT_EQ(t.desktop.errors.size(), 1u);
    EXPECT_TRUE(t.desktop.messages.empty());
    EXPECT_FALSE(t.desktop.Exists(QStringLiteral("data")));
}

// Starts a fresh game from the files another one saved, and resumes it as the title would.
std::unique_ptr<Game> ResumedFrom(const Game& saved) {
    // The files are copied to a new folder, not shared, so the saved game can go on being played
    // beside the resumed one.
    auto resumed = std::make_unique<Game>([&](FakeDesktop& d) {
        const QDir data(saved.desktop.PathOf(QStringLiteral("data")));
        for (const QString& name : data.entryList(QDir::Files))
            d.WriteFile(QStringLiteral("data\\") + name, saved.desktop.ReadFile(QStringLiteral("data\\") + name));
        // The list of added problems lies outside the data folder and has to be copied separately.
        d.WriteFile(QStringLiteral("追加問題.txt"), saved.desktop.ReadFile(QStringLiteral("追加問題.txt")));
    });
    ResumeGame(resumed->g, resumed->desktop);
    return resumed;
}

TEST(SavedGame, ResumingShowsThePitTheLabelsAndTheClock) {
    Game t;
    Distinctive(t);
    t.desktop.MakeDataFolder();
    ASSERT_TRUE(SaveGame(t.g, t.desktop));
    auto r = ResumedFrom(t);
    const GameState& g = r->g;
    EXPECT_EQ(g.Level, 1);
    EXPECT_TRUE(g.AdvancedItem.Checked);
    EXPECT_FALSE(g.BeginnerItem.Checked);
    // Pit lists the nine rows from the top, so the last two entries are rows 1 and 0. The flying
    // ball is not part of it.
    EXPECT_EQ(r->Pit().mid(7), (QStringList{"万...", "紫千.."}));
    EXPECT_TRUE(g.BallImage[0][1].Visible && g.BallLabel[0][1].Visible);
    // Cells are 50 pixels apart, with row 0, column 0 at 185, 534. Row 6, column 3 is therefore at
    // 185 + 150 = 335 and 534 - 300 = 234, as checked for the ball in the air.
    EXPECT_EQ(g.BallImage[0][1].Left, 185);
    EXPECT_EQ(g.BallImage[0][1].Top, 534);
    // The ball in the air at row 6, column 3.
    EXPECT_EQ((std::array{g.BallImage[2][3].Left, g.BallImage[2][3].Top}), (std::array{335, 234}));
    EXPECT_TRUE(g.BallLabel[2][3].Visible);
    // 上級: no meaning shows beside a row that is not full.
    EXPECT_FALSE(g.MeaningLabel[0].Visible || g.MeaningLabel[2].Visible);
    // Row 1 is at 134 + 350 = 484. The label is placed although hidden, so it only has to be made
    // visible later.
    EXPECT_EQ(g.MeaningLabel[2].Top, 134 + 50 * 7);
    // 13 minutes 45 are 825 seconds, which with the 75 elapsed make 900 for this round.
    EXPECT_EQ(g.ClockLabel.Caption, QStringLiteral("13\"45 "));
    EXPECT_EQ(g.ComboLabel.Caption, QStringLiteral("3 "));
    EXPECT_EQ(g.ComboLabel.Top, 134 + 50 * 7);
    EXPECT_EQ(g.RoundLabel.Caption, QStringLiteral("Round2 "));
    EXPECT_EQ(g.LevelLabel.Caption, QStringLiteral("上級"));
    // The best score shown is the one for the level resumed, 410 for level 1, not the beginner's
    // 300.
    EXPECT_EQ(g.BestScoreLabel.Caption, QStringLiteral("最高記録:410 "));
    EXPECT_EQ(g.TotalLabel.Caption, QStringLiteral("104 "));
    EXPECT_TRUE(g.TotalLabel.Visible);
    EXPECT_EQ(g.RoundScoreLabel.Caption, QStringLiteral("44/100 "));
    // With neither result flag saved, the game runs on at once, with both timers started.
    EXPECT_TRUE(g.Playing && g.FallTimer.Enabled && g.RoundClock.Enabled);
    EXPECT_FALSE(g.Paused);
}

// The pit full to row 7, the last problem dealt into row 8 and its last ball on its way: landing,
// it ends the round as a full pit does, resumed from a save as in the game that was saved.
TEST(SavedGame, AResumedLastProblemInRowEightWithNoBallLeftEndsTheGameAsAFullPit) {
    Game t;
    t.desktop.MakeDataFolder();
    t.Playing(1, 0);
    for (int s = 0; s < 9; ++s) {
        // Steps of seven give nine different built-in idioms, one for each row.
        t.PutProblem(s, t.g.BuiltinIdiom[size_t(7 * s)], s);
        // Each row wrong: the balls one column round.
        for (int k = 0; k < 4; ++k)
            if (s < 8 || k != 2) t.LayBall(s, k, s, (k + 1) % 4);
    }
    t.Fly(8, 2, 9, 3);  // the last ball, into the one free cell: row 8, column 3
    t.g.NextDealRow = 8;
    t.g.DealtSlot = 8;
    // 35 balls are laid and the last one is flying, so none of the 36 is left to send after it.
    ASSERT_EQ(t.g.BallsLeft, 0);
    ASSERT_TRUE(SaveGame(t.g, t.desktop));
    auto r = ResumedFrom(t);
    // The same checks run on both games, so a difference between playing on and resuming shows as
    // a failure of one of them.
    for (Game* game : {&t, r.get()}) {
        SCOPED_TRACE(game == &t ? "as saved" : "resumed");
        ASSERT_TRUE(game->g.Playing);
        // The ball has one row to fall from row 9; four ticks leave room for the landing, and the
        // loop stops as soon as the round ends.
        for (int i = 0; i < 4 && game->g.Playing; ++i) game->Tick();
        // Shifted one column round, the top row holds ball 3 first and then balls 0, 1 and 2.
        EXPECT_EQ(game->Pit()[0], game->g.SlotIdiom[8].mid(3, 1) + game->g.SlotIdiom[8].left(3)) << "landed";
        EXPECT_TRUE(game->g.GameOverShown);
        EXPECT_FALSE(game->g.Playing);
        EXPECT_FALSE(game->g.FallTimer.Enabled || game->g.RoundClock.Enabled);
        EXPECT_TRUE(game->g.GameOverImage.has_value());
        ASSERT_FALSE(game->Sounds().isEmpty());
        EXPECT_EQ(game->Sounds().back(), QStringLiteral("Ending.wav"));
        EXPECT_FALSE(game->g.BallInFlight) << "no ball comes";
    }
}

TEST(SavedGame, ClockCaptionsOnResume) {
    struct Case {
        int elapsed;
        QString caption;
    };
    // Round 1 here lasts 600 seconds: 75 gone leave 525, shown as 8"45, and 591 leave nine, shown
    // with a leading zero. At 600 the clock stands at zero and does not go below it.
    for (const Case& c : {Case{75, "8\"45 "}, Case{591, "0\"09 "}, Case{600, "0\"00 "}}) {
        Game t;
        t.desktop.MakeDataFolder();
        t.Playing(1);
        t.g.ElapsedSeconds = c.elapsed;
        // This caption differs from what the first two cases expect, so the resumed one has to be
        // worked out from ElapsedSeconds.
        t.g.ClockLabel.Caption = QStringLiteral("0\"00 ");
        ASSERT_TRUE(SaveGame(t.g, t.desktop));
        EXPECT_EQ(ResumedFrom(t)->g.ClockLabel.Caption, c.caption) << c.elapsed;
    }
}

// A round that was already over must not start running on resume. The saved flags tell which way
// Enter goes on: from round 2, a game over leads to round 2 again and a cleared round to round 3.
TEST(SavedGame, ResumingAFinishedRoundWaitsForEnter) {
    struct Case {
        const char* name;
        bool gameOver;
        int roundAfterEnter;
    };
    for (const Case& c : {Case{"saved after a game over", true, 2}, Case{"saved after the round was cleared", false, 3}}) {
        SCOPED_TRACE(c.name);
        Game t;
        t.desktop.MakeDataFolder();
        t.Playing(2);
        t.PutProblem(0, QStringLiteral("以心伝心"), 0);
        for (int k = 0; k < 4; ++k) t.LayBall(0, k, 0, (k + 1) % 4);  // a wrong row
        t.g.Playing = false;
        // The end of a round is made by hand here: play and both timers stopped, then exactly one
        // of the two flags set.
        t.g.FallTimer.Enabled = t.g.RoundClock.Enabled = false;
        t.g.GameOverShown = c.gameOver;
        t.g.RoundCleared = !c.gameOver;
        ASSERT_TRUE(SaveGame(t.g, t.desktop));
        auto r = ResumedFrom(t);
        EXPECT_EQ(r->desktop.messages, std::vector<QString>{QStringLiteral("Enterキーを押してください。")});
        EXPECT_FALSE(r->g.Playing);
        EXPECT_FALSE(r->g.FallTimer.Enabled || r->g.RoundClock.Enabled || r->g.AnimationTimer.Enabled);
        EXPECT_FALSE(r->g.GameOverImage.has_value() || r->g.StageClearImage.has_value()) << "no result picture again";
        // The wrong row's correction shows, at either level.
        EXPECT_TRUE(r->g.MeaningLabel[0].Visible);
        // The resumed game has to find out by itself that the full row is wrong and build the
        // correction anew, with the idiom before its reading and in red.
        EXPECT_EQ(r->g.ReadingLabel[0].Caption, QStringLiteral("以心伝心(いしんでんしん) "));
        EXPECT_EQ(r->g.ReadingLabel[0].Color, Colors::Red);
        EXPECT_TRUE(r->g.ReadingLabel[0].Visible);
        r->Press(Key::Enter);
        EXPECT_EQ(r->g.Round, c.roundAfterEnter) << "a lost round is replayed, a cleared one followed by the next";
    }
}

TEST(SavedGame, ASlotWhoseRowWasSweptComesBackWithoutLabels) {
    Game t;
    t.desktop.MakeDataFolder();
    t.Playing(1, 0);
    t.PutProblem(0, QStringLiteral("以心伝心"), 0);
    t.LayBall(0, 0, 0, 0);
    // Swept away below a chain: no row and no labels, one ball still to drop.
    t.g.SlotRow[0] = -1;
    t.g.MeaningLabel[0].Caption.clear();
    t.g.ReadingLabel[0].Caption.clear();
    ASSERT_TRUE(SaveGame(t.g, t.desktop));
    auto r = ResumedFrom(t);
    // The idiom must outlast its row, because the balls still to come take their letters from it.
    EXPECT_EQ(r->g.SlotIdiom[0], QStringLiteral("以心伝心"));
    EXPECT_FALSE(r->g.MeaningLabel[0].Visible);
    EXPECT_TRUE(r->g.MeaningLabel[0].Caption.isEmpty());
    // Ball 3 was never laid, so it still counts as one to be dropped.
    EXPECT_TRUE(IsWaiting(r->g, 0, 3));
}

// The files are found and read whatever the case of their names, sections and keys, and the ini
// file may hold remarks, other sections and blanks around the equals sign.
TEST(SavedGame, FilesAsAWindowsProgramWroteThem) {
    Game t([](FakeDesktop& d) {
        QByteArray record(732, '\0');
        PutInt32(record, 684, 1);  // Round
        PutInt32(record, 692, 900);  // HighScoreBeginner
        // Slot 4 gets 170, the first added problem, and the other slots -1 for empty. Left at zero
        // they would all hold built-in problem 0.
        for (int s = 0; s < 9; ++s) PutInt32(record, 696 + 4 * s, s == 4 ? 170 : -1);  // SlotProblem
        for (int s = 0; s < 9; ++s) PutInt32(record, 468 + 4 * s, s == 4 ? 0 : -1);  // SlotRow
        for (int i = 0; i < 36; ++i) {
            // An empty cell is -1. The zeros the record starts with would mean ball 0 of slot 0 in
            // all 36 cells.
            PutInt32(record, 172 + 4 * i, -1);  // BoardSlot
            PutInt32(record, 316 + 4 * i, -1);  // BoardCharIndex
        }
        PutInt32(record, 172, 4);  // row 0, column 0: ball 2 of slot 4
        PutInt32(record, 316, 2);  // BoardCharIndex
        PutInt32(record, 168, -1);  // FallingRow
        PutInt32(record, 156, -1);  // FallingSlot
        PutInt32(record, 160, -1);  // FallingChar
        d.WriteFile(QStringLiteral("DATA\\Record.Dat"), record);
        // Twenty bytes of 1 mark problems 150 to 169 as dealt; the first and last are checked
        // below.
        d.WriteFile(QStringLiteral("DATA\\RECORD2.DAT"), QByteArray(20, '\x01'));
        d.WriteFile(QStringLiteral("DATA\\record3.DAT"), QByteArray(12, '\0'));
        d.WriteFile(QStringLiteral("DATA\\tuikamondai.INI"),
                    WindowsText({"; saved by the game", "[Other]", "Jukugo=違う", "", "[tuikamondai4]",
                                 "JUKUGO = 表能予ソ", "imi=ゼ[閏]云の意味", "Yomi=ひょうのうよそ"}));
    });
    EXPECT_EQ(t.g.HighScore[0], 900);
    ResumeGame(t.g, t.desktop);
    EXPECT_EQ(t.g.SlotIdiom[4], QStringLiteral("表能予ソ"));
    EXPECT_EQ(t.g.MeaningLabel[4].Caption, QStringLiteral("ゼ[閏]云の意味 "));
    EXPECT_EQ(t.g.ReadingLabel[4].Caption, QStringLiteral("ひょうのうよそ "));
    // The board stores only slot and ball index. The letter is looked up on resume: ball 2 of 表能予ソ
    // is 予.
    EXPECT_EQ(t.g.Board[0][0].Char, QStringLiteral("予"));
    EXPECT_TRUE(t.g.BuiltinUsed[150] && t.g.BuiltinUsed[169]);
    EXPECT_EQ(t.g.BallLabel[4][3].Caption, QStringLiteral("ソ "));
}

// Dealt marks of added problems are set by idiom, not by number, so one entry in play also holds
// back its duplicates.
TEST(SavedGame, ResumingMarksEveryAddedProblemWithTheSlotsIdiomAsDealt) {
    Game t([](FakeDesktop& d) {
        d.WriteFile(QStringLiteral("追加問題.txt"),
                    WindowsText(QStringList(15, QStringLiteral("h")) +
                                QStringList{"四面楚歌", "周りが敵ばかり", "しめんそか", "花鳥風月", "自然の美しい風景",
                                            "かちょうふうげつ", "四面楚歌", "助けのないこと", "しめんそか"}));
        QByteArray record(732, '\0');
        PutInt32(record, 684, 1);  // Round
        // 172 is the third added problem. It shares its idiom with the first, so entries 0 and 2
        // are both marked and the count is 2, while 花鳥風月 between them stays free to be dealt.
        for (int s = 0; s < 9; ++s) PutInt32(record, 696 + 4 * s, s == 2 ? 172 : -1);  // SlotProblem
        for (int i = 0; i < 36; ++i) PutInt32(record, 172 + 4 * i, -1);  // Board slots: an empty pit
        d.WriteFile(QStringLiteral("data\\record.dat"), record);
        d.WriteFile(QStringLiteral("data\\TuikaMondai.ini"),
                    WindowsText({"[TuikaMondai2]", "Jukugo=四面楚歌", "Imi=周りが敵ばかり", "Yomi=しめんそか"}));
    });
    ASSERT_EQ(t.g.AddedCount, 3);
    ResumeGame(t.g, t.desktop);
    EXPECT_EQ(t.g.SlotIdiom[2], QStringLiteral("四面楚歌"));
    EXPECT_EQ(t.g.AddedUsed, (QList<bool>{true, false, true}));
    EXPECT_EQ(t.g.AddedUsedCount, 2);
}

// Slot 0 holds an added problem but there is no TuikaMondai.ini, so each of the three texts takes
// its default and the slot still has four letters to play with.
TEST(SavedGame, MissingAddedProblemTextsFallBackToTheGamesName) {
    Game t([](FakeDesktop& d) {
        QByteArray record(732, '\0');
        PutInt32(record, 684, 1);  // Round
        for (int s = 0; s < 9; ++s) PutInt32(record, 696 + 4 * s, s == 0 ? 171 : -1);  // SlotProblem
        for (int i = 0; i < 36; ++i) PutInt32(record, 172 + 4 * i, -1);  // BoardSlot
        d.WriteFile(QStringLiteral("data\\record.dat"), record);
    });
    ResumeGame(t.g, t.desktop);
    EXPECT_EQ(t.g.SlotIdiom[0], QStringLiteral("もじふる"));
    EXPECT_EQ(t.g.MeaningLabel[0].Caption, QStringLiteral("このゲーム "));
    EXPECT_EQ(t.g.ReadingLabel[0].Caption, QStringLiteral("もじふる "));
    EXPECT_FALSE(t.g.BuiltinUsed[150]) << "no record2.dat clears the tail";
}

// A hand-edited "data\TuikaMondai.ini": an idiom in play that is not four characters would deal
// balls without letters, whose cells read as free. Such a save is damage: told at start-up with
// the file, and no resume offered. A missing key keeps its default, an empty meaning or reading
// plays as it is, and a damaged section of a slot not in play costs nothing.
TEST(SavedGame, AnAddedProblemInPlayWithoutItsFourCharactersIsDamage) {
    struct Case {
        const char* name;
        QStringList lines;  // of data\TuikaMondai.ini; slot 3 holds problem 170
        const char* reason;  // nullptr: the save resumes
    };
    const Case cases[] = {
        {"an empty idiom", {"[TuikaMondai3]", "Jukugo=", "Imi=意味", "Yomi=よみ"}, "保存されたゲームの問題 [TuikaMondai3] の熟語（Jukugo=）が空です。"},
        {"only blanks", {"[TuikaMondai3]", "Jukugo=   ", "Imi=意味", "Yomi=よみ"}, "保存されたゲームの問題 [TuikaMondai3] の熟語（Jukugo=）が空です。"},
        {"three characters", {"[TuikaMondai3]", "Jukugo=花鳥風", "Imi=意味", "Yomi=よみ"}, "保存されたゲームの問題 [TuikaMondai3] の熟語（Jukugo=花鳥風）が四文字ではありません。"},
        {"five characters", {"[TuikaMondai3]", "Jukugo=花鳥風月夜", "Imi=意味", "Yomi=よみ"}, "保存されたゲームの問題 [TuikaMondai3] の熟語（Jukugo=花鳥風月夜）が四文字ではありません。"},
        {"an empty meaning and reading", {"[TuikaMondai3]", "Jukugo=花鳥風月", "Imi=", "Yomi="}, nullptr},
        {"no idiom key: the game's name", {"[TuikaMondai3]", "Imi=意味"}, nullptr},
        {"a damaged slot not in play", {"[TuikaMondai5]", "Jukugo=", "[TuikaMondai3]", "Jukugo=花鳥風月"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game t([&](FakeDesktop& d) {
            QByteArray record(732, '\0');
            // The smallest record that offers a resume: round 1, one added problem in slot 3 with
            // row 0, no ball laid and none falling. What differs between the cases is only the ini
            // file.
            PutInt32(record, 684, 1);  // Round
            for (int s = 0; s < 9; ++s) PutInt32(record, 696 + 4 * s, s == 3 ? 170 : -1);  // SlotProblem
            for (int s = 0; s < 9; ++s) PutInt32(record, 468 + 4 * s, s == 3 ? 0 : -1);  // SlotRow
            for (int i = 0; i < 36; ++i) PutInt32(record, 172 + 4 * i, -1);  // BoardSlot: an empty pit
            PutInt32(record, 156, -1);  // FallingSlot
            d.WriteFile(QStringLiteral("data\\record.dat"), record);
            d.WriteFile(QStringLiteral("data\\TuikaMondai.ini"), WindowsText(c.lines));
        });
        // Yes is the answer to the question whether to go on with the last game, if it is asked at
        // all.
        t.desktop.answers = {Desktop::Answer::Yes};
        OnWindowShown(t.g, t.desktop);
        // The title is animated until it goes; the limit of 40 steps keeps a title that never ends
        // from hanging the test.
        for (int i = 0; i < 40 && t.g.TitleShowing; ++i) t.Anim();
        const bool asked = std::find(t.desktop.questions.begin(), t.desktop.questions.end(),
                                     QStringLiteral("前回の続きからゲームを始めますか？")) != t.desktop.questions.end();
        if (c.reason) {
            ASSERT_EQ(t.desktop.messages.size(), 2u) << "the notice, then the new game's message";
            const QString& notice = t.desktop.messages[0];
            // The notice gives the full path of the file, a carriage return and then the reason,
            // so the player can find the line to correct.
            EXPECT_TRUE(notice.contains(t.desktop.PathOf(QStringLiteral("data/TuikaMondai.ini")) + QLatin1Char('\r') +
                                        QString::fromUtf8(c.reason)))
                << notice.toStdString();
            EXPECT_TRUE(notice.contains(QStringLiteral("続きから始めることはできません")));
            EXPECT_FALSE(asked) << "no resume offered";
            EXPECT_FALSE(t.g.Playing);
            // Nothing was resumed in a damaged case, so the checks below are for the others.
            continue;
        }
        EXPECT_TRUE(t.g.StartUpNotices.isEmpty());
        EXPECT_TRUE(asked);
        ASSERT_TRUE(t.g.Playing) << "resumed";
        // An idiom of fewer than four letters would leave some ball with only the blank, a caption
        // of size 1.
        for (int k = 0; k < 4; ++k) EXPECT_EQ(t.g.BallLabel[3][k].Caption.size(), 2) << "a letter and its blank";
    }
}

// AutoDrop takes the falling ball towards the column of its character index. With INT_MAX as the
// index and no problem in slot 0 there is no such column, so the ball has to stay in column 2.
TEST(SavedGame, AnAutoPlacedBallThatIsNoBallGoesNowhere) {
    Game t([](FakeDesktop& d) {
        QByteArray record(732, '\0');
        PutInt32(record, 684, 1);  // Round
        for (int i = 0; i < 36; ++i) PutInt32(record, 172 + 4 * i, -1);  // BoardSlot
        for (int s = 0; s < 9; ++s) PutInt32(record, 696 + 4 * s, -1);  // SlotProblem
        PutInt32(record, 156, 0);  // FallingSlot
        PutInt32(record, 160, INT_MAX);  // FallingChar
        PutInt32(record, 164, 2);  // FallingCol
        PutInt32(record, 168, 9);  // FallingRow
        d.WriteFile(QStringLiteral("data\\record.dat"), record);
        QByteArray record3(12, '\0');
        PutInt32(record3, 0, 1);  // Level
        // The flag is a single byte at offset 8, after the two int32 fields.
        record3[8] = 1;  // AutoDrop
        d.WriteFile(QStringLiteral("data\\record3.dat"), record3);
    });
    ResumeGame(t.g, t.desktop);
    ASSERT_TRUE(t.g.AutoDrop);
    t.Tick();
    // Its character index would be its column.
    EXPECT_EQ(t.g.FallingCol, 2);
}

// Damaged records must neither crash the resume nor the play after it. Apart from the level the
// test asserts no outcome; getting through all 300 rounds is the check.
TEST(SavedGame, ResumeTakesAnyBytesWithoutReachingOutOfBounds) {
    // A fixed seed gives the same records in every run, so a failing round can be repeated by its
    // number.
    QRandomGenerator random(20261215);
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        QByteArray record(732, '\0'), record3(12, '\0');
        for (char& b : record) b = char(random.bounded(256));
        for (char& b : record3) b = char(random.bounded(256));
        // Values near the edges of the ranges make the interesting cases.
        const qint32 edges[] = {-1, 0, 1, 3, 4, 8, 9, 10, 169, 170, 171, INT_MAX, INT_MIN};
        // 183 int32 values fill the 732 bytes, so the highest offset is 4 * 182 = 728 and the
        // write stays inside. Forty of them replace random bytes, which alone would rarely give an
        // index close to a limit.
        for (int k = 0; k < 40; ++k) PutInt32(record, 4 * random.bounded(183), edges[random.bounded(13)]);
        PutInt32(record3, 0, edges[random.bounded(13)]);
        Game t([&](FakeDesktop& d) {
            d.WriteFile(QStringLiteral("data\\record.dat"), record);
            d.WriteFile(QStringLiteral("data\\record3.dat"), record3);
        });
        // Enough answers for whatever questions the play below may lead to.
        t.desktop.answers.assign(50, Desktop::Answer::No);
        ResumeGame(t.g, t.desktop);
        // A few seconds of play on whatever came out.
        for (int tick = 0; tick < 40; ++tick) {
            // A timer is fired only while it is enabled, as in the running game; a stopped one
            // would lead into states that play cannot reach.
            if (t.g.FallTimer.Enabled) t.Tick();
            if (t.g.AnimationTimer.Enabled) t.Anim();
            if (tick % 10 == 0 && t.g.RoundClock.Enabled) ClockTick(t.g, t.desktop);
            t.Press(tick % 3 == 0 ? Key::Left : Key::Down);
        }
        // The level indexes the pair of best scores, so whatever number record3.dat holds, it has
        // to end up as 0 or 1.
        EXPECT_TRUE(t.g.Level == 0 || t.g.Level == 1);
    }
}

}  // namespace
