#include "OtherCopy.h"

#include <QCryptographicHash>
#include <QSocketNotifier>
#include <QWidget>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// One name per account and player's folder. The first byte 0 puts it in the abstract namespace.
socklen_t AddressOf(const QString& playerFolder, sockaddr_un& address) {
    const QByteArray hash = QCryptographicHash::hash(playerFolder.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    const QByteArray name = "mojifuru-" + QByteArray::number(::getuid()) + '-' + hash;
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name.size()));
}

}  // namespace

ComesForwardOnKnock::ComesForwardOnKnock(QWidget* window, const QString& playerFolder) : window_(window) {
    sockaddr_un address{};
    const socklen_t length = AddressOf(playerFolder, address);
    socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket_ < 0) return;
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(socket_, 4) != 0) {
        ::close(socket_);
        socket_ = -1;
        return;
    }
    notifier_ = new QSocketNotifier(socket_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        for (int knock; (knock = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) ::close(knock);
        window_->showNormal();
        window_->raise();
        window_->activateWindow();
    });
}

ComesForwardOnKnock::~ComesForwardOnKnock() {
    delete notifier_;
    if (socket_ >= 0) ::close(socket_);
}

void KnockOnOtherCopy(const QString& playerFolder) {
    sockaddr_un address{};
    const socklen_t length = AddressOf(playerFolder, address);
    const int knock = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (knock < 0) return;
    (void)::connect(knock, reinterpret_cast<sockaddr*>(&address), length);
    ::close(knock);
}
