#include "OtherCopy.h"

#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "KnockAddress.h"

namespace {

constexpr int kKnockPatienceMs = 1000;
constexpr int kRetryMs = 50;

// Only a socket: anything else in its place is not ours to remove, and then no one listens.
void RemoveStaleSocket(const QByteArray& file) {
    struct stat st {};
    if (::lstat(file.constData(), &st) == 0 && S_ISSOCK(st.st_mode)) ::unlink(file.constData());
}

// A listener that takes no knocks (stopped, or someone else's socket under the name) fills its
// queue; then a non-blocking connect says EAGAIN at once, and is tried again until time is up.
bool ConnectWithin(int knock, const KnockAddress& at, int ms) {
    const QDeadlineTimer deadline(ms);
    for (;;) {
        if (::connect(knock, at.Raw(), at.Length) == 0) return true;
        if (errno == EINPROGRESS) {
            pollfd ready{knock, POLLOUT, 0};
            int error = 0;
            socklen_t size = sizeof error;
            return ::poll(&ready, 1, int(deadline.remainingTime())) == 1 &&
                   ::getsockopt(knock, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
        }
        if ((errno != EAGAIN && errno != EINTR) || deadline.hasExpired()) return false;
        ::poll(nullptr, 0, int(std::min<qint64>(kRetryMs, deadline.remainingTime())));
    }
}

}  // namespace

ComesForwardOnKnock::ComesForwardOnKnock(QWidget* window, const QString& playerFolder) : window_(window) {
    const KnockAddress at = KnockAddressFor(playerFolder);
    socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket_ < 0) return;
    if (!at.SocketFile.isEmpty()) RemoveStaleSocket(at.SocketFile);
    if (::bind(socket_, at.Raw(), at.Length) != 0 || ::listen(socket_, 4) != 0) {
        ::close(socket_);
        socket_ = -1;
        return;
    }
    struct stat st {};
    if (!at.SocketFile.isEmpty() && ::lstat(at.SocketFile.constData(), &st) == 0) {
        socketFile_ = at.SocketFile;
        fileDevice_ = st.st_dev;
        fileInode_ = st.st_ino;
    }
    notifier_ = new QSocketNotifier(socket_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        // Nothing is read: the knock is the connection itself.
        for (int knock; (knock = ::accept4(socket_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) ::close(knock);
        window_->showNormal();
        window_->raise();
        window_->activateWindow();
    });
}

ComesForwardOnKnock::~ComesForwardOnKnock() {
    delete notifier_;
    if (socket_ >= 0) ::close(socket_);
    struct stat st {};
    if (!socketFile_.isEmpty() && ::lstat(socketFile_.constData(), &st) == 0 && st.st_dev == fileDevice_ &&
        st.st_ino == fileInode_)
        ::unlink(socketFile_.constData());
}

bool KnockOnOtherCopy(const QString& playerFolder) {
    const KnockAddress at = KnockAddressFor(playerFolder);
    const int knock = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (knock < 0) return false;
    const bool answered = ConnectWithin(knock, at, kKnockPatienceMs);
    ::close(knock);
    return answered;
}
