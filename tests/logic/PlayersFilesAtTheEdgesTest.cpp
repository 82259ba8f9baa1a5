// The player's files at the edges, on a real disk: a folder the player may not write, links
// and hard links in a file's place, two copies of the game on one folder, things lying where the
// commit record or a temporary goes, permissions, and settings files larger than usual.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "SaveFolderFixture.h"
#include "TestFiles.h"
#include "core/FileSystem.h"
#include "store/SaveBlockLayout.h"
#include "store/Settings.h"
#include "ui/SaveCommands.h"
#include "ui/StartUp.h"

namespace {

// The path in the bytes that chmod, link and mkfifo take. The array is a temporary: its
// constData() is good until the end of the full expression, so use it inside the call and don't
// keep the pointer.
QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// Scripts one Yes for the question the save asks. The list is replaced, not added to, so an answer
// left over from an earlier step can't shift this one.
void Save(Game& t) {
    t.desktop.answers = {Desktop::Answer::Yes};
    SaveFromMenu(t.g, t.desktop);
}

TEST(PlayersFiles, AFolderThePlayerCannotWriteIsRefusedWholeAndAWritableOneSavedWhole) {
    struct Case {
        const char* name;
        // Changes the old save in `data`; `outside` is a folder beside it, not the game's.
        std::function<void(const QString& data, const QString& outside)> plant;
    };
    const Case cases[] = {
        {"the added problems' file is still to be made",
         [](const QString& data, const QString&) { QFile::remove(data + QStringLiteral("/TuikaMondai.ini")); }},
        {"a read-only file", [](const QString& data, const QString&) {
             ASSERT_EQ(chmod(Native(data + QStringLiteral("/record2.dat")).constData(), 0444), 0);
         }},
        {"a link to a file elsewhere", [](const QString& data, const QString& outside) {
             // The old file has to go first, because neither a symbolic nor a hard link can be
             // made over an existing name.
             QFile::remove(data + QStringLiteral("/record3.dat"));
             Lay(outside, {{"linked", QByteArray(12, '\x07')}});
             ASSERT_TRUE(QFile::link(outside + QStringLiteral("/linked"), data + QStringLiteral("/record3.dat")));
         }},
        {"a hard link to a file elsewhere", [](const QString& data, const QString& outside) {
             Lay(outside, {{"hard", QByteArray(732, '\x09')}});
             QFile::remove(data + QStringLiteral("/record.dat"));
             // A hard link is the same file under a second name, so a write in place would change
             // elsewhere/hard as well. The save has to put a new file under the name record.dat
             // instead, which leaves the other name with its old bytes.
             ASSERT_EQ(link(Native(outside + QStringLiteral("/hard")).constData(), Native(data + QStringLiteral("/record.dat")).constData()), 0);
         }},
    };
    for (const Case& c : cases) {
        for (const bool writable : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (writable ? ", in a folder the player may write" : ", in a read-only folder"));
            QTemporaryDir base;
            const QString game = base.path() + QStringLiteral("/game"), data = game + QStringLiteral("/data"),
                          outside = base.path() + QStringLiteral("/elsewhere");
            Lay(data, OldSave());
            c.plant(data, outside);
            // Taken after planting, so the planted thing counts as part of the old state that a
            // refused save must leave.
            const Files before = EntriesIn(data), outsideBefore = EntriesIn(outside);
            // 0555 lets the files be read but no name be made, renamed or removed in the folder.
            // Root is not held back by these bits, which is why the game runs through
            // AsUnprivileged.
            ASSERT_EQ(chmod(Native(data).constData(), writable ? 0755 : 0555), 0);

            // One int comes back from AsUnprivileged, while the desktop and its messages live
            // inside the body, so the outcome is judged there. kNeither catches the half-way
            // cases, such as a save that reports success and an error too.
            enum { kSaved = 0, kRefused = 1, kNeither = 2 };
            const int status = AsUnprivileged(base.path(), [&] {
                Game t([&](FakeDesktop& d) { d.UseFolder(game); });
                PlayABit(t);
                t.AddedProblemInPlay();
                Save(t);
                const bool saved = t.g.JustSaved && Shown(t.desktop, QStringLiteral("保存しました。")) && t.desktop.errors.empty();
                // The whole list is compared, so a second error beside the expected one is not
                // taken for a clean refusal.
                const bool refused =
                    !t.g.JustSaved && t.desktop.errors ==
                                          std::vector<QString>{QStringLiteral("ファイルに書き込めませんでした。\r") + data +
                                                               QStringLiteral("\rこのフォルダーにはファイルを作る権限がありません。"
                                                                              "フォルダーの権限を確かめ、書き込めるようにしてから、もう一度お試しください。\r"
                                                                              "ゲームをホームフォルダーなど書き込める場所にコピーするか、"
                                                                              "パッケージ版をインストールすると、"
                                                                              "保存できるようになります。")};
                return saved ? kSaved : refused ? kRefused : kNeither;
            });
            // Write permission comes back before the checks, since without it the temporary folder
            // could not be emptied when base goes out of scope, also when an ASSERT below returns
            // early.
            chmod(Native(data).constData(), 0755);
            EXPECT_EQ(EntriesIn(outside), outsideBefore) << "nothing written outside the game's folder";
            if (!writable) {
                EXPECT_EQ(status, kRefused) << "refused, naming the folder";
                EXPECT_EQ(EntriesIn(data), before) << "every file as it was";
                continue;
            }
            EXPECT_EQ(status, kSaved);
            const Files after = EntriesIn(data);
            EXPECT_EQ(after.size(), 5u) << "the four files and the game's own, nothing left beside them";
            for (const char* name : {"record.dat", "record2.dat", "record3.dat", "TuikaMondai.ini", "savedgame.ini"}) {
                // Asserted, not just expected, because at() on the next line throws for a name
                // that is missing.
                ASSERT_EQ(after.count(QString::fromLatin1(name)), 1u) << name;
                EXPECT_TRUE(after.at(QString::fromLatin1(name)).startsWith("file ")) << name << " is a file of its own";
            }
            // An entry reads "file 644: " and then the file's bytes. That prefix is 5 + 3 + 2 = 10
            // characters, so mid(10) is the file itself and 684 is an offset within it.
            EXPECT_EQ(Int32At(after.at(QStringLiteral("record.dat")).mid(10), 684), 1) << "round 1 saved";
            // 0444 comes back as 0644: the owner gains the write bit, while the bits of the group
            // and the others stay.
            if (QString::fromUtf8(c.name) == QStringLiteral("a read-only file")) {
                EXPECT_TRUE(after.at(QStringLiteral("record2.dat")).startsWith("file 644: ")) << "read-only for the others alone";
            }
        }
    }
}

