#include "WriteFailure.h"

#include <cerrno>

QString WriteFailureReason(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT: return QStringLiteral("ディスクの空き容量が足りません。");
        case EACCES:
        case EPERM: return QStringLiteral("書き込みが許可されていません。");
        case EROFS: return QStringLiteral("書き込みのできないディスクです。");
        case ENOENT:
        case ENOTDIR: return QStringLiteral("保存先のフォルダーがありません。");
        case EFBIG: return QStringLiteral("ファイルが大きすぎます。");
        case EIO: return QStringLiteral("ディスクの読み書きでエラーが起きました。");
        case kNotARegularFile:
            return QStringLiteral("ゲームのファイルではないものが置かれています。取り除いてから、もう一度保存してください。");
        default: return QStringLiteral("書き込めませんでした（エラー番号 %1）。").arg(error);
    }
}

QString FolderRefusedReason(int error) {
    const QString why = error == EROFS ? QStringLiteral("書き込みのできないディスクにあるフォルダーです。")
                                       : QStringLiteral("このフォルダーには書き込みが許可されていません。");
    return why + QStringLiteral("ファイルは一つも変えていません。");
}
