#include "UnreadableFiles.h"

#include <cerrno>

#include "../core/BaseDirFiles.h"
#include "../core/FileSystem.h"
#include "../core/GameFileNames.h"
#include "../core/GameState.h"
#include "WriteFailure.h"

namespace {

bool Noted(const GameState& g, const QStringList& names) {
    for (const UnreadableFile& file : g.UnreadableFiles)
        if (names.contains(file.Name, Qt::CaseInsensitive)) return true;
    return false;
}

}  // namespace

std::optional<QByteArray> ReadAtStartUp(GameState& g, const QString& name, qint64 maxBytes) {
    GameFileRead read = ReadGameFileTelling(g, name, maxBytes);
    if (read.Error) {
        // The read says only that it was not a regular file; the player is told what it is.
        const QString reason = read.Error == EISDIR ? NotAFileReason(g.Files->Stat(read.Path, true))
                                                    : ReadFailureReason(read.Error);
        g.UnreadableFiles.push_back({name, read.Path, reason});
    }
    return std::move(read.Bytes);
}

bool SavedGameUnreadable(const GameState& g) {
    return Noted(g, {kRecordFile, kRecord2File, kRecord3File, kAddedInPlayFile, kSavedGameExtrasFile});
}

void TellUnreadableFiles(GameState& g) {
    if (g.UnreadableFiles.isEmpty()) return;
    QString notice = QStringLiteral("以下のファイルは見つかりましたが、読み込めませんでした。");
    for (const UnreadableFile& file : g.UnreadableFiles) notice += QStringLiteral("\r\r%1\r%2").arg(file.Path, file.Reason);
    notice += QLatin1Char('\r');
    if (SavedGameUnreadable(g)) {
        const bool bestScores = Noted(g, {kRecordFile, kRecord3File});
        notice += QStringLiteral("\r前回のゲームを読み込めないため、続きから始めることはできません。") +
                  (bestScores ? QStringLiteral("このままゲームを保存したり最高記録を更新したりすると、")
                              : QStringLiteral("このままゲームを保存すると、")) +
                  QStringLiteral("読み込めなかったファイルは上書きされます。続きから遊ぶには、いったんゲームを終え、"
                                 "上のファイルを読めるようにしてから起動し直してください。");
    }
    // Each file's settings in the menu's words: the typeface's name and the switches live in the
    // one, only its bold and italic in the other.
    if (Noted(g, {kSettingsFile}))
        notice += QStringLiteral("\r書体・サウンドを鳴らす・苦手な熟語を多めに出す・出題範囲は、はじめの設定のまま始めます。");
    if (Noted(g, {kFontStyleFile})) notice += QStringLiteral("\r書体の太字と斜体は、はじめの設定のまま始めます。");
    g.StartUpNotices << notice;
}
