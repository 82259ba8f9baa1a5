// Installed, the game reads what it ships from the install and keeps each player's files in the
// player's own folders; the problem list may be saved by a Linux editor in UTF-8.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>

#include "GameFixture.h"
#include "core/AddedProblems.h"
#include "core/MediaEffects.h"
#include "play/RoundSetUp.h"
#include "store/SaveBlockLayout.h"
#include "store/ReviewFile.h"
#include "store/SavedGame.h"
#include "store/Settings.h"
#include "ui/MenuCommands.h"
#include "ui/SaveCommands.h"

namespace {

// 15 header lines, then 一石二鳥 / 良い / いっせきにちょう in code page 932, CR LF.
QByteArray Cp932List() {
    // The game skips the 15 header lines, then takes three lines a problem: idiom, meaning,
    // reading.
    QByteArray bytes;
    for (int i = 0; i < 15; ++i) bytes += "#\r\n";
    return bytes + QByteArray("\x88\xea\x90\xce\x93\xf1\x92\xb9\r\n\x97\xc7\x82\xa2\r\n"
                              "\x82\xa2\x82\xc1\x82\xb9\x82\xab\x82\xc9\x82\xbf\x82\xe5\x82\xa4\r\n");
}

// The same problem in UTF-8, LF line ends as a Linux editor writes them.
QByteArray Utf8List() {
    // Each header line is two bytes here, so the header takes 30 bytes, a length that a test below
    // relies on to cut it off.
    QByteArray bytes;
    for (int i = 0; i < 15; ++i) bytes += "#\n";
    return bytes + QByteArray("\xe4\xb8\x80\xe7\x9f\xb3\xe4\xba\x8c\xe9\xb3\xa5\n\xe8\x89\xaf\xe3\x81\x84\n"
                              "\xe3\x81\x84\xe3\x81\xa3\xe3\x81\x9b\xe3\x81\x8d\xe3\x81\xab\xe3\x81\xa1\xe3\x82\x87\xe3\x81\x86\n");
}

// The encoding is not announced anywhere, so the game has to tell it from the bytes. All three
// files must give the same single problem, whichever encoding and line ends they use.
TEST(InstalledLayout, AProblemListInUtf8OrCodePage932GivesTheSameProblems) {
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"code page 932", Cp932List()},
        {"UTF-8", Utf8List()},
        {"UTF-8 with a byte-order mark", QByteArray("\xef\xbb\xbf") + Utf8List()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is written in the set-up callback because the game reads it as it starts.
        Game t([&](FakeDesktop& d) { d.WriteFile(QStringLiteral("追加問題.txt"), c.bytes); });
        ASSERT_EQ(t.g.AddedCount, 1);
        EXPECT_EQ(t.g.AddedIdiom[0], QString::fromUtf8("一石二鳥"));
        EXPECT_EQ(t.g.AddedMeaning[0], QString::fromUtf8("良い"));
        EXPECT_EQ(t.g.AddedReading[0], QString::fromUtf8("いっせきにちょう"));
    }
}

// The first idiom has four UTF-16 units like a good one, so its length gives no reason to refuse
// it; only the Hangul letter does. The problem after it must still be read, and must take index 0
// with no gap left.
TEST(InstalledLayout, AUtf8ProblemThatCodePage932CannotHoldIsNotTaken) {
    // 한石二鳥 first (a Hangul letter, one UTF-16 unit), then the good problem.
    QByteArray bytes;
    for (int i = 0; i < 15; ++i) bytes += "#\n";
    // The refused problem has its full three lines, so the next one starts where the reader
    // expects an idiom.
    bytes += QByteArray("\xed\x95\x9c\xe7\x9f\xb3\xe4\xba\x8c\xe9\xb3\xa5\n\xe8\x89\xaf\xe3\x81\x84\n\xe3\x81\x84\n");
    // Skips the 15 header lines of two bytes each, leaving only the three lines of the good
    // problem.
    bytes += Utf8List().mid(30);
    Game t([&](FakeDesktop& d) { d.WriteFile(QStringLiteral("追加問題.txt"), bytes); });
    ASSERT_EQ(t.g.AddedCount, 1);
    EXPECT_EQ(t.g.AddedIdiom[0], QString::fromUtf8("一石二鳥"));
}

