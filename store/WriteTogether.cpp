#include "WriteTogether.h"

#include <QFileInfo>

#include "../core/BaseDirFiles.h"
#include "../core/Desktop.h"
#include "../core/GameState.h"
#include "../core/HeldBoxes.h"
#include "FileTransaction.h"
#include "SaveFileNames.h"

bool WriteTogether(GameState& g, Desktop& desktop, const std::vector<FileChange>& changes) {
    if (changes.empty()) return true;
    // Every file of a set lives in the data folder.
    const QString folder = QFileInfo(ResolvePath(g.BaseDir, changes.front().Name)).path();
    FileTransaction transaction(folder);
    for (const FileChange& change : changes) {
        const QFileInfo path(ResolvePath(g.BaseDir, change.Name));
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
    QStringList names;
    for (const QString& file : WrittenFiles()) names << QFileInfo(ResolvePath(g.BaseDir, file)).fileName();
    RecoverInterruptedWrites(QFileInfo(ResolvePath(g.BaseDir, kRecordFile)).path(), names);
}
