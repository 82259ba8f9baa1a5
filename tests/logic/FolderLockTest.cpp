// One copy of the game to a player: every folder the player's files live in is locked before
// anything is read, installed ones made first; a second copy that finds any of them locked
// changes nothing at all, not even a set a first copy is in the middle of writing.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "SimulatedFileSystem.h"

namespace {

using Files = std::map<QString, QByteArray>;

const QString kHome = QStringLiteral("/home/player");
const QString kDataFolder = kHome + QStringLiteral("/.local/share/mojifuru/");
const QString kSettingsFolder = kHome + QStringLiteral("/.config/mojifuru/");

// An install on a simulated disk: the executable in /usr/games, the shipped files and their
// marker in /usr/share/games/mojifuru, and a home with nothing of the game's in it yet.
void Install(SimulatedFileSystem& disk) {
    disk.LayFolder(QStringLiteral("/usr/games"));
    disk.LayFile(QStringLiteral("/usr/share/games/mojifuru/installed-layout"), {});
    disk.LayFolder(kHome);
}

std::unique_ptr<Game> StartOn(SimulatedFileSystem& disk, const QString& executableFolder) {
    return std::make_unique<Game>([&](FakeDesktop& d) {
        d.fileSystem = &disk;
        d.executableFolder = executableFolder;
        d.environment[QStringLiteral("HOME")] = kHome;
    });
}

bool Locked(SimulatedFileSystem& disk, const QString& folder) {
    FileSystem::Handle lock = -1;
    const int err = disk.LockFolder(folder, lock);
    if (err == 0) disk.Unlock(lock);
    return err == EWOULDBLOCK;
}

TEST(FolderLock, TheFirstStartOfAnInstalledGameMakesAndLocksEveryFolderOfThePlayers) {
    SimulatedFileSystem disk;
    Install(disk);
    auto first = StartOn(disk, QStringLiteral("/usr/games"));
    ASSERT_FALSE(first->g.AnotherCopyRunning);
    for (const QString& folder : {kDataFolder, kSettingsFolder}) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_EQ(disk.Stat(folder).Type, FileSystem::Kind::Folder) << "made on the first start";
        EXPECT_TRUE(Locked(disk, folder)) << "and held while the game runs";
    }
    EXPECT_FALSE(Locked(disk, QStringLiteral("/usr/share/games/mojifuru"))) << "the install is not the player's";

    auto second = StartOn(disk, QStringLiteral("/usr/games"));
    EXPECT_TRUE(second->g.AnotherCopyRunning);
    second.reset();
    first.reset();
    for (const QString& folder : {kDataFolder, kSettingsFolder})
        EXPECT_FALSE(Locked(disk, folder)) << folder.toStdString() << " let go when the game ends";
}

// A first copy in the middle of a save: its temporaries written and its commit record in place,
// the renames still to come. A second copy must not roll the set forward nor clear it away.
TEST(FolderLock, ASecondCopyChangesNothingEvenASetTheFirstIsWriting) {
    struct Case {
        const char* name;
        QString executableFolder, dataFolder;
        QStringList heldByTheFirst;
    };
    const QString beside = QStringLiteral("/game/");
    const Case cases[] = {
        {"beside the executable", beside, beside + QStringLiteral("data/"), {beside}},
        {"installed, the data folder locked", QStringLiteral("/usr/games"), kDataFolder + QStringLiteral("data/"),
         {kDataFolder}},
        {"installed, only the settings folder locked", QStringLiteral("/usr/games"),
         kDataFolder + QStringLiteral("data/"), {kSettingsFolder}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedFileSystem disk;
        Install(disk);
        disk.LayFolder(kSettingsFolder);
        disk.LayFolder(beside);
        const QString data = c.dataFolder;
        disk.LayFile(data + QStringLiteral("record.dat"), QByteArray(732, '\x11'));
        disk.LayFile(data + QStringLiteral("record3.dat"), QByteArray(12, '\x05'));
        // The new set, proved by its record (CRC-32s worked out with Python's zlib).
        disk.LayFile(data + QStringLiteral(".record.dat.4242.new"), QByteArray(732, '\x22'));   // crc 566c3483
        disk.LayFile(data + QStringLiteral(".record3.dat.4242.new"), QByteArray(12, '\x03'));   // crc 9b97f396
        disk.LayFile(data + QStringLiteral(".mojifuru-commit"),
                     "mojifuru files written together, proved\n"
                     "put 732 566c3483 .record.dat.4242.new record.dat\n"
                     "put 12 9b97f396 .record3.dat.4242.new record3.dat\n"
                     "end\n");
        // And a temporary no record names, which a start would clear away.
        disk.LayFile(data + QStringLiteral(".record2.dat.4242.new"), QByteArray(20, '\x02'));
        std::vector<FileSystem::Handle> held;
        for (const QString& folder : c.heldByTheFirst) {
            FileSystem::Handle lock = -1;
            ASSERT_EQ(disk.LockFolder(folder, lock), 0);
            held.push_back(lock);
        }
        const Files before = disk.FilesBelow(QStringLiteral("/"));
        const int steps = disk.Steps();

        auto second = StartOn(disk, c.executableFolder);
        EXPECT_TRUE(second->g.AnotherCopyRunning);
        EXPECT_EQ(second->desktop.messages, std::vector<QString>{kAnotherCopyRunningMessage});
        const Files after = disk.FilesBelow(QStringLiteral("/"));
        EXPECT_TRUE(after == before) << "found:\n" << Listing(after) << "expected:\n" << Listing(before);
        EXPECT_EQ(disk.Steps(), steps) << disk.StepLog().mid(steps).join(QLatin1Char('\n')).toStdString();
        second.reset();
        for (FileSystem::Handle lock : held) disk.Unlock(lock);
        EXPECT_FALSE(Locked(disk, kDataFolder) || Locked(disk, kSettingsFolder) || Locked(disk, beside))
            << "the second copy holds nothing once it has ended";
    }
}

}  // namespace