// Every file below a folder, by its path there.
std::set<QString> FilesBelow(const QString& folder) {
    // Hidden is needed because the player's files lie under .local and .config. Only files are
    // listed, so an empty folder does not show up in a comparison.
    std::set<QString> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) files.insert(QDir(folder).relativeFilePath(it.next()));
    return files;
}

// An install below the fake's folder: the executable in usr/games, the shipped files with their
// marker in usr/share/games/mojifuru, and a player whose home is home/player.
void Install(FakeDesktop& d) {
    // Paths are built with PathOf, so a test that reuses another game's folder must call UseFolder
    // before Install. The home folder is only named in HOME and not created: making it is left to
    // the game.
    d.executableFolder = d.PathOf(QStringLiteral("usr/games"));
    QDir().mkpath(d.executableFolder);
    d.WriteFile(QStringLiteral("usr/share/games/mojifuru/installed-layout"), {});
    d.WriteFile(QStringLiteral("usr/share/games/mojifuru/追加問題.txt"), Cp932List());
    d.WriteFile(QStringLiteral("usr/share/games/mojifuru/作品について.txt"), "about");
    d.WriteFile(QStringLiteral("usr/share/games/mojifuru/data/Seikai.wav"), "RIFF");
    d.environment[QStringLiteral("HOME")] = d.PathOf(QStringLiteral("home/player"));
}

// Uses each command that writes or opens a file, then compares both trees: the install must hold
// the same files as before, and the home exactly the six listed. A second start then has to find
// the save and the setting.
TEST(InstalledLayout, ThePlayersFilesLiveInThePlayersFoldersAndNothingIsWrittenUnderTheInstall) {
    Game t(Install);
    const QString home = t.desktop.PathOf(QStringLiteral("home/player"));
    // Compared again after the commands below, so a file that any of them adds or removes under
    // the install is noticed.
    const auto installed = FilesBelow(t.desktop.PathOf(QStringLiteral("usr")));
    EXPECT_EQ(t.g.AddedCount, 1) << "the shipped list stands in until the player has one";

    // Starts a game, so that there is a round to save.
    t.Press(Key::Enter);
    OnTopMenuOpened(t.g);
    t.desktop.answers = {Desktop::Answer::Yes};
    SaveFromMenu(t.g, t.desktop);
    // The sound is asked for by a path with a backslash and must be found with the system's own
    // separator. This comes before ToggleSound, which switches the sound off.
    PlaySoundEffect(t.g, t.desktop, QStringLiteral("data\\Seikai.wav"));
    ToggleSound(t.g, t.desktop);
    OpenAddedProblemsFile(t.g, t.desktop);
    OpenHelpText(t.g, t.desktop);

    EXPECT_TRUE(t.desktop.errors.empty());
    EXPECT_EQ(FilesBelow(t.desktop.PathOf(QStringLiteral("usr"))), installed);
    // The whole set is compared, so a stray file fails as surely as a missing one. Saves go below
    // .local/share and settings below .config, each in a data folder, while the problem list sits
    // beside data.
    EXPECT_EQ(FilesBelow(home), (std::set<QString>{".local/share/mojifuru/data/record.dat",
                                                   ".local/share/mojifuru/data/record2.dat",
                                                   ".local/share/mojifuru/data/record3.dat",
                                                   ".local/share/mojifuru/data/savedgame.ini",
                                                   ".local/share/mojifuru/追加問題.txt",
                                                   ".config/mojifuru/data/Settei.ini"}));
    // The player's copy must match the shipped list byte for byte, still in code page 932.
    EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("home/player/.local/share/mojifuru/追加問題.txt")), Cp932List());
    ASSERT_EQ(t.desktop.opened.size(), 2u);
    // The files were opened in the order of the calls: first the problem list, as the player's own
    // copy, then the help text, straight from the install because it is not for editing.
    EXPECT_EQ(t.desktop.opened[0], home + QStringLiteral("/.local/share/mojifuru/追加問題.txt"));
    EXPECT_EQ(t.desktop.opened[1], t.desktop.PathOf(QStringLiteral("usr/share/games/mojifuru/作品について.txt")));
    ASSERT_FALSE(t.desktop.sounds.empty());
    EXPECT_EQ(t.desktop.sounds[0], t.desktop.PathOf(QStringLiteral("usr/share/games/mojifuru/data/Seikai.wav")))
        << "sounds come from the install";

    // The next start finds them there.
    t.Quit();
    // UseFolder comes first because Install builds its paths from the folder in use; swapped, HOME
    // and the executable would point into a different folder.
    Game again([&](FakeDesktop& d) {
        d.UseFolder(t.desktop.Folder());
        Install(d);
    });
    EXPECT_FALSE(again.g.SoundOn);
    EXPECT_EQ(ReadInt32(again.g.SaveBlock, 684), 1) << "round 1 saved, to resume";
}