TEST(PlayersFiles, ASecondCopyOnTheSameFolderSaysSoAndTouchesNothing) {
    QTemporaryDir base;
    const QString game = base.path() + QStringLiteral("/game"), data = game + QStringLiteral("/data");
    Lay(data, OldSave());
    // Held by pointer so that it can be ended in the middle of the test, before the third copy
    // starts.
    auto first = std::make_unique<Game>([&](FakeDesktop& d) { d.UseFolder(game); });
    ASSERT_FALSE(first->g.AnotherCopyRunning);
    PlayABit(*first);
    // Taken once the first copy is running and has played, so what its start may have put in the
    // folder is already counted and a difference later is the second copy's doing.
    const Files before = EntriesIn(data);

    Game second([&](FakeDesktop& d) { d.UseFolder(game); });
    EXPECT_TRUE(second.g.AnotherCopyRunning);
    EXPECT_EQ(second.desktop.messages,
              std::vector<QString>{QStringLiteral("もじふるはすでに起動しています。\rOK を押すと、起動中のウィンドウを前面に表示します。")});
    EXPECT_EQ(second.g.HighScore, (std::array<int, 2>{0, 0})) << "no file read";
    EXPECT_EQ(EntriesIn(data), before);

    Save(*first);
    EXPECT_TRUE(first->g.JustSaved) << "the first copy saves as ever";
    first.reset();
    Game third([&](FakeDesktop& d) { d.UseFolder(game); });
    EXPECT_FALSE(third.g.AnotherCopyRunning) << "once the first has ended";
    EXPECT_EQ(ReadInt32(third.g.SaveBlock, 684), 1) << "and finds its save";
    // The variable lives to the end of the test, so the copy has to let go of the folder here;
    // otherwise the child below would find it running and return 1.
    third.Quit();

    // A copy that was killed holds nothing.
    EXPECT_EQ(InChild([&] {
                  Game killed([&](FakeDesktop& d) { d.UseFolder(game); });
                  if (killed.g.AnotherCopyRunning) return 1;
                  raise(SIGKILL);
                  return 2;
              }),
              100 + SIGKILL);
    Game next([&](FakeDesktop& d) { d.UseFolder(game); });
    EXPECT_FALSE(next.g.AnotherCopyRunning) << "a killed copy leaves no stale lock";
}

