// A power loss at every step of every kind of write, on a simulated disk that keeps only what
// was synced and any subset of what was not; then a start-up, and a power loss at every step of
// that start-up's recovery too, then another. The player finds the whole old set of files or the
// whole new one, never a mix and never a leftover, and the game reads what is there.
#include <QSet>
#include <gtest/gtest.h>
#include <set>

#include "GameFixture.h"
#include "SimulatedFileSystem.h"
#include "TestFiles.h"
#include "core/MediaEffects.h"
#include "play/RoundSetUp.h"
#include "store/ReviewFile.h"
#include "store/SavedGame.h"
#include "store/Settings.h"
#include "ui/MenuCommands.h"
#include "ui/SaveCommands.h"

namespace {

using Disk = SimulatedFileSystem;
using Files = std::map<QString, QByteArray>;

const QString kHome = QStringLiteral("/home/player");

// An earlier run's files, as literal bytes: best scores 300 and 400, sound on, a saved round 2.
QByteArray OldRecord() {
    QByteArray record(732, '\x11');
    record.replace(684, 4, QByteArray("\x02\x00\x00\x00", 4));
    record.replace(692, 4, QByteArray("\x2c\x01\x00\x00", 4));
    return record;
}
const QByteArray kOldRecord3("\x00\x00\x00\x00\x90\x01\x00\x00\x00\x00\x00\x00", 12);
const QByteArray kOldSettings("[Sound]\r\nSettei=1\r\n[Font]\r\nName=IPAPMincho\r\n");
// [TuikaMondai4] Jukugo=一石二鳥
const QByteArray kOldAddedInPlay("[TuikaMondai4]\r\nJukugo=\x88\xea\x90\xce\x93\xf1\x92\xb9\r\n");

void LayOldFiles(Disk& disk, const QString& data, const QString& settings) {
    disk.LayFile(data + QStringLiteral("/record.dat"), OldRecord());
    disk.LayFile(data + QStringLiteral("/record2.dat"), QByteArray(20, '\x01'));
    disk.LayFile(data + QStringLiteral("/record3.dat"), kOldRecord3, 0600);
    disk.LayFile(data + QStringLiteral("/TuikaMondai.ini"), kOldAddedInPlay);
    disk.LayFile(settings + QStringLiteral("/Settei.ini"), kOldSettings, 0640);
    disk.LayFile(settings + QStringLiteral("/Font.dat"), QByteArray("\x01", 1));
}

Disk PortableDisk() {
    Disk disk;
    disk.LayFolder(QStringLiteral("/game/data"));
    LayOldFiles(disk, QStringLiteral("/game/data"), QStringLiteral("/game/data"));
    return disk;
}

// Installed, with the player's data and settings in folders of their own; with or without an
// earlier run's files there.
Disk InstalledDisk(bool playedBefore) {
    Disk disk;
    disk.LayFolder(QStringLiteral("/usr/games"));
    disk.LayFile(QStringLiteral("/usr/share/games/mojifuru/installed-layout"), {});
    disk.LayFile(QStringLiteral("/usr/share/games/mojifuru/追加問題.txt"),
                 WindowsText(QStringList(15, QStringLiteral("#")) + QStringList{"一石二鳥", "一つの事で二つの得", "いっせきにちょう"}));
    disk.LayFolder(kHome);
    if (playedBefore)
        LayOldFiles(disk, kHome + QStringLiteral("/.local/share/mojifuru/data"), kHome + QStringLiteral("/.config/mojifuru/data"));
    return disk;
}

// What a player would find, and what the game must have read from it.
struct Found {
    int BestBeginner = 260, BestAdvanced = 260;
    bool SoundOn = true;
};

Found WhatTheFilesHold(const Files& files) {
    Found found;
    for (const auto& [path, description] : files) {
        const QByteArray bytes = description.mid(description.indexOf(": ") + 2);
        if (path.endsWith(QStringLiteral("/record.dat"))) found.BestBeginner = Int32At(bytes, 692);
        if (path.endsWith(QStringLiteral("/record3.dat"))) found.BestAdvanced = Int32At(bytes, 4);
        if (path.endsWith(QStringLiteral("/Settei.ini"))) found.SoundOn = !bytes.contains("Settei=0");
    }
    return found;
}

struct Scenario {
    const char* name;
    std::function<Disk()> disk;
    bool installed;
    std::function<void(Game&)> write;  // the command, from a game just started
};

void PlayABitThenSave(Game& t, bool addedProblemInPlay) {
    t.g.Random.Seed(7);
    t.Press(Key::Enter);
    for (int i = 0; i < 12; ++i) t.Tick();
    OnTopMenuOpened(t.g);
    t.g.HighScore = {555, 666};
    if (addedProblemInPlay) t.AddedProblemInPlay();
    t.desktop.answers = {Desktop::Answer::Yes};
    SaveFromMenu(t.g, t.desktop);
}

void ClearTheGame(Game& t) {
    t.g.Level = 1;
    t.g.HighScore[1] = 777;
    WriteBestScores(t.g, t.desktop);
}

void ChooseGothic(Game& t) {
    t.desktop.fontChoices = {ChosenFont{QStringLiteral("IPAPGothic"), FontStyle::Italic, 12}};
    ChooseTypeface(t.g, t.desktop);
}

std::vector<Scenario> Scenarios() {
    return {
        {"portable: a save that rewrites the four files", PortableDisk, false, [](Game& t) { PlayABitThenSave(t, true); }},
        {"portable: a save that deletes the added problems", PortableDisk, false, [](Game& t) { PlayABitThenSave(t, false); }},
        {"portable: the best-score pair", PortableDisk, false, ClearTheGame},
        {"portable: the settings pair", PortableDisk, false, ChooseGothic},
        {"portable: the sound setting alone", PortableDisk, false, [](Game& t) { ToggleSound(t.g, t.desktop); }},
        {"portable: the 復習 record", PortableDisk, false,
         [](Game& t) {
             CountJudgement(t.g.Review, QStringLiteral("一期一会"), QStringLiteral("いちごいちえ"), QStringLiteral("m"), false,
                            QDateTime(QDate(2026, 12, 15), QTime(20, 30)));
             KeepReview(t.g, t.desktop);
         }},
        {"portable: the 復習 record with the file it read in part kept beside it",
         [] {
             Disk disk = PortableDisk();
             // The second idiom's stability is a text: read without it, the file kept whole beside.
             disk.LayFile(QStringLiteral("/game/data/review.json"),
                          "{\"kind\": \"mojifuru review\", \"version\": 2, \"days\": [], \"idioms\": ["
                          "{\"idiom\": \"a\", \"reading\": \"\", \"meaning\": \"\", \"misses\": 0, \"hits\": 1, "
                          "\"lastMiss\": \"\", \"lastJudged\": \"2026-12-14T10:00:00.000Z\", \"stability\": 2.3065, "
                          "\"difficulty\": 2.118104},"
                          "{\"idiom\": \"b\", \"reading\": \"\", \"meaning\": \"\", \"misses\": 0, \"hits\": 1, "
                          "\"lastMiss\": \"\", \"lastJudged\": \"2026-12-14T10:00:00.000Z\", \"stability\": \"x\", "
                          "\"difficulty\": 2.118104}]}");
             return disk;
         },
         false,
         [](Game& t) {
             CountJudgement(t.g.Review, QStringLiteral("一期一会"), QStringLiteral("いちごいちえ"), QStringLiteral("m"), false,
                            QDateTime(QDate(2026, 12, 15), QTime(20, 30)));
             KeepReview(t.g, t.desktop);
         }},
        {"installed: the first save, folders made", [] { return InstalledDisk(false); }, true,
         [](Game& t) { PlayABitThenSave(t, true); }},
        {"installed: a save over an earlier one", [] { return InstalledDisk(true); }, true,
         [](Game& t) { PlayABitThenSave(t, false); }},
        {"installed: the settings pair", [] { return InstalledDisk(true); }, true, ChooseGothic},
        {"installed: the player's problem list made", [] { return InstalledDisk(false); }, true,
         [](Game& t) { OpenAddedProblemsFile(t.g, t.desktop); }},
    };
}

// A game started on the disk, as the player would start it.
std::unique_ptr<Game> StartOn(Disk& disk, bool installed) {
    return std::make_unique<Game>([&](FakeDesktop& d) {
        d.fileSystem = &disk;
        d.executableFolder = installed ? QStringLiteral("/usr/games") : QStringLiteral("/game");
        if (installed) d.environment[QStringLiteral("HOME")] = kHome;
    });
}

QString Describe(const std::vector<Disk::PendingChange>& pending, const std::vector<Disk::Fate>& fates) {
    QString text;
    for (size_t i = 0; i < pending.size(); ++i)
        text += QStringLiteral("\n    %1 %2").arg(fates[i] == Disk::Fate::Kept ? "kept" : fates[i] == Disk::Fate::Torn ? "torn" : "lost", pending[i].What);
    return text;
}

// The write without a power loss: the old set, the new set, and the steps between them.
struct Reference {
    Files Old, New;
    int Steps = 0;
    int CommitStep = 0;  // the rename that puts the new set in place: its record's, or its one file's
    QStringList Log;     // what each step was
};

Reference WriteOnce(const Scenario& s) {
    Reference ref;
    Disk disk = s.disk();
    auto t = StartOn(disk, s.installed);
    ref.Old = disk.FilesBelow(QStringLiteral("/"));
    const int before = disk.Steps();
    s.write(*t);
    EXPECT_TRUE(t->desktop.errors.empty()) << t->desktop.errors.front().toStdString();
    ref.New = disk.FilesBelow(QStringLiteral("/"));
    ref.Steps = disk.Steps() - before;
    ref.Log = disk.StepLog().mid(before);
    for (int k = ref.Steps; k >= 1; --k) {
        const QString& what = ref.Log[k - 1];
        if (what.startsWith(QStringLiteral("rename ")) && (ref.CommitStep == 0 || what.endsWith(QStringLiteral("/.mojifuru-commit"))))
            ref.CommitStep = k;
    }
    EXPECT_TRUE(ref.Old != ref.New) << "the write changes something";
    EXPECT_GE(ref.Steps, 5) << "every write, sync, rename and removal is a step";
    EXPECT_GT(ref.CommitStep, 0);
    return ref;
}

class PowerLoss {
public:
    PowerLoss(const Scenario& s, const Reference& ref) : s_(s), old_(ref.Old), new_(ref.New), steps_(ref.Steps) {}

