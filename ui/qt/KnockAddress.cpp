#include "KnockAddress.h"

#include <QCryptographicHash>
#include <cstddef>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder only this account can enter: anyone else who could would be able to bind the name
// first, or read who plays.
bool IsPrivateFolder(const QByteArray& path) {
    struct stat st {};
    return path.startsWith('/') && ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

}  // namespace

KnockAddress KnockAddressFor(const QString& playerFolder) {
    const QByteArray hash = QCryptographicHash::hash(playerFolder.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    KnockAddress at;
    at.Address.sun_family = AF_UNIX;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray file = runtime + "/mojifuru-" + hash;
    if (IsPrivateFolder(runtime) && size_t(file.size()) < sizeof at.Address.sun_path) {
        at.SocketFile = file;
        std::memcpy(at.Address.sun_path, file.constData(), size_t(file.size()));
        at.Length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(file.size()) + 1);
        return at;
    }
    // The first byte 0 puts it in the abstract namespace, shared by every account: the uid keeps
    // players apart.
    const QByteArray name = "mojifuru-" + QByteArray::number(::getuid()) + '-' + hash;
    std::memcpy(at.Address.sun_path + 1, name.constData(), size_t(name.size()));
    at.Length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name.size()));
    return at;
}