// A record read in part is kept whole beside the next one, in the player's folder: never under
// the install.
TEST(InstalledLayout, TheRecordReadInPartIsKeptBesideItInThePlayersFolder) {
    // The record is valid JSON, but entry b has a miss count of -1 and is refused, while entry a
    // is taken. That makes it a file read in part, with one entry of two.
    const QByteArray record = "{\"kind\": \"mojifuru review\", \"version\": 1, \"idioms\": ["
                              "{\"idiom\": \"a\", \"reading\": \"\", \"meaning\": \"\", \"misses\": 1, \"hits\": 0, \"lastMiss\": \"\"},"
                              "{\"idiom\": \"b\", \"reading\": \"\", \"meaning\": \"\", \"misses\": -1, \"hits\": 0, \"lastMiss\": \"\"}]}";
    Game t([&](FakeDesktop& d) {
        Install(d);
        d.WriteFile(QStringLiteral("home/player/.local/share/mojifuru/data/review.json"), record);
    });
    const auto installed = FilesBelow(t.desktop.PathOf(QStringLiteral("usr")));
    ASSERT_EQ(t.g.Review.Entries.size(), 1);
    // Counts an answer so that the review differs from the file and KeepReview has something new
    // to write over it.
    CountJudgement(t.g.Review, QStringLiteral("一石二鳥"), {}, {}, true, t.desktop.Now());
    ASSERT_TRUE(KeepReview(t.g, t.desktop));
    EXPECT_TRUE(t.desktop.errors.empty());
    EXPECT_EQ(FilesBelow(t.desktop.PathOf(QStringLiteral("usr"))), installed) << "nothing under the install";
    // The copy holds the original bytes, entry b included, so nothing the reader passed over is
    // lost.
    EXPECT_EQ(t.desktop.ReadFile(QStringLiteral("home/player/.local/share/mojifuru/data/review.json.damaged")), record);
}

// With a umask of 022, a folder made with default permissions would come out as 0755. Finding 0700
// shows that the game asks for private folders itself.
TEST(InstalledLayout, TheFoldersTheGameMakesArePrivateToThePlayer) {
    const mode_t umaskBefore = umask(022);
    Game t(Install);
    t.desktop.answers = {Desktop::Answer::Yes};
    SaveFromMenu(t.g, t.desktop);
    ToggleSound(t.g, t.desktop);
    // The umask belongs to the whole process, so it is put back before the first assertion that
    // could leave the test early.
    umask(umaskBefore);
    ASSERT_TRUE(t.desktop.errors.empty());
    // Each made by the game, from the home folder down, whatever the umask would allow others.
    for (const char* folder : {"home/player", "home/player/.local", "home/player/.local/share",
                               "home/player/.local/share/mojifuru", "home/player/.local/share/mojifuru/data",
                               "home/player/.config", "home/player/.config/mojifuru", "home/player/.config/mojifuru/data"}) {
        SCOPED_TRACE(folder);
        struct stat st{};
        ASSERT_EQ(stat(QFile::encodeName(t.desktop.PathOf(QString::fromLatin1(folder))).constData(), &st), 0);
        // The mask drops the file type and keeps the permission bits with setuid, setgid and
        // sticky, so none of those may be set either.
        EXPECT_EQ(st.st_mode & 07777, 0700u);
    }
}

