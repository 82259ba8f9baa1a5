#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "TestFiles.h"
#include "play/RoundClock.h"
#include "play/RoundSetUp.h"
#include "store/IniFile.h"
#include "store/SaveBlockLayout.h"
#include "store/SavedGame.h"
#include "ui/RoundClockTick.h"
#include "ui/SaveCommands.h"

namespace {

qint32 Int32At(const QByteArray& bytes, int offset) {
    return qint32(quint32(quint8(bytes[offset])) | quint32(quint8(bytes[offset + 1])) << 8 |
                  quint32(quint8(bytes[offset + 2])) << 16 | quint32(quint8(bytes[offset + 3])) << 24);
}

void PutInt32(QByteArray& bytes, int offset, qint32 v) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = char(quint32(v) >> (8 * i));
}

// A game in mid-round with every saved field at a distinct value.
void Distinctive(Game& t) {
    GameState& g = t.g;
    t.Playing(2, 1);
    g.BuiltinUsed[3] = g.BuiltinUsed[149] = g.BuiltinUsed[150] = g.BuiltinUsed[169] = true;
    g.BuiltinUsedCount = 4;
    t.PutProblem(0, g.BuiltinIdiom[3], 0, {0, 1, 2, 3});
    t.PutProblem(2, g.BuiltinIdiom[150], 1, {3, 3, 2, 1});
    g.SlotProblem[0] = 3;
    g.SlotProblem[2] = 150;
    t.LayBall(0, 1, 0, 0);
    t.LayBall(0, 0, 0, 1);
    t.LayBall(2, 2, 1, 0);
    t.Fly(2, 3, 6, 3);
    g.AutoDrop = true;
    g.DealtSlot = 2;
    g.NextDealRow = 1;
    g.OlderBallsLeft = 2;
    g.RoundScore = 44;
    g.TotalScore = 104;
    g.TotalAtRoundStart = 60;
    g.Combo = 1;
    g.ComboRow = 1;
    g.ElapsedSeconds = 75;
    g.HighScore = {300, 410};
}

TEST(SavedGame, RecordFilesAreByteExactToTheirLayouts) {
    Game t;
    Distinctive(t);
    t.g.SaveBlock[150] = 0xAB;  // padding read from an earlier file stays as it was
    t.g.SaveBlock[463] = 0xCD;
    t.g.SaveBlock[691] = 0xEF;
    t.g.SaveBlock3[11] = 0x77;
    t.desktop.MakeDataFolder();
    ASSERT_TRUE(SaveGame(t.g, t.desktop));
    EXPECT_EQ(t.desktop.messages.back(), QStringLiteral("保存しました。"));

    const QByteArray r = t.desktop.ReadFile(QStringLiteral("data\\record.dat"));
    const QByteArray r2 = t.desktop.ReadFile(QStringLiteral("data\\record2.dat"));
    const QByteArray r3 = t.desktop.ReadFile(QStringLiteral("data\\record3.dat"));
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
    EXPECT_EQ(r[688], 0);
    EXPECT_EQ(r[689], 0);
    EXPECT_EQ(r2[0], 1);
    EXPECT_EQ(r2[19], 1);
    EXPECT_EQ(r2[1], 0);
    EXPECT_EQ(Int32At(r3, 0), 1);
    EXPECT_EQ(Int32At(r3, 4), 410);
    EXPECT_EQ(r3[8], 1);
}

TEST(SavedGame, ASaveBeforeTheFirstRoundOffersNoResumeAndKeepsTheBestScores) {
    Game t;
    t.desktop.WriteFile(QStringLiteral("data\\TuikaMondai.ini"), WindowsText({"[TuikaMondai0]", "Jukugo=古い問題"}));
    t.g.HighScore = {512, 256};
    ASSERT_TRUE(SaveGame(t.g, t.desktop));
    Game next([&](FakeDesktop& d) {
        for (const char* name : {"data\\record.dat", "data\\record3.dat"})
            d.WriteFile(QString::fromLatin1(name), t.desktop.ReadFile(QString::fromLatin1(name)));
    });
    EXPECT_EQ(ReadInt32(next.g.SaveBlock, RecordDat::Round), 0);
    EXPECT_EQ(next.g.HighScore, (std::array<int, 2>{512, 256}));
    EXPECT_FALSE(t.desktop.Exists(QStringLiteral("data\\TuikaMondai.ini"))) << "no added problem in play";
}

