// Files of the player's that are there but cannot be read: the player is told once, before
// anything could write over them, and a save leaves files the next start can read.
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "SaveFolderFixture.h"
#include "store/SaveBlockLayout.h"
#include "store/Settings.h"
#include "store/WriteFailure.h"
#include "ui/SaveCommands.h"
#include "ui/TitleScreen.h"

namespace {

// chmod takes a path as bytes, so the QString is encoded the way Qt encodes file names for the
// system.
QByteArray Native(const QString& path) { return QFile::encodeName(path); }

const QString kNewGameMessage = QStringLiteral(
    "初級でゲームを始める場合はEnterキーを押してください。\r上級でゲームを始める場合は\r"
    "メニューの「ゲーム(G)」-「上級(H)」をクリックしてください。");
// Compared whole with the questions the desktop recorded, so a change of wording in the game makes
// the question look unasked here.
const QString kResumeQuestion = QStringLiteral("前回の続きからゲームを始めますか？");

// The old save, sound switched off and a bold typeface: what a start that read them would show.
Files OldSaveAndSettings() {
    // OldSave supplies the saved game; the entries below go on top of it, and an entry of the same
    // name would be replaced.
    Files files = OldSave();
    files[QStringLiteral("Settei.ini")] = "[Font]\r\nName=IPAPGothic\r\n[Sound]\r\nSettei=0\r\n";
    files[QStringLiteral("Font.dat")] = QByteArray(1, '\x01');
    // The game's own beside the save, written with another record.dat: passed over when read.
    files[QStringLiteral("savedgame.ini")] = "[SavedGame]\r\nRecord=00000000\r\nRange=3\r\nReviewSigns=1\r\n";
    return files;
}

// Shows the window, then steps the animation until the title is over. The bound of 40 steps keeps
// a title that does not end from hanging the test; callers then look at what the desktop was told
// and asked.
void EndTitle(Game& t) {
    OnWindowShown(t.g, t.desktop);
    for (int i = 0; i < 40 && t.g.TitleShowing; ++i) t.Anim();
}

// Each case runs as an unprivileged user, because root can read a file whatever its mode. The
// child hands back a sum of fault bits, 0 for a clean run; all eight together make 255, so the sum
// fits in one byte.
TEST(FilesTheGameCannotRead, EachIsToldOnceWithItsPathAndWhyBeforeTheGameGoesOn) {
    struct Case {
        const char* file;  // made unreadable (mode 0200); nullptr: every file readable
        bool folder;       // a folder in its place instead
        bool savedGame;
    };
    // savedGame is true where losing the file means the old game cannot be resumed. The first row
    // is the control: no notice, and the resume question is asked. Settei.ini appears twice
    // because a folder in its place gives another reason than a refused read.
    const Case cases[] = {
        {nullptr, false, false},          {"record.dat", false, true}, {"record2.dat", false, true},
        {"record3.dat", false, true},     {"TuikaMondai.ini", false, true}, {"Settei.ini", false, false},
        {"Font.dat", false, false},       {"Settei.ini", true, false},      {"savedgame.ini", false, true},
    };
    // What the child saw, one bit a fault, since its expectations cannot reach the test.
    enum { kNoticeCount = 1, kPath = 2, kReason = 4, kSavedGameAdvice = 8, kSettingsAdvice = 16, kResumeOffer = 32,
           kOrder = 64, kSettingsApplied = 128 };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.file ? c.file : "none") << (c.folder ? " (a folder)" : ""));
        QTemporaryDir base;
        const QString data = base.path() + QStringLiteral("/data");
        Lay(data, OldSaveAndSettings());
        const QString path = c.file ? data + QLatin1Char('/') + QString::fromLatin1(c.file) : QString();
        if (c.folder) {
            // mkpath cannot make a folder where a file of that name stands, so the file goes
            // first.
            QFile::remove(path);
            ASSERT_TRUE(QDir().mkpath(path));
        } else if (c.file) {
            // Mode 0200 leaves the owner write permission only: the file is there and could be
            // written over, but not read.
            ASSERT_EQ(chmod(Native(path).constData(), 0200), 0);
        }
        // Taken after the file was made unreadable, so that change is part of the expected state.
        // The entries carry the mode as well as the contents, so a start that altered permissions
        // would show up too.
        const Files before = EntriesIn(data);
        const bool settingsFile = c.file && QString::fromLatin1(c.file) == QStringLiteral("Settei.ini");
        const QString reason = c.folder ? QStringLiteral("ゲームのファイルが入る場所に、フォルダーが置かれています。別の場所に移すか、名前を変えてください。")
                                        : QStringLiteral("読み取りが許可されていません。ファイルの権限を確かめてください。");
        const int seen = AsUnprivileged(base.path(), [&]() -> int {
            Game t([&](FakeDesktop& d) { d.UseFolder(base.path()); });
            int faults = 0;
            const QStringList notices = t.g.StartUpNotices;
            // Returns at once, because the checks below index notices[0] and an empty list would
            // have nothing there.
            if (notices.size() != (c.file ? 1 : 0)) return kNoticeCount;
            if (c.file) {
                // The path must follow the heading directly and fill its line; the reason, checked
                // next, must likewise stand between two line breaks.
                if (!notices[0].startsWith(QStringLiteral("以下のファイルは見つかりましたが、読み込めませんでした。\r\r") + path + QLatin1Char('\r')))
                    faults |= kPath;
                if (!notices[0].contains(QLatin1Char('\r') + reason + QLatin1Char('\r'))) faults |= kReason;
                // Comparing with != makes this work both ways: the advice missing for a save file
                // is a fault, and so is the advice given for a settings file.
                if (notices[0].contains(QStringLiteral("続きから始めることはできません")) != c.savedGame) faults |= kSavedGameAdvice;
                // Each file's own settings, in the menu's words.
                const bool fontStyleFile = QString::fromLatin1(c.file) == QStringLiteral("Font.dat");
                // The first sentence belongs to Settei.ini alone and the second to Font.dat alone;
                // the third wording must not appear for any file. For record.dat all three must be
                // absent.
                if (notices[0].contains(QStringLiteral("\r書体・サウンドを鳴らす・苦手な熟語を多めに出す・出題範囲は、はじめの設定のまま始めます。")) !=
                        settingsFile ||
                    notices[0].contains(QStringLiteral("\r書体の太字と斜体は、はじめの設定のまま始めます。")) != fontStyleFile ||
                    notices[0].contains(QStringLiteral("フォントと音")))
                    faults |= kSettingsAdvice;
            }
            // Sound is off when the settings file was read.
            if (t.g.SoundOn != (settingsFile && !c.savedGame)) faults |= kSettingsApplied;
            // The resume question gets a No, so the title can run to its end without a scripted
            // answer.
            t.desktop.answerWhenUnscripted = [] { return Desktop::Answer::No; };
            EndTitle(t);
            const bool asked = std::find(t.desktop.questions.begin(), t.desktop.questions.end(), kResumeQuestion) !=
                               t.desktop.questions.end();
            // Equal values are the fault: with savedGame true the question must not be asked, with
            // savedGame false it must be.
            if (asked == c.savedGame) faults |= kResumeOffer;
            // The notice must be the first message shown, and a second one after it proves that
            // the game went on.
            if (c.file && (t.desktop.messages.size() < 2 || t.desktop.messages[0] != notices[0])) faults |= kOrder;
            return faults;
        });
        EXPECT_EQ(seen, 0) << "faults seen: " << seen;
        EXPECT_EQ(EntriesIn(data), before) << "nothing written at start-up";
    }
}

