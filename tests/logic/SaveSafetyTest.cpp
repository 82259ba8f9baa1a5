// Saves that survive anything: a disk that fills up, a crash between two files, a link in a
// file's place, a folder the player may not write, huge files, and boxes opened at time-up.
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
#include "Simulation.h"
#include "play/RoundClock.h"
#include "play/RoundSetUp.h"
#include "store/FileTransaction.h"
#include "store/SavedGame.h"
#include "store/Settings.h"
#include "ui/RoundClockTick.h"
#include "ui/SaveCommands.h"

namespace {

using Files = std::map<QString, QByteArray>;

// Every entry of a folder, hidden ones too, with its bytes.
Files FilesIn(const QString& folder) {
    Files files;
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        QFile file(QDir(folder).filePath(name));
        files[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }
    return files;
}

void Lay(const QString& folder, const Files& files) {
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    for (const auto& [name, bytes] : files) {
        QFile file(QDir(folder).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
}

// A saved game from some earlier run, as literal bytes: the round field (684) is 2.
Files OldSave() {
    QByteArray record(732, '\x11');
    record.replace(684, 4, QByteArray("\x02\x00\x00\x00", 4));
    return {
        {"record.dat", record},
        {"record2.dat", QByteArray(20, '\x01')},
        {"record3.dat", QByteArray("\x00\x00\x00\x00\x2c\x01\x00\x00\x00\x00\x00\x00", 12)},
        {"TuikaMondai.ini", QByteArray("[TuikaMondai4]\r\nJukugo=\x88\xea\x90\xce\x93\xf1\x92\xb9\r\n")},
    };
}

// A game in round one, a few balls in, as the player would have it when saving.
void PlayABit(Game& t) {
    t.g.Random.Seed(7);
    t.Press(Key::Enter);
    for (int i = 0; i < 12; ++i) t.Tick();
    OnTopMenuOpened(t.g);
}

bool Shown(const FakeDesktop& d, const QString& text) {
    return std::find(d.messages.begin(), d.messages.end(), text) != d.messages.end();
}

// Runs `body` in a child process and returns its exit code; `body` may end the child early.
int InChild(const std::function<int()>& body) {
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST(SaveSafety, AWriteThatFailsPartWayLeavesTheOldFilesAndClaimsNothing) {
    Game t([](FakeDesktop& d) {
        for (const auto& [name, bytes] : OldSave()) d.WriteFile(QStringLiteral("data\\") + name, bytes);
    });
    PlayABit(t);

    // A real failing write: the file-size limit stops every write past 300 bytes.
    struct rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 300;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    t.desktop.answers = {Desktop::Answer::Yes};
    SaveFromMenu(t.g, t.desktop);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);

    ASSERT_EQ(t.desktop.errors.size(), 1u);
    EXPECT_TRUE(t.desktop.errors[0].contains(t.desktop.PathOf(QStringLiteral("data/record.dat"))))
        << t.desktop.errors[0].toStdString();
    EXPECT_TRUE(t.desktop.errors[0].contains(QStringLiteral("ファイルが大きすぎます。")));
    EXPECT_FALSE(Shown(t.desktop, QStringLiteral("保存しました。")));
    EXPECT_FALSE(t.g.JustSaved);
    EXPECT_EQ(FilesIn(t.desktop.PathOf(QStringLiteral("data"))), OldSave()) << "old files byte for byte, no leftovers";

    t.desktop.questions.clear();
    t.desktop.answers = {Desktop::Answer::No};
    EXPECT_TRUE(AnswerCloseRequest(t.g, t.desktop));
    EXPECT_EQ(t.desktop.questions.size(), 1u) << "closing still asks whether to save";
}

TEST(SaveSafety, ACrashAtAnyStepLeavesTheOldSetOrTheNewOneWhole) {
    struct Case {
        const char* name;
        bool addedProblemInPlay;  // the new save writes the added-problem file, else deletes it
    };
    for (const Case& c : {Case{"added problem file deleted", false}, Case{"added problem file rewritten", true}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir base, scratch;
        const QString folder = base.path() + QStringLiteral("/game"), data = folder + QStringLiteral("/data");
        auto layOld = [&] { Lay(data, OldSave()); };
        constexpr int kFinished = 0, kCrashed = 3, kFailed = 4;
        auto saveInChild = [&](int crashAt) {
            return InChild([&] {
                // The child's own temporary folders go where the parent removes them.
                qputenv("TMPDIR", scratch.path().toLocal8Bit());
                int steps = 0;
                SetFileStepObserverForTests([&](const char*, const QString&) {
                    if (++steps == crashAt) _exit(kCrashed);
                });
                Game t([&](FakeDesktop& d) { d.UseFolder(folder); });
                PlayABit(t);
                if (c.addedProblemInPlay) {
                    t.g.AddedIdiom = {QStringLiteral("花鳥風月")};
                    t.g.AddedMeaning = {QStringLiteral("自然の美しい景色")};
                    t.g.AddedReading = {QStringLiteral("かちょうふうげつ")};
                    t.g.AddedCount = 1;
                    t.g.SlotProblem[8] = 170;
                    t.g.SlotIdiom[8] = QStringLiteral("花鳥風月");
                }
                t.desktop.answers = {Desktop::Answer::Yes};
                SaveFromMenu(t.g, t.desktop);
                return t.g.JustSaved ? kFinished : kFailed;
            });
        };

        layOld();
        ASSERT_EQ(saveInChild(-1), kFinished);
        const Files newSet = FilesIn(data);
        ASSERT_NE(newSet, OldSave());
        ASSERT_EQ(newSet.count("TuikaMondai.ini"), c.addedProblemInPlay ? 1u : 0u);

        int crashAt = 1, sawOld = 0, sawNew = 0;
        for (;; ++crashAt) {
            SCOPED_TRACE(testing::Message() << "crash at step " << crashAt);
            layOld();
            const int status = saveInChild(crashAt);
            if (status == kFinished) break;
            ASSERT_EQ(status, kCrashed);
            // A fresh start-up finishes or discards what the crash left.
            Game fresh([&](FakeDesktop& d) { d.UseFolder(folder); });
            const Files found = FilesIn(data);
            if (found == OldSave()) ++sawOld;
            else if (found == newSet) ++sawNew;
            else ADD_FAILURE() << "a mix of two saves, or stray files";
        }
        EXPECT_GT(sawOld, 0);
        EXPECT_GT(sawNew, 0) << "a crash after the commit point is finished at start-up";
        EXPECT_GE(crashAt, 15) << "every write, sync, rename and removal is a step";
    }
}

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
        const QByteArray precious("[Sound]\r\nSettei=0\r\n");
        Game t([&](FakeDesktop& d) {
            d.MakeDataFolder();
            if (c.fifoTarget) {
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
    ASSERT_EQ(t.desktop.errors.size(), 1u);
    EXPECT_TRUE(t.desktop.errors[0].contains(QStringLiteral("record.dat")));
    EXPECT_TRUE(t.desktop.errors[0].contains(QStringLiteral("ゲームのファイルではないものが置かれています。")));
    EXPECT_FALSE(t.g.JustSaved);
    struct stat st{};
    ASSERT_EQ(lstat(QFile::encodeName(t.desktop.PathOf(QStringLiteral("data/record.dat"))).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\record3.dat")), QByteArray(12, '\x05'));
}

// Root may write any folder: the check runs as an unprivileged user then.
int AsUnprivileged(const QString& folder, const std::function<int()>& body) {
    if (geteuid() != 0) return body();
    const uid_t nobody = 65534;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) (void)!chown(QFile::encodeName(it.next()).constData(), nobody, nobody);
    (void)!chown(QFile::encodeName(folder).constData(), nobody, nobody);
    return InChild([&] {
        if (setgid(nobody) != 0 || setuid(nobody) != 0) return 90;
        return body();
    });
}

TEST(SaveSafety, AFolderThatCannotBeWrittenWithFilesThatCanIsSavedInPlace) {
    QTemporaryDir base;
    const QString folder = base.path() + QStringLiteral("/game"), data = folder + QStringLiteral("/data");
    Lay(data, OldSave());
    for (const auto& [name, bytes] : OldSave()) QFile::setPermissions(QDir(data).filePath(name), QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_EQ(chmod(QFile::encodeName(data).constData(), 0555), 0);

    const int status = AsUnprivileged(base.path(), [&] {
        Game t([&](FakeDesktop& d) { d.UseFolder(folder); });
        PlayABit(t);
        t.desktop.answers = {Desktop::Answer::Yes};
        SaveFromMenu(t.g, t.desktop);
        if (!t.desktop.errors.empty()) return 1;
        if (!t.g.JustSaved || !Shown(t.desktop, QStringLiteral("保存しました。"))) return 2;
        return 0;
    });
    ASSERT_EQ(status, 0) << "1: an error was shown, 2: nothing was saved";
    const Files saved = FilesIn(data);
    EXPECT_EQ(saved.size(), 4u) << "no temporary files";
    ASSERT_EQ(saved.count("record.dat"), 1u);
    EXPECT_EQ(saved.at("record.dat").size(), 732);
    EXPECT_EQ(saved.at("record.dat").mid(684, 4), QByteArray("\x01\x00\x00\x00", 4)) << "round 1 saved";
    EXPECT_EQ(saved.at("TuikaMondai.ini"), QByteArray()) << "emptied, as it cannot be deleted";
    chmod(QFile::encodeName(data).constData(), 0755);
}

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
    ToggleSound(t.g, t.desktop);
    EXPECT_TRUE(t.desktop.errors.empty());
    EXPECT_LE(QFileInfo(t.desktop.PathOf(QStringLiteral("data/Settei.ini"))).size(), 70 * 1024)
        << "rewritten from what was read";
}

TEST(SaveSafety, TextsLongerThanTheWindowCanShowAreCut) {
    QByteArray problems;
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

TEST(SaveSafety, RewritingTheSettingsKeepsEveryOtherLineByteForByte) {
    // Bytes that do not decode (0x81 0x20, 0xFF), a line with LF alone, a last line without its end.
    const QByteArray others = QByteArray("; \x81\x20\xff\r\n[Font]\nName=\x82\x6c\x82\x72 \x82\x6f\x96\xbe\x92\xa9\r\n[Sound]\r\nSettei=1\r\n[X]\r\nY=\xff\xfe");
    Game t([&](FakeDesktop& d) { d.WriteFile(QStringLiteral("data\\Settei.ini"), others); });
    ToggleSound(t.g, t.desktop);
    const QByteArray expected = QByteArray("; \x81\x20\xff\r\n[Font]\nName=\x82\x6c\x82\x72 \x82\x6f\x96\xbe\x92\xa9\r\n[Sound]\r\nSettei=0\r\n[X]\r\nY=\xff\xfe");
    EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\Settei.ini")), expected);
}

// A round in its last second, its last ball resting on three others of a correct row.
void RestingAtTimeUp(Game& t) {
    t.desktop.MakeDataFolder();
    t.g.Logo.Visible = false;  // past the title
    t.Playing(1);
    t.PutProblem(0, QStringLiteral("一期一会"), 0);
    for (int k = 0; k < 3; ++k) t.LayBall(0, k, 0, k);
    t.Fly(0, 3, 0, 3);
    t.g.ElapsedSeconds = 599;
    t.g.RoundScore = 12;
    ClockTick(t.g, t.desktop);
    ASSERT_FALSE(t.g.Playing) << "the judgement waits for the resting ball";
    ASSERT_TRUE(t.g.FallTimer.Enabled && t.g.RoundClock.Enabled);
}

TEST(SaveSafety, AQuestionAtTimeUpHoldsTheRoundSoTheSaveIsWhatIsShown) {
    Game t;
    RestingAtTimeUp(t);
    Simulation sim(t);
    int ticksBeneath = 0;
    // As the window's event loop would run the timers beneath the question for five seconds.
    bool questionOpen = true;
    t.desktop.whileBoxOpen = [&] {
        if (!std::exchange(questionOpen, false)) return;
        const long long before = sim.elapsedMs;
        sim.afterEvent = [&] { ++ticksBeneath; };
        while (sim.elapsedMs < before + 5000) sim.Step();
        sim.afterEvent = [] {};
    };
    const QStringList shown = t.Pit();
    t.desktop.answers = {Desktop::Answer::Yes};
    EXPECT_TRUE(AnswerCloseRequest(t.g, t.desktop));
    EXPECT_EQ(ticksBeneath, 0);
    EXPECT_TRUE(Shown(t.desktop, QStringLiteral("保存しました。")));

    Game resumed([&](FakeDesktop& d) {
        for (const char* name : {"data\\record.dat", "data\\record2.dat", "data\\record3.dat"})
            d.WriteFile(QString::fromLatin1(name), t.desktop.ReadFile(QString::fromLatin1(name)));
    });
    ResumeGame(resumed.g, resumed.desktop);
    EXPECT_EQ(resumed.Pit(), shown);
    EXPECT_EQ(resumed.g.FallingRow, 0) << "the ball still rests, not yet landed";
    EXPECT_EQ(resumed.g.RoundScore, 12);
    EXPECT_FALSE(resumed.g.ReadingLabel[0].Visible) << "a row not yet judged shows no correction";
}

TEST(SaveSafety, EnterAtTimeUpDealsExactlyOneProblem) {
    Game t;
    RestingAtTimeUp(t);
    Simulation sim(t);
    t.desktop.whileBoxOpen = [&] {
        const long long before = sim.elapsedMs;
        while (sim.elapsedMs < before + 5000) sim.Step();
    };
    t.Press(Key::Enter);
    t.desktop.whileBoxOpen = nullptr;
    int dealt = 0;
    for (int s = 0; s < kSlots; ++s) dealt += t.g.SlotProblem[s] >= 0;
    EXPECT_EQ(dealt, 1);
    EXPECT_EQ(t.g.NextDealRow, 0);
    EXPECT_EQ(t.g.BallsLeft, 3) << "one ball of the one problem released";
    EXPECT_EQ(t.g.FallingRow, 9);
    EXPECT_EQ(t.Pit(), QStringList(9, QStringLiteral("....")));
}

}  // namespace
