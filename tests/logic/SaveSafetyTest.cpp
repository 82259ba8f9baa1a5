// Saves that survive anything: a disk that fills up, a link or something other than a file in a
// file's place, huge files and texts, and boxes opened at time-up. A power loss at every step is
// PowerLossTest's; a read-only folder, two copies and the other edges are PlayersFilesAtTheEdgesTest's.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "GameFixture.h"
#include "SaveFolderFixture.h"
#include "Simulation.h"
#include "play/RoundClock.h"
#include "play/RoundSetUp.h"
#include "store/FileTransaction.h"
#include "store/SavedGame.h"
#include "store/Settings.h"
#include "ui/RoundClockTick.h"
#include "ui/SaveCommands.h"

namespace {

// A failed save must leave nothing half done: the old files stay, the error names the file and the
// reason, and the game does not count as saved, so closing asks again.
TEST(SaveSafety, AWriteThatFailsPartWayLeavesTheOldFilesAndClaimsNothing) {
    Game t([](FakeDesktop& d) {
        for (const auto& [name, bytes] : OldSave()) d.WriteFile(QStringLiteral("data\\") + name, bytes);
    });
    PlayABit(t);

    // A real failing write: the file-size limit stops every write past 300 bytes.
    t.desktop.answers = {Desktop::Answer::Yes};
    // record.dat takes 732 bytes, so a limit of 300 breaks its write off in the middle. The limit
    // covers the save alone and not the checks that follow.
    WithFileSizeLimit(300, [&] { SaveFromMenu(t.g, t.desktop); });

    ASSERT_EQ(t.desktop.errors.size(), 1u);
    EXPECT_TRUE(t.desktop.errors[0].contains(t.desktop.PathOf(QStringLiteral("data/record.dat"))))
        << t.desktop.errors[0].toStdString();
    EXPECT_TRUE(t.desktop.errors[0].contains(QStringLiteral("ファイルが大きすぎます。")));
    EXPECT_FALSE(Shown(t.desktop, QStringLiteral("保存しました。")));
    EXPECT_FALSE(t.g.JustSaved);
    // Compares the whole folder with the old set, so a leftover temporary file fails the test just
    // as a changed byte does.
    EXPECT_EQ(FilesIn(t.desktop.PathOf(QStringLiteral("data"))), OldSave()) << "old files byte for byte, no leftovers";

    // Cleared so that the count below covers only the question asked on closing. Answering No
    // still lets the window close, hence the expected true.
    t.desktop.questions.clear();
    t.desktop.answers = {Desktop::Answer::No};
    EXPECT_TRUE(AnswerCloseRequest(t.g, t.desktop));
    EXPECT_EQ(t.desktop.questions.size(), 1u) << "closing still asks whether to save";
}

// A link where a game file belongs is followed for reading but not for writing. The save puts a
// regular file in the link's place, and whatever the link pointed to, a file or a pipe, stays as
// it was. The pipe case also shows that start-up and saving do not get stuck: an ordinary open of
// a pipe without a partner would wait for ever.
TEST(SaveSafety, ALinkInAFilesPlaceIsReplacedAndItsTargetLeftAlone) {
    struct Case {
        const char* name;
        QString file;
        bool fifoTarget;
        std::function<void(Game&)> command;
    };
    const Case cases[] = {
        {"save over a linked record file", "record.dat", false,
         [](Game& t) {
             PlayABit(t);
             t.desktop.answers = {Desktop::Answer::Yes};
             SaveFromMenu(t.g, t.desktop);
         }},
        {"save over a record file linked to a pipe", "record.dat", true,
         [](Game& t) {
             PlayABit(t);
             t.desktop.answers = {Desktop::Answer::Yes};
             SaveFromMenu(t.g, t.desktop);
         }},
        {"sound switch over a linked settings file", "Settei.ini", false, [](Game& t) { ToggleSound(t.g, t.desktop); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir elsewhere;
        const QString target = elsewhere.path() + QStringLiteral("/players-own-file");
        // For the settings case this doubles as real input: Settei=0 under [Sound] starts the game
        // with sound off, which proves that the link was read. For the record file it is merely
        // content that must survive.
        const QByteArray precious("[Sound]\r\nSettei=0\r\n");
        Game t([&](FakeDesktop& d) {
            d.MakeDataFolder();
            if (c.fifoTarget) {
                // An ASSERT inside this callback leaves only the callback, not the test, so the
                // checks further down run even if the set-up failed.
                ASSERT_EQ(mkfifo(QFile::encodeName(target).constData(), 0600), 0);
            } else {
                QFile f(target);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(precious);
            }
            ASSERT_TRUE(QFile::link(target, d.PathOf(QStringLiteral("data/")) + c.file));
        });
        if (c.file == QStringLiteral("Settei.ini")) {
            EXPECT_FALSE(t.g.SoundOn) << "read through the link";
        }
        c.command(t);

        EXPECT_TRUE(t.desktop.errors.empty());
        const QFileInfo replaced(t.desktop.PathOf(QStringLiteral("data/")) + c.file);
        // Both checks are needed, because isFile follows links and would also accept a link to a
        // regular file.
        EXPECT_FALSE(replaced.isSymLink());
        EXPECT_TRUE(replaced.isFile());
        struct stat st{};
        ASSERT_EQ(lstat(QFile::encodeName(target).constData(), &st), 0);
        if (c.fifoTarget) {
            EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "still a pipe";
        } else {
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), precious);
        }
    }
}

TEST(SaveSafety, SomethingOtherThanAFileInItsPlaceIsNeverWritten) {
    Game t([](FakeDesktop& d) {
        d.MakeDataFolder();
        d.WriteFile(QStringLiteral("data\\record3.dat"), QByteArray(12, '\x05'));
        ASSERT_EQ(mkfifo(QFile::encodeName(d.PathOf(QStringLiteral("data/record.dat"))).constData(), 0600), 0);
    });
    PlayABit(t);
    t.desktop.answers = {Desktop::Answer::Yes};
    SaveFromMenu(t.g, t.desktop);
    EXPECT_EQ(t.desktop.errors, std::vector<QString>{QStringLiteral("ファイルに書き込めませんでした。\r") +
                                                      t.desktop.PathOf(QStringLiteral("data/record.dat")) +
                                                      QStringLiteral("\rゲームのファイルが入る場所に、名前付きパイプが置かれています。"
                                                                     "別の場所に移すか、名前を変えてください。")});
    EXPECT_FALSE(t.g.JustSaved);
    struct stat st{};
    // lstat looks at the entry itself, so a pipe that had been swapped for something else would be
    // noticed.
    ASSERT_EQ(lstat(QFile::encodeName(t.desktop.PathOf(QStringLiteral("data/record.dat"))).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\record3.dat")), QByteArray(12, '\x05'));
}

// Seven files of 16 GiB each, far more than could sensibly be loaded, so the game has to limit how
// much it reads. It must start with no added problems and a best score of 0, and resuming must
// report no error.
TEST(SaveSafety, HugeFilesInEveryPlaceTheGameReadsStartItNormally) {
    constexpr qint64 kHuge = 16LL << 30;  // sparse: no disk space is used
    const char* names[] = {"追加問題.txt",   "data/record.dat",     "data/record2.dat", "data/record3.dat",
                           "data/Settei.ini", "data/TuikaMondai.ini", "data/Font.dat"};
    Game t([&](FakeDesktop& d) {
        d.MakeDataFolder();
        for (const char* name : names) {
            QFile f(d.PathOf(QString::fromUtf8(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_TRUE(f.resize(kHuge));
        }
    });
    EXPECT_EQ(t.g.AddedCount, 0);
    EXPECT_EQ(t.g.HighScore[0], 0) << "the zero bytes of the record file";
    ResumeGame(t.g, t.desktop);
    EXPECT_TRUE(t.desktop.errors.empty());
    // The settings file is never rewritten from the part that was read.
    ToggleSound(t.g, t.desktop);
    ASSERT_EQ(t.desktop.errors.size(), 1u);
    EXPECT_TRUE(t.desktop.errors[0].contains(t.desktop.PathOf(QStringLiteral("data/Settei.ini"))));
    // Unchanged size shows that the toggle was refused. Writing back only the part that was read
    // would have cut the file short and lost the rest.
    EXPECT_EQ(QFileInfo(t.desktop.PathOf(QStringLiteral("data/Settei.ini"))).size(), kHuge);
}

// Meaning and reading are each cut to 200 characters, and the problem is still accepted. The limit
// counts characters, not bytes: each kana here takes two bytes in the file, so the meaning alone
// is 600,000 bytes long.
TEST(SaveSafety, TextsLongerThanTheWindowCanShowAreCut) {
    QByteArray problems;
    // The problems start after 15 header lines, each as three lines: idiom, meaning and reading.
    for (int i = 0; i < 15; ++i) problems += "header\r\n";
    // 一石二鳥, a meaning of 300,000 あ, a reading of 250 い.
    problems += "\x88\xea\x90\xce\x93\xf1\x92\xb9\r\n";
    for (int i = 0; i < 300000; ++i) problems += "\x82\xa0";
    problems += "\r\n";
    for (int i = 0; i < 250; ++i) problems += "\x82\xa2";
    problems += "\r\n";
    Game t([&](FakeDesktop& d) { d.WriteFile(QStringLiteral("追加問題.txt"), problems); });
    ASSERT_EQ(t.g.AddedCount, 1);
    EXPECT_EQ(t.g.AddedMeaning[0], QString(200, QChar(0x3042)));
    EXPECT_EQ(t.g.AddedReading[0], QString(200, QChar(0x3044)));
}

// Switching the sound off may change one byte, the 1 after Settei= to a 0. Decoding the file and
// encoding it again would damage the bytes that are not valid text, and evening out line ends
// would alter the [Font] line.
TEST(SaveSafety, RewritingTheSettingsKeepsEveryOtherLineByteForByte) {
    // Bytes that do not decode (0x81 0x20, 0xFF), a line with LF alone, a last line without its end.
    const QByteArray others = QByteArray("; \x81\x20\xff\r\n[Font]\nName=\x82\x6c\x82\x72 \x82\x6f\x96\xbe\x92\xa9\r\n[Sound]\r\nSettei=1\r\n[X]\r\nY=\xff\xfe");
    Game t([&](FakeDesktop& d) { d.WriteFile(QStringLiteral("data\\Settei.ini"), others); });
    ToggleSound(t.g, t.desktop);
    const QByteArray expected = QByteArray("; \x81\x20\xff\r\n[Font]\nName=\x82\x6c\x82\x72 \x82\x6f\x96\xbe\x92\xa9\r\n[Sound]\r\nSettei=0\r\n[X]\r\nY=\xff\xfe");
    EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\Settei.ini")), expected);
}

}  // namespace
