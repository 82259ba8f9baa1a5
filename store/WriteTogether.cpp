#include "WriteTogether.h"

#include <QDir>
#include <QFileInfo>

#include "../core/BaseDirFiles.h"
#include "../core/Desktop.h"
#include "../core/GameState.h"
#include "../core/HeldBoxes.h"
#include "FileTransaction.h"
#include "../core/GameFileNames.h"

bool WriteTogether(GameState& g, Desktop& desktop, const std::vector<FileChange>& changes) {
    if (changes.empty()) return true;
    // Every file of a set lives in one folder.
    const QString folder = QFileInfo(GameFilePath(g, changes.front().Name)).path();
    // Installed, the player's folder is made on the first write; beside the executable the
    // data folder is the install's, and never made.
    if (g.Folders.Installed && !QDir().mkpath(folder)) {
        ShowErrorBox(g, desktop, QStringLiteral("ファイルに書き込めませんでした。\r%1\r%2")
                                     .arg(folder, QStringLiteral("保存先のフォルダーを作れませんでした。")));
        return false;
    }
    FileTransaction transaction(folder);
    for (const FileChange& change : changes) {
        const QFileInfo path(GameFilePath(g, change.Name));
        Q_ASSERT(path.path() == folder);
        if (change.Bytes) transaction.Put(path.fileName(), *change.Bytes);
        else transaction.Remove(path.fileName());
    }
    if (transaction.Commit()) return true;
    ShowErrorBox(g, desktop, QStringLiteral("ファイルに書き込めませんでした。\r%1\r%2")
                          .arg(transaction.FailedPath, transaction.FailureReason));
    return false;
}

void RecoverInterruptedSave(const GameState& g) {
    QStringList names, folders;
    for (const QString& file : WrittenFiles()) {
        const QFileInfo path(GameFilePath(g, file));
        names << path.fileName();
        if (!folders.contains(path.path())) folders << path.path();
    }
    for (const QString& folder : folders) RecoverInterruptedWrites(folder, names);
}