    // A power loss before each step of the write, every way it can fall.
    void AtEveryStepOfTheWrite() {
        for (int k = 1; k <= steps_; ++k) {
            Disk disk = s_.disk();
            {
                auto t = StartOn(disk, s_.installed);
                disk.PowerFailsBefore(disk.Steps() + k);
                t->desktop.answerWhenUnscripted = [] { return Desktop::Answer::Yes; };
                s_.write(*t);
            }
            const auto pending = disk.Pending();
            for (const auto& fates : PowerLossOutcomes(pending, 4096, unsigned(k))) {
                ++outcomes_;
                Disk image = disk.AfterPowerLoss(fates);
                if (!seen_.insert(image.FilesBelow(QStringLiteral("/"))).second) continue;
                const QString how = QStringLiteral("power lost before step %1 of the write (%2), pending:%3")
                                        .arg(k).arg(disk.StepLog().value(disk.Steps() - 1), Describe(pending, fates));
                ExpectWholeAfterStartUp(image, how);
                AtEveryStepOfRecovery(image, how);
            }
        }
    }

    // Distinct disks a start-up was tried on, and the ways of losing power that made them.
    int CrashStates() const { return int(seen_.size() + seenInRecovery_.size()); }
    long Outcomes() const { return outcomes_; }

private:
    // Start-up settles the disk to the old set or the new, and reads what it settled.
    void ExpectWholeAfterStartUp(Disk disk, const QString& how) {
        auto t = StartOn(disk, s_.installed);
        const Files files = disk.FilesBelow(QStringLiteral("/"));
        if (files != old_ && files != new_) {
            ADD_FAILURE() << s_.name << ": a mix of two sets, or a leftover, after " << how.toStdString() << "\n  found:\n"
                          << Listing(files);
            return;
        }
        const Found found = WhatTheFilesHold(files);
        EXPECT_EQ(t->g.HighScore[0], found.BestBeginner) << s_.name << ": read before it was settled, " << how.toStdString();
        EXPECT_EQ(t->g.HighScore[1], found.BestAdvanced) << s_.name << ": " << how.toStdString();
        EXPECT_EQ(t->g.SoundOn, found.SoundOn) << s_.name << ": " << how.toStdString();
    }