// The shipped list is copied only while the player has none. Copying it on a later call would wipe
// out the edits, so the second call must open the file as it stands.
TEST(InstalledLayout, ChoosingTheListAgainKeepsThePlayersEdits) {
    Game t(Install);
    const QString copy = QStringLiteral("home/player/.local/share/mojifuru/追加問題.txt");
    OpenAddedProblemsFile(t.g, t.desktop);
    ASSERT_EQ(t.desktop.ReadFile(copy), Cp932List()) << "the first time, the shipped list is copied";
    // The player adds 四面楚歌 in their editor, which saves in UTF-8.
    const QByteArray edited = Utf8List() + "\xe5\x9b\x9b\xe9\x9d\xa2\xe6\xa5\x9a\xe6\xad\x8c\n\xe6\x95\xb5\n"
                                           "\xe3\x81\x97\xe3\x82\x81\xe3\x82\x93\xe3\x81\x9d\xe3\x81\x8b\n";
    t.desktop.WriteFile(copy, edited);
    OpenAddedProblemsFile(t.g, t.desktop);
    EXPECT_EQ(t.desktop.ReadFile(copy), edited);
    // Both calls open the same path, the player's copy and not the shipped list.
    EXPECT_EQ(t.desktop.opened, (std::vector<QString>(2, t.desktop.PathOf(copy))));
    t.Quit();
    Game again([&](FakeDesktop& d) {
        d.UseFolder(t.desktop.Folder());
        Install(d);
    });
    // The edited list is UTF-8 while the shipped one is code page 932, so two problems here also
    // show that the player's copy is the one read.
    EXPECT_EQ(again.g.AddedIdiom, (QStringList{QString::fromUtf8("一石二鳥"), QString::fromUtf8("四面楚歌")}));
}

// The XDG rules call for absolute paths, so a relative value is treated as if unset and the
// folders below HOME are used.
TEST(InstalledLayout, XdgFoldersAreTakenWhenAbsolute) {
    struct Case {
        const char* name;
        QString dataHome, configHome;
        const char* record;
        const char* settings;
    };
    const Case cases[] = {
        {"absolute", "xdg/data", "xdg/config", "xdg/data/mojifuru/data/record.dat", "xdg/config/mojifuru/data/Settei.ini"},
        {"relative values are ignored", "rel", "rel", "home/player/.local/share/mojifuru/data/record.dat",
         "home/player/.config/mojifuru/data/Settei.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game t([&](FakeDesktop& d) {
            Install(d);
            // The value rel marks the row whose paths are passed on unchanged; the other row's are
            // made absolute below the fake's folder.
            const bool absolute = c.dataHome != QStringLiteral("rel");
            d.environment[QStringLiteral("XDG_DATA_HOME")] = absolute ? d.PathOf(c.dataHome) : c.dataHome;
            d.environment[QStringLiteral("XDG_CONFIG_HOME")] = absolute ? d.PathOf(c.configHome) : c.configHome;
        });
        t.desktop.answers = {Desktop::Answer::Yes};
        SaveFromMenu(t.g, t.desktop);
        ToggleSound(t.g, t.desktop);
        EXPECT_TRUE(t.desktop.Exists(QString::fromUtf8(c.record)));
        EXPECT_TRUE(t.desktop.Exists(QString::fromUtf8(c.settings)));
    }
}