TEST(SavedGame, AddedProblemsInPlayGoToTheirSlotsSections) {
    Game t([](FakeDesktop& d) {
        QStringList lines;
        for (int i = 0; i < 15; ++i) lines << QStringLiteral("h");
        lines << "四面楚歌" << "周りが敵ばかり" << "しめんそか" << "花鳥風月" << "自然の美しい風景" << "かちょうふうげつ";
        d.WriteFile(QStringLiteral("追加問題.txt"), WindowsText(lines));
        d.MakeDataFolder();
    });
    t.Playing();
    t.PutProblem(3, QStringLiteral("花鳥風月"), 0);
    t.g.SlotProblem[3] = 171;
    t.PutProblem(5, QStringLiteral("一期一会"), 1);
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
    t.g.SlotProblem[0] = 175;
    t.g.MeaningLabel[0].Caption = QStringLiteral("周りが敵ばかり ");
    t.g.ReadingLabel[0].Caption = QStringLiteral("四面楚歌(しめんそか) ");
    t.g.ReadingLabel[0].Color = Colors::Red;
    ASSERT_TRUE(SaveGame(t.g, t.desktop));
    const IniFile ini = IniFile::FromBytes(t.desktop.ReadFile(QStringLiteral("data\\TuikaMondai.ini")));
    EXPECT_EQ(ini.Value("TuikaMondai0", "Jukugo"), QStringLiteral("四面楚歌"));
    EXPECT_EQ(ini.Value("TuikaMondai0", "Imi"), QStringLiteral("周りが敵ばかり"));
    EXPECT_EQ(ini.Value("TuikaMondai0", "Yomi"), QStringLiteral("しめんそか"));
}