    // Power lost again while start-up settles the disk, then a start-up once more.
    void AtEveryStepOfRecovery(const Disk& image, const QString& how) {
        int steps = 0;
        {
            Disk disk = image;
            StartOn(disk, s_.installed);
            steps = disk.Steps();
        }
        for (int r = 1; r <= steps; ++r) {
            Disk disk = image;
            disk.PowerFailsBefore(r);
            StartOn(disk, s_.installed);
            const auto pending = disk.Pending();
            for (const auto& fates : PowerLossOutcomes(pending, 256, unsigned(r))) {
                ++outcomes_;
                Disk again = disk.AfterPowerLoss(fates);
                if (!seenInRecovery_.insert(again.FilesBelow(QStringLiteral("/"))).second) continue;
                ExpectWholeAfterStartUp(again, how + QStringLiteral("\n  then power lost before step %1 of start-up (%2), pending:%3")
                                                         .arg(r)
                                                         .arg(disk.StepLog().value(r - 1), Describe(pending, fates)));
            }
        }
    }

    const Scenario& s_;
    const Files& old_;
    const Files& new_;
    int steps_ = 0;
    long outcomes_ = 0;
    std::set<Files> seen_, seenInRecovery_;
};

TEST(PowerLoss, EveryKindOfWriteLeavesTheWholeOldSetOrTheWholeNewOne) {
    int total = 0;
    long outcomes = 0;
    for (const Scenario& s : Scenarios()) {
        SCOPED_TRACE(s.name);
        const Reference ref = WriteOnce(s);
        if (testing::Test::HasFailure()) continue;
        PowerLoss loss(s, ref);
        loss.AtEveryStepOfTheWrite();
        std::printf("  %-52s %6d crash states, from %7ld ways of losing power\n", s.name, loss.CrashStates(), loss.Outcomes());
        total += loss.CrashStates();
        outcomes += loss.Outcomes();
    }
    std::printf("  %-52s %6d crash states, from %7ld ways of losing power\n", "in all", total, outcomes);
}

TEST(PowerLoss, AStepThatFailsIsReportedAndLeavesTheOldSetOrTheWholeNewOne) {
    for (const Scenario& s : Scenarios()) {
        SCOPED_TRACE(s.name);
        const Reference ref = WriteOnce(s);
        if (testing::Test::HasFailure()) continue;
        for (int k = 1; k <= ref.Steps; ++k) {
            Disk disk = s.disk();
            bool reported = false;
            {
                auto t = StartOn(disk, s.installed);
                disk.FailStep(disk.Steps() + k, EIO);
                t->desktop.answerWhenUnscripted = [] { return Desktop::Answer::Yes; };
                s.write(*t);
                reported = !t->desktop.errors.empty();
            }
            SCOPED_TRACE(testing::Message() << "step " << k << " fails: " << ref.Log[k - 1].toStdString());
            const Files left = disk.FilesBelow(QStringLiteral("/"));
            if (k <= ref.CommitStep) {
                // Before the new set is committed a failure is the write's failure, and undone.
                EXPECT_TRUE(reported) << "a failed step reported as success";
                EXPECT_TRUE(left == ref.Old) << "left behind:\n" << Listing(left);
                continue;
            }
            // After it, the next start finishes what the failure interrupted.
            StartOn(disk, s.installed);
            const Files settled = disk.FilesBelow(QStringLiteral("/"));
            EXPECT_TRUE(settled == ref.New || (reported && settled == ref.Old)) << "found:\n" << Listing(settled);
        }
    }
}

}  // namespace
