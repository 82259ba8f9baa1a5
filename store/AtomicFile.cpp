/*
 * Writes or deletes a single file, its name resolved against the game's base directory. Both
 * functions return true on success, and false only after an error box has given the path and the
 * reason.
 */
#include "AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "../core/BaseDirFiles.h"
#include "../core/Desktop.h"
#include "../core/GameState.h"

namespace {

void ReportWriteFailure(Desktop& desktop, const QString& path, const QString& reason) {
    desktop.ShowError(QStringLiteral("ファイルに書き込めませんでした。\r%1\r%2").arg(path, reason));
}

}  // namespace

bool WriteWholeFile(GameState& g, Desktop& desktop, const QString& name, const QByteArray& bytes) {
    const QString path = ResolvePath(g.BaseDir, name);
    QSaveFile file(path);
    // The data folder is never created: without it, saving fails and says so.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        // A short write also ends here, with commit() skipped, so the old file is not replaced.
        ReportWriteFailure(desktop, path, file.errorString());
        return false;
    }
    return true;
}

bool DeleteFileIfExists(GameState& g, Desktop& desktop, const QString& name) {
    const QString path = ResolvePath(g.BaseDir, name);
    // A file already absent counts as deleted, so repeating the call does no harm.
    if (!QFileInfo::exists(path)) return true;
    QFile file(path);
    if (file.remove()) return true;
    ReportWriteFailure(desktop, path, file.errorString());
    return false;
}
