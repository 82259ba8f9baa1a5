// What an interrupted write may leave in the data folder, and what start-up (or the next save)
// makes of it: a commit record is rolled forward only when it is whole and every temporary it
// names is exactly what it says; otherwise the record and its temporaries go, the old set stays.
#include <QCoreApplication>
#include <cerrno>
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "SimulatedFileSystem.h"
#include "TestFiles.h"
#include "play/RoundSetUp.h"
#include "store/SavedGame.h"
#include "store/Settings.h"
#include "ui/SaveCommands.h"

namespace {

using Files = std::map<QString, QByteArray>;

// The trailing slash matters: file names are appended to it directly, and the last test cuts
// kData.size() characters off a path to get the bare name back.
const QString kData = QStringLiteral("/game/data/");

// The bytes at 684 spell 2 in little-endian order, so a later save that puts round 1 there can be
// told from this file. At 692 the filler reads as 0x11111111, the old best score.
QByteArray OldRecord() {
    QByteArray record(732, '\x11');
    // The length 4 must be given: without it the literal would end at its first zero byte, one
    // byte would replace four, and the record would shrink from 732 to 729 bytes.
    record.replace(684, 4, QByteArray("\x02\x00\x00\x00", 4));
    return record;
}
const QByteArray kOldAdded("[TuikaMondai4]\r\nJukugo=x\r\n");

// The new set an interrupted save was writing, and the CRC-32 of each file (worked out apart
// from the game, with Python's zlib).
const QByteArray kNewRecord(732, '\x22');  // crc 566c3483
const QByteArray kNewRecord2(20, '\x02');  // crc c700d131
const QByteArray kNewRecord3(12, '\x03');  // crc 9b97f396

const QByteArray kHeader = "mojifuru files written together, proved\n";
// An entry gives the size in bytes, the CRC-32 in hex, the temporary that holds the new bytes and
// the file it is to become.
const QByteArray kPutRecord = "put 732 566c3483 .record.dat.4242.new record.dat\n";
const QByteArray kPutRecord2 = "put 20 c700d131 .record2.dat.4242.new record2.dat\n";
const QByteArray kPutRecord3 = "put 12 9b97f396 .record3.dat.4242.new record3.dat\n";
const QByteArray kDeleteAdded = "delete TuikaMondai.ini\n";
// Constants made from other constants rely on top-to-bottom initialisation within one source file,
// so the pieces have to stay above this line, and kData, kOldAdded and the new contents above
// kOldFiles and kNewFiles.
const QByteArray kWholeRecord = kHeader + kPutRecord + kPutRecord2 + kPutRecord3 + kDeleteAdded + "end\n";

SimulatedFileSystem OldSet() {
    SimulatedFileSystem disk;
    disk.LayFile(kData + QStringLiteral("record.dat"), OldRecord());
    disk.LayFile(kData + QStringLiteral("record2.dat"), QByteArray(20, '\x01'));
    disk.LayFile(kData + QStringLiteral("record3.dat"), QByteArray(12, '\x05'));
    disk.LayFile(kData + QStringLiteral("TuikaMondai.ini"), kOldAdded);
    return disk;
}

// The three temporaries of the new set, as a copy with process id 4242 left them.
void LayTemporaries(SimulatedFileSystem& disk) {
    disk.LayFile(kData + QStringLiteral(".record.dat.4242.new"), kNewRecord);
    disk.LayFile(kData + QStringLiteral(".record2.dat.4242.new"), kNewRecord2);
    disk.LayFile(kData + QStringLiteral(".record3.dat.4242.new"), kNewRecord3);
}

// Builds what FilesBelow reports for plain files: the full path as key, and "file 644: " before
// the content. That prefix is 10 characters long, which is why the tests take mid(10) to get at
// the bytes.
Files Expected(const std::map<QString, QByteArray>& bytes) {
    Files files;
    for (const auto& [name, content] : bytes) files[kData + name] = "file 644: " + content;
    return files;
}

const Files kOldFiles = Expected({{"record.dat", OldRecord()},
                                  {"record2.dat", QByteArray(20, '\x01')},
                                  {"record3.dat", QByteArray(12, '\x05')},
                                  {"TuikaMondai.ini", kOldAdded}});
// TuikaMondai.ini is absent because the record ends with its deletion. No temporary and no commit
// record is listed either, so comparing with this map also checks that they were cleared away.
const Files kNewFiles = Expected({{"record.dat", kNewRecord}, {"record2.dat", kNewRecord2}, {"record3.dat", kNewRecord3}});

// The game keeps a pointer to the caller's disk, so the disk must outlive it, and whatever
// start-up changes can be read from that disk afterwards. A caller that drops the result ends the
// game at once.
std::unique_ptr<Game> StartOn(SimulatedFileSystem& disk) {
    return std::make_unique<Game>([&](FakeDesktop& d) {
        d.fileSystem = &disk;
        d.executableFolder = QStringLiteral("/game");
    });
}

// Each case lays its remains over a fresh old set, starts the game and compares the whole disk
// with one of two outcomes, all new or all old. A mixture of the two fails.
TEST(InterruptedWrite, StartUpRollsARecordForwardOnlyWhenItProvesEveryFile) {
    struct Case {
        const char* name;
        std::function<void(SimulatedFileSystem&)> leave;
        Files expected;
    };
    const Case cases[] = {
        {"a whole record, every temporary as it says",
         [](SimulatedFileSystem& d) {
             LayTemporaries(d);
             d.LayFile(kData + QStringLiteral(".mojifuru-commit"), kWholeRecord);
         },
         kNewFiles},
        {"renames half done: the first file holds its new bytes already",
         [](SimulatedFileSystem& d) {
             LayTemporaries(d);
             // The temporary is gone, but record.dat itself now has the 732 bytes and the CRC-32
             // of its entry. That has to count as proof, or a roll-forward that was interrupted
             // could not be taken up again.
             d.Rename(kData + QStringLiteral(".record.dat.4242.new"), kData + QStringLiteral("record.dat"));
             d.LayFile(kData + QStringLiteral(".mojifuru-commit"), kWholeRecord);
         },
         kNewFiles},
        {"a torn temporary of 100 bytes",
         [](SimulatedFileSystem& d) {
             LayTemporaries(d);
             // Laid over the full temporary from LayTemporaries: 100 bytes where the record says
             // 732.
             d.LayFile(kData + QStringLiteral(".record.dat.4242.new"), kNewRecord.left(100));
             d.LayFile(kData + QStringLiteral(".mojifuru-commit"), kWholeRecord);
         },
         kOldFiles},
        {"a temporary of the right size with other bytes",
         [](SimulatedFileSystem& d) {
             LayTemporaries(d);
             d.LayFile(kData + QStringLiteral(".record3.dat.4242.new"), QByteArray(12, '\x04'));
             d.LayFile(kData + QStringLiteral(".mojifuru-commit"), kWholeRecord);
         },
         kOldFiles},
        {"a temporary missing, its file not what the record says",
         [](SimulatedFileSystem& d) {
             LayTemporaries(d);
             // Unlike the half-done renames above, record2.dat still holds its old 0x01 bytes, so
             // neither the temporary nor the file itself matches the entry, and the other two good
             // temporaries must not be used.
             d.Remove(kData + QStringLiteral(".record2.dat.4242.new"));
             d.LayFile(kData + QStringLiteral(".mojifuru-commit"), kWholeRecord);
         },
         kOldFiles},
        // The size, the CRC-32 and the name each prove a temporary alone: the first two fixtures
        // end in four bytes chosen (with Python's zlib) to give the CRC-32 the record names.
        {"a temporary one byte short, its CRC-32 as the record says",
         [](SimulatedFileSystem& d) {
             LayTemporaries(d);
             // 727 + 4 = 731 bytes with the CRC-32 566c3483, so only the comparison with the size
             // 732 can refuse it.
             d.LayFile(kData + QStringLiteral(".record.dat.4242.new"), QByteArray(727, '\x22') + QByteArray("\x26\x47\x43\x02", 4));
             d.LayFile(kData + QStringLiteral(".mojifuru-commit"), kWholeRecord);
         },
         kOldFiles},
        {"a temporary one byte long, its CRC-32 as the record says",
         [](SimulatedFileSystem& d) {
             LayTemporaries(d);
             // 729 + 4 = 733 bytes, again with the named CRC-32: the size check has to refuse a
             // longer file as well as a shorter one.
             d.LayFile(kData + QStringLiteral(".record.dat.4242.new"), QByteArray(729, '\x22') + QByteArray("\x5e\x87\x6f\x25", 4));
             d.LayFile(kData + QStringLiteral(".mojifuru-commit"), kWholeRecord);
         },
         kOldFiles},
        {"a temporary of the new bytes and one more",
         [](SimulatedFileSystem& d) {
             LayTemporaries(d);
             // The first 732 bytes are exactly the new record, so a check that read only as many
             // bytes as the entry names would wrongly accept this file.
             d.LayFile(kData + QStringLiteral(".record.dat.4242.new"), kNewRecord + QByteArray(1, '\x22'));
             d.LayFile(kData + QStringLiteral(".mojifuru-commit"), kWholeRecord);
         },
         kOldFiles},
        {"a temporary with one byte flipped",
         [](SimulatedFileSystem& d) {
             LayTemporaries(d);
             QByteArray flipped = kNewRecord;
             // 0x22 becomes 0x23, a single bit, and the length stays 732. Only the CRC-32 can show
             // the difference.
             flipped[300] = '\x23';
             d.LayFile(kData + QStringLiteral(".record.dat.4242.new"), flipped);
             d.LayFile(kData + QStringLiteral(".mojifuru-commit"), kWholeRecord);
         },
         kOldFiles},
        {"record.dat's line names record2.dat's temporary, which proves its size and CRC-32",
         [](SimulatedFileSystem& d) {
             LayTemporaries(d);
             // Size and CRC-32 are true of the temporary named, so only the mismatch between its
             // name and record.dat gives the entry away. Accepting it would put 20 bytes where
             // record.dat needs 732.
             d.LayFile(kData + QStringLiteral(".mojifuru-commit"),
                       kHeader + "put 20 c700d131 .record2.dat.4242.new record.dat\n" + kPutRecord2 + kPutRecord3 + kDeleteAdded + "end\n");
         },
         kOldFiles},
        {"a record cut after its first entries, without its end",
         [](SimulatedFileSystem& d) {
             LayTemporaries(d);
             // Both entries here are complete and provable; only the missing "end" shows that more
             // was to come. Acting on them would pair the new record.dat and record2.dat with the
             // old record3.dat.
             d.LayFile(kData + QStringLiteral(".mojifuru-commit"), kHeader + kPutRecord + kPutRecord2);
         },
         kOldFiles},
        {"a record cut in the middle of a line",
         [](SimulatedFileSystem& d) {
             LayTemporaries(d);
             // The first 30 characters of the second entry stop inside the temporary's name, at
             // ".record2.dat.4".
             d.LayFile(kData + QStringLiteral(".mojifuru-commit"), kHeader + kPutRecord + kPutRecord2.left(30));
         },
         kOldFiles},
        {"a record with something after its end",
         [](SimulatedFileSystem& d) {
             LayTemporaries(d);
             d.LayFile(kData + QStringLiteral(".mojifuru-commit"), kWholeRecord + "put 1 00000000 .x.1.new x\n");
         },
         kOldFiles},
        {"temporaries without a record",
         [](SimulatedFileSystem& d) {
             LayTemporaries(d);
             // The commit record's own temporary, named by the same pattern as the others: a dot,
             // the name, the process id, ".new". Its 40 bytes are just the header line. As the
             // record never got its final name, nothing is committed.
             d.LayFile(kData + QStringLiteral("..mojifuru-commit.4242.new"), kWholeRecord.left(40));
         },
         kOldFiles},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedFileSystem disk = OldSet();
        c.leave(disk);
        // One fate for each pending change, all of them Kept, so the disk that start-up meets has
        // everything the case laid, renamed or removed.
        disk = disk.AfterPowerLoss(std::vector<SimulatedFileSystem::Fate>(disk.Pending().size(), SimulatedFileSystem::Fate::Kept));
        auto t = StartOn(disk);
        const Files found = disk.FilesBelow(QStringLiteral("/"));
        EXPECT_TRUE(found == c.expected) << "found:\n" << Listing(found) << "expected:\n" << Listing(c.expected);
        // The best score must come from the settled file: 0x22222222 after a roll-forward,
        // 0x11111111 otherwise. Reading record.dat before recovery would show the old score in the
        // first case.
        EXPECT_EQ(t->g.HighScore[0], Int32At(c.expected.at(kData + QStringLiteral("record.dat")).mid(10), 692))
            << "read once settled";
    }
}

// Fails the renames, the deletion and the folder sync of the roll-forward one at a time. The
// record may go only after all of them have succeeded, since it is the sole list of what remains
// to be done.
TEST(InterruptedWrite, AStepThatFailsWhileRollingForwardLeavesTheRecordForTheNextStart) {
    const char* failing[] = {"rename /game/data/.record.dat.4242.new", "rename /game/data/.record2.dat.4242.new",
                             "rename /game/data/.record3.dat.4242.new", "remove /game/data/TuikaMondai.ini",
                             "sync folder /game/data"};
    for (const char* step : failing) {
        SCOPED_TRACE(step);
        SimulatedFileSystem disk = OldSet();
        LayTemporaries(disk);
        disk.LayFile(kData + QStringLiteral(".mojifuru-commit"), kWholeRecord);
        // Which step it is, from a start on a copy of the disk.
        SimulatedFileSystem dry = disk;
        StartOn(dry);
        int n = 0;
        while (n < dry.StepLog().size() && !dry.StepLog()[n].startsWith(QString::fromLatin1(step))) ++n;
        // Without a match n equals the size of the log, so the test stops here and prints the log
        // rather than failing a step that start-up does not take.
        ASSERT_LT(n, dry.StepLog().size()) << dry.StepLog().join(QLatin1Char('\n')).toStdString();

        // The log counts from 0 and FailStep from 1. The number holds for this disk because the
        // dry run began from an identical copy.
        disk.FailStep(n + 1, EIO);
        StartOn(disk);
        const Files found = disk.FilesBelow(QStringLiteral("/"));
        ASSERT_EQ(found.count(kData + QStringLiteral(".mojifuru-commit")), 1u)
            << "the record stays, so the set is finished later:\n" << Listing(found);
        // The record has to stay byte for byte, since the next start reads it afresh and would
        // discard it if it were no longer whole.
        EXPECT_EQ(found.at(kData + QStringLiteral(".mojifuru-commit")), "file 644: " + kWholeRecord);

        // This start can meet entries already carried out, such as a temporary already renamed or
        // TuikaMondai.ini already deleted, and must still end with the complete new set.
        StartOn(disk);
        const Files next = disk.FilesBelow(QStringLiteral("/"));
        EXPECT_TRUE(next == kNewFiles) << "the next start finishes the set:\n" << Listing(next);
    }
}

// The record is whole, and the size 1 and the CRC-32 are true of the temporary, so only the name
// notes.txt can rule it out. One such entry voids the rest: TuikaMondai.ini is not deleted either.
TEST(InterruptedWrite, ARecordNamingAFileNotTheGamesIsDiscardedAndTheFileLeftAlone) {
    SimulatedFileSystem disk = OldSet();
    disk.LayFile(kData + QStringLiteral("notes.txt"), "mine");
    disk.LayFile(kData + QStringLiteral(".notes.txt.4242.new"), "x");  // crc 8cdc1683
    disk.LayFile(kData + QStringLiteral(".mojifuru-commit"),
                 kHeader + "put 1 8cdc1683 .notes.txt.4242.new notes.txt\n" + kDeleteAdded + "end\n");
    StartOn(disk);
    Files expected = kOldFiles;
    expected[kData + QStringLiteral("notes.txt")] = "file 644: mine";
    // The temporary stays too: clearing up is confined to names that belong to the game's own
    // files.
    expected[kData + QStringLiteral(".notes.txt.4242.new")] = "file 644: x";
    const Files found = disk.FilesBelow(QStringLiteral("/"));
    EXPECT_TRUE(found == expected) << "found:\n" << Listing(found) << "expected:\n" << Listing(expected);
}

// A disk on which the first `failures` removals of the commit record fail with an I/O error, so
// that recovery stops before it clears the temporaries.
class StubbornRecord : public SimulatedFileSystem {
public:
    StubbornRecord(SimulatedFileSystem disk, int failures) : SimulatedFileSystem(std::move(disk)), failures_(failures) {}
    // Remove reports failure by returning the error number. Only the commit record's path uses up
    // a failure; other removals go straight to the simulated disk.
    int Remove(const QString& path) override {
        if (path == kData + QStringLiteral(".mojifuru-commit") && failures_ > 0) {
            --failures_;
            return EIO;
        }
        return SimulatedFileSystem::Remove(path);
    }

private:
    int failures_;
};

// An earlier copy that had the process id this one has crashed while writing: its temporaries
// carry this copy's names. Where recovery could not clear them, at start-up and again before
// the write, the write goes through over them.
TEST(InterruptedWrite, TemporariesLeftUnderThisProcessIdBlockNoWrite) {
    const qint64 pid = QCoreApplication::applicationPid();
    // For record.dat and process id 4242 this gives ".record.dat.4242.new". The real process id is
    // needed, since the names must collide with those this process will use.
    const auto temporary = [&](const char* name) { return QStringLiteral(".%1.%2.new").arg(QLatin1String(name)).arg(pid); };
    const auto bytesOf = [](const Files& found, const char* name) { return found.at(kData + QLatin1String(name)).mid(10); };
    struct Write {
        const char* name;
        std::function<void(Game&)> command;
        std::function<void(const Files&)> check;  // the files it wrote, whole
    };
    const Write writes[] = {
        {"a save",
         [](Game& t) {
             t.Press(Key::Enter);
             OnTopMenuOpened(t.g);
             t.desktop.answers = {Desktop::Answer::Yes};
             SaveFromMenu(t.g, t.desktop);
             EXPECT_TRUE(t.g.JustSaved);
         },
         [&](const Files& found) {
             EXPECT_EQ(bytesOf(found, "record.dat").size(), 732);
             // The old set has 2 here, so 1 shows that the file was really replaced.
             EXPECT_EQ(Int32At(bytesOf(found, "record.dat"), 684), 1) << "this save's round";
             EXPECT_EQ(bytesOf(found, "record3.dat").size(), 12);
             EXPECT_EQ(found.count(kData + QStringLiteral("TuikaMondai.ini")), 0u) << "no added problem in play";
         }},
        {"the best scores",
         [](Game& t) {
             t.g.HighScore[0] = 4321;
             EXPECT_TRUE(WriteBestScores(t.g, t.desktop));
         },
         [&](const Files& found) {
             EXPECT_EQ(bytesOf(found, "record.dat").size(), 732);
             EXPECT_EQ(Int32At(bytesOf(found, "record.dat"), 692), 4321);
             EXPECT_EQ(bytesOf(found, "record3.dat").size(), 12);
         }},
        {"the typeface",
         [](Game& t) {
             t.desktop.fontChoices = {ChosenFont{QStringLiteral("IPAPGothic"), FontStyle::Bold, 12}};
             ChooseTypeface(t.g, t.desktop);
         },
         [&](const Files& found) {
             EXPECT_EQ(bytesOf(found, "Settei.ini"), "[Font]\r\nName=IPAPGothic\r\n");
             EXPECT_EQ(bytesOf(found, "Font.dat"), QByteArray(1, '\x01'));
         }},
        {"the sound switch", [](Game& t) { ToggleSound(t.g, t.desktop); },
         [&](const Files& found) { EXPECT_EQ(bytesOf(found, "Settei.ini"), "[Sound]\r\nSettei=0\r\n"); }},
    };
    struct Stop {
        const char* name;
        QByteArray record;  // nothing: no record, and recovery clears every temporary
    };
    // "put 5" agrees with the five letters of "stale", so in the last case the size matches and
    // the zero CRC-32 has to refuse the entry. The second case is refused for its missing "end".
    const Stop stops[] = {
        {"no record", {}},
        {"a record cut before its end, which cannot be removed",
         kHeader + "put 5 00000000 " + temporary("record.dat").toUtf8() + " record.dat\n"},
        {"a whole record its temporaries do not prove, which cannot be removed",
         kHeader + "put 5 00000000 " + temporary("Settei.ini").toUtf8() + " Settei.ini\nend\n"},
    };
    for (const Write& w : writes) {
        for (const Stop& s : stops) {
            SCOPED_TRACE(testing::Message() << w.name << ", " << s.name);
            // Removing the record fails at start-up and again in the write's own recovery.
            StubbornRecord disk(OldSet(), s.record.isEmpty() ? 0 : 2);
            // Every name gets a stale temporary, whichever command runs, so each file that is
            // written finds its temporary's name already taken.
            for (const char* name : {"record.dat", "record2.dat", "record3.dat", "TuikaMondai.ini", "Settei.ini", "Font.dat",
                                     "review.json", ".mojifuru-commit"})
                disk.LayFile(kData + temporary(name), "stale");
            if (!s.record.isEmpty()) disk.LayFile(kData + QStringLiteral(".mojifuru-commit"), s.record);
            auto t = StartOn(disk);
            w.command(*t);
            // Neither the failed removals nor the occupied names may reach the player as an error.
            EXPECT_EQ(t->desktop.errors.size(), 0u) << (t->desktop.errors.empty() ? "" : t->desktop.errors[0].toStdString());
            w.check(disk.FilesBelow(QStringLiteral("/")));

            // The first game has to end before another starts on the same disk. Both failures are
            // used up by now, so the next removal of the record succeeds.
            t.reset();
            StartOn(disk);  // a record the write could not remove goes now
            for (const auto& [path, what] : disk.FilesBelow(QStringLiteral("/"))) {
                EXPECT_FALSE(path.endsWith(QStringLiteral(".new")) || path.endsWith(QStringLiteral(".mojifuru-commit")))
                    << "left: " << path.toStdString();
                // Old bytes in a file with a proper name would mean that a stale temporary had
                // been renamed into place or written over only in part.
                EXPECT_FALSE(what.endsWith("stale")) << path.toStdString();
            }
        }
    }
}

TEST(InterruptedWrite, ASaveSettlesARecordItFindsBeforeWritingItsOwn) {
    SimulatedFileSystem disk = OldSet();
    // The game starts on a clean disk and the torn set is laid afterwards, so start-up recovery
    // cannot have dealt with it and the save has to.
    auto t = StartOn(disk);
    // Another copy, its lock not honoured (an old version, another machine), leaves a torn set.
    LayTemporaries(disk);
    disk.LayFile(kData + QStringLiteral(".record.dat.4242.new"), kNewRecord.left(100));
    disk.LayFile(kData + QStringLiteral(".mojifuru-commit"), kWholeRecord);
    t->Press(Key::Enter);
    OnTopMenuOpened(t->g);
    t->desktop.answers = {Desktop::Answer::Yes};
    SaveFromMenu(t->g, t->desktop);
    ASSERT_TRUE(t->g.JustSaved);
    const Files files = disk.FilesBelow(QStringLiteral("/"));
    QStringList names;
    for (const auto& [path, description] : files) names << path.mid(kData.size());
    // The map sorts by path, which fixes this order. TuikaMondai.ini is gone because the save has
    // no added problem to store, and savedgame.ini is new.
    EXPECT_EQ(names, (QStringList{"record.dat", "record2.dat", "record3.dat", "savedgame.ini"})) << "no record, no temporary left";
    EXPECT_EQ(Int32At(files.at(kData + QStringLiteral("record.dat")).mid(10), 684), 1) << "this save's round";
}

}  // namespace
