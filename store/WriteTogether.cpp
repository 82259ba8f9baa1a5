#include "WriteTogether.h"

#include "../core/BaseDirFiles.h"
#include "../core/Desktop.h"
#include "../core/FileSystem.h"
#include "../core/GameFileNames.h"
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

// Every file the game writes in `folder`, named as it stands there.
QStringList KnownNamesIn(const GameState& g, const QString& folder) {
    QStringList names;
    FolderListings listings;  // most of the files are not there: their folder is listed once
    for (const QString& file : WrittenFiles()) {
        const FolderAndName path = Split(GameFilePath(g, file, &listings));
        if (!path.Name.isEmpty() && path.Folder == folder) names << path.Name;
    }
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
                      QStringLiteral("ホームフォルダーが見つからないため、ファイルを保存できません。ファイルは一つも書いていません。"));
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
    FileTransaction transaction(fs, folder, KnownNamesIn(g, folder));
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
        reason += QStringLiteral("\rゲームを自分のフォルダーにコピーするか、パッケージをインストールすると、保存できるようになります。");
    ReportFailure(g, desktop, transaction.FailedPath, reason);
    return false;
}

void RecoverInterruptedSave(const GameState& g) {
    QStringList folders;
    for (const QString& file : WrittenFiles()) {
        const QString folder = Split(GameFilePath(g, file)).Folder;
        if (!folder.isEmpty() && !folders.contains(folder)) folders << folder;
    }
    for (const QString& folder : folders) RecoverInterruptedWrites(*g.Files, folder, KnownNamesIn(g, folder));
}