TEST(PlayersFiles, SomethingWhereTheRecordOrATemporaryGoesIsNamedAndBlocksNothingOnceGone) {
    // The temporary's name carries the process id. The game runs inside the test's own process
    // here, so the name it will use can be worked out beforehand.
    const QString temporary = QStringLiteral(".record2.dat.%1.new").arg(QCoreApplication::applicationPid());
    struct Case {
        const char* name;
        QString entry;
        bool pipe;
        const char* what;  // as the player is told
    };
    const Case cases[] = {
        {"a folder in the record's place", QStringLiteral(".mojifuru-commit"), false, "フォルダー"},
        {"a pipe in the record's place", QStringLiteral(".mojifuru-commit"), true, "名前付きパイプ"},
        {"a folder in a temporary's place", temporary, false, "フォルダー"},
        {"a folder in the file's place", QStringLiteral("record3.dat"), false, "フォルダー"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir base;
        const QString data = base.path() + QStringLiteral("/data"), thing = data + QStringLiteral("/") + c.entry;
        Lay(data, OldSave());
        // Clears the way for record3.dat, whose old file would stop mkpath from making a folder of
        // that name. For a name with nothing there the call fails, and its result is not looked
        // at.
        QFile::remove(thing);
        if (c.pipe) ASSERT_EQ(mkfifo(Native(thing).constData(), 0600), 0);
        else ASSERT_TRUE(QDir().mkpath(thing + QStringLiteral("/inside")));
        // The folder gets something inside it, so a plain rmdir could not clear it away. The
        // snapshot includes the obstacle, which the failed save must leave where it is.
        const Files before = EntriesIn(data);

        Game t([&](FakeDesktop& d) { d.UseFolder(base.path()); });
        PlayABit(t);
        Save(t);
        EXPECT_EQ(t.desktop.errors, std::vector<QString>{QStringLiteral("ファイルに書き込めませんでした。\r") + thing +
                                                          QStringLiteral("\rゲームのファイルが入る場所に、") + QString::fromUtf8(c.what) +
                                                          QStringLiteral("が置かれています。別の場所に移すか、名前を変えてください。")});
        EXPECT_EQ(EntriesIn(data), before) << "nothing changed, nothing left";

        if (c.pipe) QFile::remove(thing);
        else QDir(thing).removeRecursively();
        // The same running game saves again, which shows that the failed attempt left nothing
        // behind in memory either. The old error must be cleared first, or the check below would
        // still find it.
        t.desktop.errors.clear();
        Save(t);
        EXPECT_TRUE(t.desktop.errors.empty());
        EXPECT_TRUE(t.g.JustSaved);
    }
}

TEST(PlayersFiles, ARewrittenFileKeepsItsPermissionsAndANewOneTakesTheUmask) {
    QTemporaryDir base;
    const QString data = base.path() + QStringLiteral("/data"), outside = base.path() + QStringLiteral("/elsewhere");
    Files old = OldSave();
    // With these two gone, TuikaMondai.ini has to be made as a new file, and record3.dat's name is
    // free for the link below.
    old.erase(QStringLiteral("TuikaMondai.ini"));
    old.erase(QStringLiteral("record3.dat"));
    old[QStringLiteral("Settei.ini")] = "[Sound]\r\nSettei=1\r\n";
    Lay(data, old);
    ASSERT_EQ(chmod(Native(data + QStringLiteral("/record.dat")).constData(), 0640), 0);
    // 0204 lets the owner write but not read. The rewritten file must gain the owner's read bit,
    // 0204 to 0604, or the next start could not read its own save.
    ASSERT_EQ(chmod(Native(data + QStringLiteral("/record2.dat")).constData(), 0204), 0);
    ASSERT_EQ(chmod(Native(data + QStringLiteral("/Settei.ini")).constData(), 0600), 0);
    // A link in record3.dat's place: what it leads to is not the game's file, nor its mode.
    Lay(outside, {{"linked", QByteArray(12, '\x07')}});
    ASSERT_EQ(chmod(Native(outside + QStringLiteral("/linked")).constData(), 0604), 0);
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/linked"), data + QStringLiteral("/record3.dat")));
    // The umask belongs to the whole process, so it is put back before the next ASSERT, which
    // could return early and leave 027 to later tests. The modes set above are unaffected, as
    // chmod ignores it.
    const mode_t umaskBefore = umask(027);
    Game t([&](FakeDesktop& d) { d.UseFolder(base.path()); });
    PlayABit(t);
    t.AddedProblemInPlay();
    Save(t);
    ToggleSound(t.g, t.desktop);
    umask(umaskBefore);
    ASSERT_TRUE(t.desktop.errors.empty());
    const Files after = EntriesIn(data);
    // 640 is also what a new file gets under this umask, so this line alone does not prove that
    // the mode was kept; Settei.ini's 600 and record2.dat's 604 do.
    EXPECT_TRUE(after.at(QStringLiteral("record.dat")).startsWith("file 640: "));
    EXPECT_TRUE(after.at(QStringLiteral("Settei.ini")).startsWith("file 600: "));
    // The mask clears bits: the group's 6 without 2 is 4, and the others' 6 without 7 is 0.
    EXPECT_TRUE(after.at(QStringLiteral("TuikaMondai.ini")).startsWith("file 640: ")) << "0666 less the umask 027";
    EXPECT_TRUE(after.at(QStringLiteral("record2.dat")).startsWith("file 604: ")) << "its own bits, and the owner may read it back";
    EXPECT_TRUE(after.at(QStringLiteral("record3.dat")).startsWith("file 640: ")) << "a new file in the link's place, as any new file";
    EXPECT_TRUE(EntriesIn(outside).at(QStringLiteral("linked")).startsWith("file 604: ")) << "what the link led to, untouched";
}

TEST(PlayersFiles, ASettingsFileIsRewrittenWholeOrNotAtAll) {
    // Comment lines to 70 KB, then the sound key and a section of the player's own at the end,
    // its last line without a line end.
    QByteArray comments;
    while (comments.size() < 70 * 1024) comments += "; " + QByteArray(60, 'x') + "\r\n";
    // These bytes must come through the rewrite as they are, with no line end added after them.
    const QByteArray tail = "[Mine]\r\nLast=" + Bytes({0x8d, 0xc5, 0x8c, 0xe3});  // 最後
    struct Case {
        const char* name;
        QByteArray before, after;  // after: empty when it must not change
    };
    const Case cases[] = {
        {"70 KB, rewritten whole", comments + "[Sound]\r\nSettei=1\r\n" + tail, comments + "[Sound]\r\nSettei=0\r\n" + tail},
        {"beyond what the game reads, left as it is", comments.repeated(16) + "[Sound]\r\nSettei=1\r\n" + tail, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written while the desktop is being set up, so the file is there when the game starts.
        Game t([&](FakeDesktop& d) { d.WriteFile(QStringLiteral("data\\Settei.ini"), c.before); });
        ToggleSound(t.g, t.desktop);
        if (c.after.isEmpty()) {
            EXPECT_EQ(t.desktop.errors, std::vector<QString>{QStringLiteral("設定ファイルが大きすぎるか読めないため、書き換えませんでした。\r") +
                                                              t.desktop.PathOf(QStringLiteral("data/Settei.ini")) +
                                                              QStringLiteral("\rこの変更はゲームを終えるまで有効ですが、"
                                                                             "次に起動したときには元に戻ります。")});
            EXPECT_FALSE(t.g.SoundOn) << "the change holds for the run";
            EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\Settei.ini")), c.before);
        } else {
            EXPECT_TRUE(t.desktop.errors.empty());
            EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("data\\Settei.ini")), c.after);
        }
    }
}

