#include "WriteTogether.h"

#include "../core/BaseDirFiles.h"
#include "../core/Desktop.h"
#include "../core/FileSystem.h"
#include "../core/GameFileNames.h"
#include "../core/GameFolders.h"
#include "../core/GameState.h"
#include "../core/HeldBoxes.h"
#include "FileTransaction.h"
#include "WriteFailure.h"

namespace {

struct FolderAndName {
    QString Folder, Name;
};

FolderAndName Split(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return {path.left(slash), path.mid(slash + 1)};
}

// A file the game writes: the folder it lives in as that stands on disk, and its name as the
// game spells it (a transaction matches names without regard to letter case).
struct WrittenFile {
    QString Folder, Name;
};

// Every file the game writes. Only folders are looked up, once for all the files that share one:
// recovery and every write need them all, and most of the files are not there.
QList<WrittenFile> WrittenFilesOnDisk(const GameState& g) {
    QList<WrittenFile> files;
    QHash<QString, QString> found;  // a folder as the game names it → where it stands
    FolderListings listings;
    for (const QString& file : WrittenFiles()) {
        const qsizetype slash = file.lastIndexOf(QLatin1Char('\\'));
        const QString base = FolderOf(g.Folders, file), within = file.left(slash + 1);
        const QString named = base + QLatin1Char('\0') + within;
        auto at = found.constFind(named);
        if (at == found.constEnd()) {
            QString there = ResolvePath(*g.Files, base, within, &listings);
            if (there.endsWith(QLatin1Char('/'))) there.chop(1);
            at = found.insert(named, there);
        }
        files << WrittenFile{*at, file.mid(slash + 1)};
    }
    return files;
}

QStringList NamesIn(const QList<WrittenFile>& files, const QString& folder) {
    QStringList names;
    for (const WrittenFile& file : files)
        if (file.Folder == folder) names << file.Name;
    return names;
}

void ReportFailure(GameState& g, Desktop& desktop, const QString& path, const QString& reason) {
    ShowErrorBox(g, desktop, QStringLiteral("ファイルに書き込めませんでした。\r%1\r%2").arg(path, reason));
}

}  // namespace

bool WriteTogether(GameState& g, Desktop& desktop, const std::vector<FileChange>& changes) {
    if (changes.empty()) return true;
    FileSystem& fs = *g.Files;
    // Every file of a set lives in one folder.
    const QString folder = Split(GameFilePath(g, changes.front().Name)).Folder;
    if (folder.isEmpty()) {
        ReportFailure(g, desktop, changes.front().Name,
                      QStringLiteral("ホームフォルダーが見つからないため、ファイルを保存できません。"
                                     "環境変数 HOME に自分のホームフォルダーを設定してから、ゲームを起動し直してください。"));
        return false;
    }
    // Installed, the player's folder is made on the first write; beside the executable the
    // data folder is the install's, and never made.
    if (g.Folders.Installed) {
        if (const int err = MakeFolderPath(fs, folder)) {
            ReportFailure(g, desktop, folder, QStringLiteral("保存先のフォルダーを作れませんでした。") + WriteFailureReason(err));
            return false;
        }
    }
    FileTransaction transaction(fs, folder, NamesIn(WrittenFilesOnDisk(g), folder));
    for (const FileChange& change : changes) {
        const FolderAndName path = Split(GameFilePath(g, change.Name));
        Q_ASSERT(path.Folder == folder);
        if (change.Bytes) transaction.Put(path.Name, *change.Bytes);
        else transaction.Remove(path.Name);
    }
    if (transaction.Commit()) return true;
    QString reason = transaction.FailureReason;
    // Beside the executable the folder is the install's: the player's way out is a copy of
    // their own or the package, whose files live in the player's folders.
    if (transaction.FolderRefused && !g.Folders.Installed)
        reason += QStringLiteral("\rゲームをホームフォルダーなど書き込める場所にコピーするか、パッケージ版をインストールすると、"
                                 "保存できるようになります。");
    ReportFailure(g, desktop, transaction.FailedPath, reason);
    return false;
}

void RecoverInterruptedSave(const GameState& g) {
    const QList<WrittenFile> files = WrittenFilesOnDisk(g);
    QStringList folders;
    for (const WrittenFile& file : files)
        if (!file.Folder.isEmpty() && !folders.contains(file.Folder)) folders << file.Folder;
    for (const QString& folder : folders) RecoverInterruptedWrites(*g.Files, folder, NamesIn(files, folder));
}