// Two starts on one folder. The first is told of the unreadable files and then saves and stores a
// typeface over them; the second must start without a notice and find what the first wrote.
TEST(FilesTheGameCannotRead, ASaveOverThemLeavesFilesItsOwnerCanReadOnTheNextStart) {
    QTemporaryDir base;
    const QString data = base.path() + QStringLiteral("/data");
    Lay(data, OldSaveAndSettings());
    // Settei.ini is left readable; the other six lose the owner's read permission.
    for (const char* name : {"record.dat", "record2.dat", "record3.dat", "TuikaMondai.ini", "savedgame.ini", "Font.dat"})
        ASSERT_EQ(chmod(Native(data + QLatin1Char('/') + QString::fromLatin1(name)).constData(), 0200), 0) << name;
    enum { kNotTold = 1, kNotSaved = 2, kFontNotStored = 4, kToldAgain = 8, kSaveNotRead = 16 };
    const int seen = AsUnprivileged(base.path(), [&]() -> int {
        int faults = 0;
        {
            // The inner scope destroys the first game before the second starts on the same folder,
            // which would otherwise still be in use by another copy.
            Game t([&](FakeDesktop& d) { d.UseFolder(base.path()); });
            // Six files are unreadable, yet they share a single notice.
            if (t.g.StartUpNotices.size() != 1) faults |= kNotTold;
            PlayABit(t);
            t.AddedProblemInPlay();
            t.desktop.answers = {Desktop::Answer::Yes};
            SaveFromMenu(t.g, t.desktop);
            if (!t.g.JustSaved || !t.desktop.errors.empty()) faults |= kNotSaved;
            // Italic differs from the bold laid down in the old Font.dat, so italic on the next
            // start can only come from this choice.
            t.desktop.fontChoices = {ChosenFont{QStringLiteral("IPAPGothic"), FontStyle::Italic, 12}};
            ChooseTypeface(t.g, t.desktop);
            if (!t.desktop.errors.empty()) faults |= kFontNotStored;
            t.Quit();
        }
        Game next([&](FakeDesktop& d) { d.UseFolder(base.path()); });
        if (!next.g.StartUpNotices.isEmpty()) faults |= kToldAgain;
        // The number at offset 684 of the save block is the round saved, here round 1.
        if (ReadInt32(next.g.SaveBlock, 684) != 1 || next.g.BallLabel[0][0].Font.Style != FontStyle::Italic)
            faults |= kSaveNotRead;
        return faults;
    });
    EXPECT_EQ(seen, 0) << "faults seen: " << seen;
    const Files after = EntriesIn(data);
    for (const char* name : {"record.dat", "record2.dat", "record3.dat", "TuikaMondai.ini", "savedgame.ini", "Font.dat"}) {
        // at() throws for a missing name, so the count is asserted first.
        ASSERT_EQ(after.count(QString::fromLatin1(name)), 1u) << name;
        EXPECT_TRUE(after.at(QString::fromLatin1(name)).startsWith("file 600: ")) << name << ": 0200 with the owner's read added";
    }
}

// EACCES has separate wording for reading and writing, while EIO shares one text. EXDEV stands for
// errors without a text of their own and gets the general sentence with its number, 18 on Linux.
TEST(FilesTheGameCannotRead, ReasonsSayWhatHappenedNotThatItFailed) {
    const std::pair<QString, QString> cases[] = {
        {WriteFailureReason(EACCES), QStringLiteral("書き込みが許可されていません。")},
        {ReadFailureReason(EACCES), QStringLiteral("読み取りが許可されていません。ファイルの権限を確かめてください。")},
        {ReadFailureReason(EIO), QStringLiteral("ディスクの読み書きでエラーが起きました。")},
        {WriteFailureReason(EIO), QStringLiteral("ディスクの読み書きでエラーが起きました。")},
        {WriteFailureReason(EXDEV), QStringLiteral("予期しないエラーが起きました（エラー番号 18）。")},
        {ReadFailureReason(EXDEV), QStringLiteral("予期しないエラーが起きました（エラー番号 18）。")},
        {WriteFailureReason(ENOENT), QStringLiteral("保存先のフォルダーが見つかりません。")},
    };
    for (const auto& [reason, expected] : cases) EXPECT_EQ(reason, expected);
}

}  // namespace