TEST(PlayersFiles, ANewFileIsNeverOpenedThroughALink) {
    QTemporaryDir base;
    const QString target = base.path() + QStringLiteral("/target"), dangling = base.path() + QStringLiteral("/nowhere");
    Lay(base.path(), {{"target", "precious"}});
    ASSERT_TRUE(QFile::link(target, base.path() + QStringLiteral("/to-target")));
    ASSERT_TRUE(QFile::link(dangling, base.path() + QStringLiteral("/to-nowhere")));
    // The dangling link is the telling case: an open that creates without insisting on a new name
    // would follow it and make the file at the far end. Both links must count as a name already
    // taken.
    for (const char* name : {"/to-target", "/to-nowhere"}) {
        SCOPED_TRACE(name);
        FileSystem::Handle file = -1;
        EXPECT_EQ(PosixFileSystem().CreateNew(base.path() + QString::fromLatin1(name), FileSystem::kUsualMode, file), EEXIST);
        // A refused call leaves the handle as it was, so there is nothing for the caller to close.
        EXPECT_EQ(file, -1);
    }
    EXPECT_EQ(FilesIn(base.path()).at(QStringLiteral("target")), "precious");
    EXPECT_FALSE(QFileInfo::exists(dangling)) << "a dangling link's target is not made";
}

}  // namespace
