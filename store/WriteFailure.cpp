/*
 * Turns errno values, and what a file system entry turns out to be, into Japanese sentences for
 * the player. The reading and writing functions each answer the codes whose wording is their own
 * and pass the rest to one shared fallback, so an unforeseen code still yields a sentence. Nothing
 * here keeps state or touches the disk.
 */
#include "WriteFailure.h"

#include <cerrno>

namespace {

// The reasons that read the same for reading and writing. The box's heading already says
// which failed, so none of them says it again.
QString CommonReason(int error) {
    switch (error) {
        case EIO: return QStringLiteral("ディスクの読み書きでエラーが起きました。");
        case EFBIG: return QStringLiteral("ファイルが大きすぎます。");
        // The number stays in the text, so an errno without a sentence can still be told from
        // others.
        default: return QStringLiteral("予期しないエラーが起きました（エラー番号 %1）。").arg(error);
    }
}

}  // namespace

QString WriteFailureReason(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT: return QStringLiteral("ディスクの空き容量が足りません。");
        case EACCES:
        case EPERM: return QStringLiteral("書き込みが許可されていません。");
        case EROFS: return QStringLiteral("書き込みのできないディスクです。");
        case ENOENT:
        case ENOTDIR: return QStringLiteral("保存先のフォルダーが見つかりません。");
        // Only the code is known here, not what stands there, so an empty entry goes in;
        // ReadAtStartUp has the entry and passes it.
        case kNotARegularFile: return NotAFileReason({});
        default: return CommonReason(error);
    }
}

QString ReadFailureReason(int error) {
    switch (error) {
        case EACCES:
        case EPERM: return QStringLiteral("読み取りが許可されていません。ファイルの権限を確かめてください。");
        default: return CommonReason(error);
    }
}

QString NotAFileReason(const FileSystem::Entry& there) {
    using Special = FileSystem::Special;
    // Type is tested first; What matters only for an entry that is no folder.
    const QString what = there.Type == FileSystem::Kind::Folder ? QStringLiteral("フォルダー")
                         : there.What == Special::Pipe          ? QStringLiteral("名前付きパイプ")
                         : there.What == Special::Device        ? QStringLiteral("デバイス")
                         : there.What == Special::Socket        ? QStringLiteral("ソケット")
                                                                : QStringLiteral("ファイルではないもの");
    return QStringLiteral("ゲームのファイルが入る場所に、%1が置かれています。別の場所に移すか、名前を変えてください。").arg(what);
}

QString FolderRefusedReason(int error) {
    // Any code but EROFS gets the permission wording.
    return error == EROFS ? QStringLiteral("書き込みのできないディスクにあるフォルダーです。"
                                           "ディスクを書き込めるようにしてから、もう一度お試しください。")
                          : QStringLiteral("このフォルダーにはファイルを作る権限がありません。"
                                           "フォルダーの権限を確かめ、書き込めるようにしてから、もう一度お試しください。");
}