// The folder is looked for in order: HOME if it is absolute, then the account's home if that is
// absolute. With neither, a save must fail with a message and not fall back to the folder the game
// was started from.
TEST(InstalledLayout, WithoutAUsableHomeTheAccountsHomeIsTakenAndWithoutThatNothingIsWritten) {
    struct Case {
        const char* name;
        const char* home;         // HOME, nullptr for unset
        const char* accountHome;  // from the password database, below the fake's folder
        const char* saved;        // where the save lands, nullptr for nowhere
    };
    const Case cases[] = {
        {"HOME unset", nullptr, "account", "account/.local/share/mojifuru/data/record.dat"},
        {"HOME relative", "relative", "account", "account/.local/share/mojifuru/data/record.dat"},
        {"HOME unset, no account home", nullptr, "", nullptr},
        {"HOME relative, a relative account home", "relative", "rel", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Started from a folder of its own, to see that nothing lands where the game was started.
        QTemporaryDir startedFrom;
        const QString oldCurrent = QDir::currentPath();
        // A relative home used by mistake would resolve against the current folder, so a fresh
        // empty one makes any such write visible.
        ASSERT_TRUE(QDir::setCurrent(startedFrom.path()));
        std::set<QString> before;
        {
            // The inner scope ends the game before the start folder is inspected, so anything
            // written while closing is seen as well.
            Game t([&](FakeDesktop& d) {
                Install(d);
                // Install has just set HOME, so it is removed first; a case with nullptr then
                // leaves it unset.
                d.environment.remove(QStringLiteral("HOME"));
                if (c.home) d.environment[QStringLiteral("HOME")] = QString::fromLatin1(c.home);
                // Only "account" becomes an absolute path. The empty string and rel are passed as
                // they are, since those cases need a home that cannot be used.
                d.accountHome = QString::fromLatin1(c.accountHome).startsWith(QLatin1String("account"))
                                    ? d.PathOf(QString::fromLatin1(c.accountHome))
                                    : QString::fromLatin1(c.accountHome);
                // Taken last in the set-up, after the install has been laid and before the game
                // runs, so it holds just the files the test itself made.
                before = FilesBelow(d.Folder());
            });
            t.desktop.answers = {Desktop::Answer::Yes};
            SaveFromMenu(t.g, t.desktop);
            ToggleSound(t.g, t.desktop);
            if (c.saved) {
                EXPECT_TRUE(t.desktop.errors.empty());
                EXPECT_TRUE(t.desktop.Exists(QString::fromLatin1(c.saved)));
            } else {
                // An assertion, because errors[0] is read next.
                ASSERT_EQ(t.desktop.errors.size(), 2u) << "the save and the setting each say so";
                // The message names the file by its short Windows-style path, as there is no
                // folder to give a full one, and tells the player to set HOME and start again.
                EXPECT_EQ(t.desktop.errors[0], QStringLiteral("ファイルに書き込めませんでした。\rdata\\record.dat\r"
                                                              "ホームフォルダーが見つからないため、ファイルを保存できません。"
                                                              "環境変数 HOME に自分のホームフォルダーを設定してから、"
                                                              "ゲームを起動し直してください。"));
                EXPECT_FALSE(t.g.JustSaved);
                EXPECT_EQ(FilesBelow(t.desktop.Folder()), before) << "nothing written anywhere";
            }
        }
        // Hidden entries count too, because a misplaced .local or .config would otherwise go
        // unnoticed; the dot entries are left out, as every folder has them.
        EXPECT_TRUE(QDir(startedFrom.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            << "nothing made where the game was started";
        // Leaves the temporary folder before it is deleted at the end of this pass.
        QDir::setCurrent(oldCurrent);
    }
}

// No marker file is laid here, so the game is not taken for an installed one and keeps both save
// and settings in the data folder beside the executable.
TEST(InstalledLayout, RunFromItsOwnFolderEverythingStaysBesideTheExecutable) {
    Game t([](FakeDesktop& d) {
        d.MakeDataFolder();
        // HOME is usable, so staying out of it is a result of the layout and not of a missing
        // variable.
        d.environment[QStringLiteral("HOME")] = d.PathOf(QStringLiteral("home/player"));
    });
    t.desktop.answers = {Desktop::Answer::Yes};
    SaveFromMenu(t.g, t.desktop);
    ToggleSound(t.g, t.desktop);
    EXPECT_TRUE(t.desktop.Exists(QStringLiteral("data/record.dat")));
    EXPECT_TRUE(t.desktop.Exists(QStringLiteral("data/Settei.ini")));
    // The home folder was never created by the set-up, so its absence shows that the game made
    // nothing there.
    EXPECT_FALSE(t.desktop.Exists(QStringLiteral("home")));
}

}  // namespace