TEST(SavedGame, AFailedWriteChangesNoFileOfTheSetAndSaysNothingWasSaved) {
    Game t;
    t.desktop.WriteFile(QStringLiteral("data\\record3.dat"), QByteArray(12, '\x05'));
    // Something that is no file stands where record2.dat must go.
    ASSERT_TRUE(QDir().mkpath(t.desktop.PathOf(QStringLiteral("data/record2.dat/x"))));
    t.Press(Key::Enter);
    OnTopMenuOpened(t.g);
    t.desktop.answers = {Desktop::Answer::Yes};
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
    EXPECT_FALSE(t.g.JustSaved);
}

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
    auto resumed = std::make_unique<Game>([&](FakeDesktop& d) {
        const QDir data(saved.desktop.PathOf(QStringLiteral("data")));
        for (const QString& name : data.entryList(QDir::Files))
            d.WriteFile(QStringLiteral("data\\") + name, saved.desktop.ReadFile(QStringLiteral("data\\") + name));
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
    EXPECT_EQ(r->Pit().mid(7), (QStringList{t.g.Board[1][0].Char + "...", t.Pit()[8]}));
    EXPECT_TRUE(g.BallImage[0][1].Visible && g.BallLabel[0][1].Visible);
    EXPECT_EQ(g.BallImage[0][1].Left, 185);
    EXPECT_EQ(g.BallImage[0][1].Top, 534);
    // The ball in the air at row 6, column 3.
    EXPECT_EQ((std::array{g.BallImage[2][3].Left, g.BallImage[2][3].Top}), (std::array{335, 234}));
    EXPECT_TRUE(g.BallLabel[2][3].Visible);
    // 上級: no meaning shows beside a row that is not full.
    EXPECT_FALSE(g.MeaningLabel[0].Visible || g.MeaningLabel[2].Visible);
    EXPECT_EQ(g.MeaningLabel[2].Top, 134 + 50 * 7);
    EXPECT_EQ(g.ClockLabel.Caption, QStringLiteral("13\"45 "));
    EXPECT_EQ(g.ComboLabel.Caption, QStringLiteral("3 "));
    EXPECT_EQ(g.ComboLabel.Top, 134 + 50 * 7);
    EXPECT_EQ(g.RoundLabel.Caption, QStringLiteral("Round2 "));
    EXPECT_EQ(g.LevelLabel.Caption, QStringLiteral("上級"));
    EXPECT_EQ(g.BestScoreLabel.Caption, QStringLiteral("最高記録:410 "));
    EXPECT_EQ(g.TotalLabel.Caption, QStringLiteral("104 "));
    EXPECT_TRUE(g.TotalLabel.Visible);
    EXPECT_EQ(g.RoundScoreLabel.Caption, QStringLiteral("44/100 "));
    EXPECT_TRUE(g.Playing && g.FallTimer.Enabled && g.RoundClock.Enabled);
    EXPECT_FALSE(g.Paused);
}

TEST(SavedGame, ClockCaptionsOnResume) {
    struct Case {
        int elapsed;
        QString caption;
    };
    for (const Case& c : {Case{75, "8\"45 "}, Case{591, "0\"09 "}, Case{600, "0\"00 "}}) {
        Game t;
        t.desktop.MakeDataFolder();
        t.Playing(1);
        t.g.ElapsedSeconds = c.elapsed;
        t.g.ClockLabel.Caption = QStringLiteral("0\"00 ");
        ASSERT_TRUE(SaveGame(t.g, t.desktop));
        EXPECT_EQ(ResumedFrom(t)->g.ClockLabel.Caption, c.caption) << c.elapsed;
    }
}

TEST(SavedGame, ResumingAFinishedRoundWaitsForEnter) {
    Game t;
    t.desktop.MakeDataFolder();
    t.Playing(2);
    t.PutProblem(0, QStringLiteral("以心伝心"), 0);
    for (int k = 0; k < 4; ++k) t.LayBall(0, k, 0, (k + 1) % 4);  // a wrong row
    t.g.Playing = false;
    t.g.GameOverShown = true;
    ASSERT_TRUE(SaveGame(t.g, t.desktop));
    auto r = ResumedFrom(t);
    EXPECT_EQ(r->desktop.messages, std::vector<QString>{QStringLiteral("Enterキーを押してください。")});
    EXPECT_FALSE(r->g.FallTimer.Enabled || r->g.RoundClock.Enabled || r->g.AnimationTimer.Enabled);
    EXPECT_FALSE(r->g.GameOverImage.has_value()) << "no result picture again";
    // The wrong row's correction shows, at either level.
    EXPECT_TRUE(r->g.MeaningLabel[0].Visible);
    EXPECT_EQ(r->g.ReadingLabel[0].Caption, QStringLiteral("以心伝心(いしんでんしん) "));
    EXPECT_EQ(r->g.ReadingLabel[0].Color, Colors::Red);
    EXPECT_TRUE(r->g.ReadingLabel[0].Visible);
    r->Press(Key::Enter);
    EXPECT_EQ(r->g.Round, 2) << "a lost round is replayed";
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
    EXPECT_EQ(r->g.SlotIdiom[0], QStringLiteral("以心伝心"));
    EXPECT_FALSE(r->g.MeaningLabel[0].Visible);
    EXPECT_TRUE(r->g.MeaningLabel[0].Caption.isEmpty());
    EXPECT_TRUE(IsWaiting(r->g, 0, 3));
}

TEST(SavedGame, FilesAsAWindowsProgramWroteThem) {
    Game t([](FakeDesktop& d) {
        QByteArray record(732, '\0');
        PutInt32(record, RecordDat::Round, 1);
        PutInt32(record, RecordDat::HighScoreBeginner, 900);
        for (int s = 0; s < 9; ++s) PutInt32(record, RecordDat::SlotProblem + 4 * s, s == 4 ? 170 : -1);
        for (int s = 0; s < 9; ++s) PutInt32(record, RecordDat::SlotRow + 4 * s, s == 4 ? 0 : -1);
        for (int i = 0; i < 36; ++i) {
            PutInt32(record, RecordDat::BoardSlot + 4 * i, -1);
            PutInt32(record, RecordDat::BoardCharIndex + 4 * i, -1);
        }
        PutInt32(record, RecordDat::BoardSlot, 4);  // row 0, column 0: ball 2 of slot 4
        PutInt32(record, RecordDat::BoardCharIndex, 2);
        PutInt32(record, RecordDat::FallingRow, -1);
        PutInt32(record, RecordDat::FallingSlot, -1);
        PutInt32(record, RecordDat::FallingChar, -1);
        d.WriteFile(QStringLiteral("DATA\\Record.Dat"), record);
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
    EXPECT_EQ(t.g.Board[0][0].Char, QStringLiteral("予"));
    EXPECT_TRUE(t.g.BuiltinUsed[150] && t.g.BuiltinUsed[169]);
    EXPECT_EQ(t.g.BallLabel[4][3].Caption, QStringLiteral("ソ "));
}

TEST(SavedGame, MissingAddedProblemTextsFallBackToTheGamesName) {
    Game t([](FakeDesktop& d) {
        QByteArray record(732, '\0');
        PutInt32(record, RecordDat::Round, 1);
        for (int s = 0; s < 9; ++s) PutInt32(record, RecordDat::SlotProblem + 4 * s, s == 0 ? 171 : -1);
        for (int i = 0; i < 36; ++i) PutInt32(record, RecordDat::BoardSlot + 4 * i, -1);
        d.WriteFile(QStringLiteral("data\\record.dat"), record);
    });
    ResumeGame(t.g, t.desktop);
    EXPECT_EQ(t.g.SlotIdiom[0], QStringLiteral("もじふる"));
    EXPECT_EQ(t.g.MeaningLabel[0].Caption, QStringLiteral("このゲーム "));
    EXPECT_EQ(t.g.ReadingLabel[0].Caption, QStringLiteral("もじふる "));
    EXPECT_FALSE(t.g.BuiltinUsed[150]) << "no record2.dat clears the tail";
}

TEST(SavedGame, AnAutoPlacedBallThatIsNoBallGoesNowhere) {
    Game t([](FakeDesktop& d) {
        QByteArray record(732, '\0');
        PutInt32(record, RecordDat::Round, 1);
        for (int i = 0; i < 36; ++i) PutInt32(record, RecordDat::BoardSlot + 4 * i, -1);
        for (int s = 0; s < 9; ++s) PutInt32(record, RecordDat::SlotProblem + 4 * s, -1);
        PutInt32(record, RecordDat::FallingSlot, 0);
        PutInt32(record, RecordDat::FallingChar, INT_MAX);
        PutInt32(record, RecordDat::FallingCol, 2);
        PutInt32(record, RecordDat::FallingRow, 9);
        d.WriteFile(QStringLiteral("data\\record.dat"), record);
        QByteArray record3(12, '\0');
        PutInt32(record3, Record3Dat::Level, 1);
        record3[Record3Dat::AutoDrop] = 1;
        d.WriteFile(QStringLiteral("data\\record3.dat"), record3);
    });
    ResumeGame(t.g, t.desktop);
    ASSERT_TRUE(t.g.AutoDrop);
    t.Tick();
    // Its character index would be its column.
    EXPECT_EQ(t.g.FallingCol, 2);
}

TEST(SavedGame, ResumeTakesAnyBytesWithoutReachingOutOfBounds) {
    QRandomGenerator random(20261215);
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        QByteArray record(732, '\0'), record3(12, '\0');
        for (char& b : record) b = char(random.bounded(256));
        for (char& b : record3) b = char(random.bounded(256));
        // Values near the edges of the ranges make the interesting cases.
        const qint32 edges[] = {-1, 0, 1, 3, 4, 8, 9, 10, 169, 170, 171, INT_MAX, INT_MIN};
        for (int k = 0; k < 40; ++k) PutInt32(record, 4 * random.bounded(183), edges[random.bounded(13)]);
        PutInt32(record3, 0, edges[random.bounded(13)]);
        Game t([&](FakeDesktop& d) {
            d.WriteFile(QStringLiteral("data\\record.dat"), record);
            d.WriteFile(QStringLiteral("data\\record3.dat"), record3);
        });
        t.desktop.answers.assign(50, Desktop::Answer::No);
        ResumeGame(t.g, t.desktop);
        // A few seconds of play on whatever came out.
        for (int tick = 0; tick < 40; ++tick) {
            if (t.g.FallTimer.Enabled) t.Tick();
            if (t.g.AnimationTimer.Enabled) t.Anim();
            if (tick % 10 == 0 && t.g.RoundClock.Enabled) ClockTick(t.g, t.desktop);
            t.Press(tick % 3 == 0 ? Key::Left : Key::Down);
        }
        EXPECT_TRUE(t.g.Level == 0 || t.g.Level == 1);
    }
}

}  // namespace
