/*
 * Carries out the FileSystem interface with POSIX calls, encoding each path for the system on the
 * way in. The calls that can fail with a reason return 0 or the errno value; Stat and Names answer
 * a failure with an empty result instead. A Handle is a plain file descriptor, which the caller
 * owns after CreateNew or LockFolder returns 0. CreateNew, Append, Sync, Close, Rename and
 * SyncFolder, called in that order, replace a file so that its old name never shows half-written
 * content.
 */
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <functional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileSystem.h"

namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// Repeats a call that a signal interrupted. The call must return a negative number and set errno
// on failure; any other error ends the loop and is left in errno for the caller.
int Retried(const std::function<int()>& call) {
    int result;
    do result = call();
    while (result < 0 && errno == EINTR);
    return result;
}

class Posix final : public FileSystem {
public:
    Entry Stat(const QString& path, bool followLink) override {
        struct stat st{};
        const QByteArray native = Native(path);
        // lstat describes a link itself, so Kind::Link can come out only when followLink is false.
        if ((followLink ? ::stat(native.constData(), &st) : ::lstat(native.constData(), &st)) != 0) return {};
        Entry e;
        e.Type = S_ISREG(st.st_mode) ? Kind::File : S_ISDIR(st.st_mode) ? Kind::Folder : S_ISLNK(st.st_mode) ? Kind::Link : Kind::Other;
        e.Size = st.st_size;
        // Keeps the permission, set-id and sticky bits and drops the file type: 0100644 becomes
        // 0644.
        e.Mode = st.st_mode & 07777;
        e.What = S_ISFIFO(st.st_mode)                          ? Special::Pipe
                 : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? Special::Device
                 : S_ISSOCK(st.st_mode)                        ? Special::Socket
                                                               : Special::Unknown;
        return e;
    }

    QStringList Names(const QString& folder) override {
        QStringList names;
        const int fd = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return names;
        // On success the stream takes over the descriptor and closedir closes it; only the failure
        // branch closes it directly.
        DIR* dir = ::fdopendir(fd);
        if (!dir) {
            ::close(fd);
            return names;
        }
        while (const dirent* entry = ::readdir(dir)) {
            const QString name = QFile::decodeName(entry->d_name);
            if (name != QStringLiteral(".") && name != QStringLiteral("..")) names << name;
        }
        ::closedir(dir);
        return names;
    }

    int Read(const QString& path, qint64 maxBytes, QByteArray& bytes) override {
        bytes.clear();
        // Non-blocking, so a pipe in a file's place cannot hang the game; it is refused below.
        const int fd = Retried([&] { return ::open(Native(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); });
        if (fd < 0) return errno;
        struct stat st{};
        // Checks the open descriptor, not the path, so the file examined is the one read. Whatever
        // is not a regular file is reported as EISDIR, folder or not.
        int err = ::fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EISDIR;
        // What lies beyond the limit is never read, however large the file.
        while (!err && bytes.size() < maxBytes) {
            char chunk[65536];
            // With maxBytes at 70000, the first request is for 65536 bytes and the next for at
            // most 4464.
            const ssize_t n = ::read(fd, chunk, size_t(std::min<qint64>(sizeof chunk, maxBytes - bytes.size())));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) err = errno;
            if (n <= 0) break;
            bytes.append(chunk, n);
        }
        ::close(fd);
        // A read that fails midway hands back nothing, so a part is never taken for the whole.
        if (err) bytes.clear();
        return err;
    }

    int MakeFolder(const QString& path) override {
        // Private to the player, as the base-directory rules ask of a folder made for them.
        return ::mkdir(Native(path).constData(), 0700) == 0 ? 0 : errno;
    }

    int CreateNew(const QString& path, int mode, Handle& file) override {
        // O_EXCL makes this fail with EEXIST when the name is taken, even by a dangling link, so
        // nothing existing is overwritten.
        file = Retried([&] {
            return ::open(Native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          mode_t(mode == kUsualMode ? 0666 : mode));
        });
        if (file < 0) return errno;
        // The umask cuts the mode given to open: 0666 under 022 becomes 0644. That is wanted for
        // kUsualMode; an explicit mode is set again here to hold exactly.
        if (mode == kUsualMode || ::fchmod(file, mode_t(mode)) == 0) return 0;
        const int err = errno;
        ::close(file);
        file = -1;
        return err;
    }

    int Append(Handle file, const QByteArray& bytes) override {
        qsizetype done = 0;
        while (done < bytes.size()) {
            // A write may take only some of the bytes; the next pass goes on from there.
            const ssize_t n = ::write(file, bytes.constData() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return errno;
            // No progress without an error would otherwise loop for ever.
            if (n == 0) return EIO;
            done += n;
        }
        return 0;
    }

    int Sync(Handle file) override { return ::fsync(file) == 0 ? 0 : errno; }

    // Not retried after EINTR: Linux has already released the descriptor by then, and a second
    // close could hit another file given the same number.
    int Close(Handle file) override { return ::close(file) == 0 ? 0 : errno; }

    int Rename(const QString& from, const QString& to) override {
        return ::rename(Native(from).constData(), Native(to).constData()) == 0 ? 0 : errno;
    }

    int Remove(const QString& path) override { return ::unlink(Native(path).constData()) == 0 ? 0 : errno; }

    int SyncFolder(const QString& folder) override {
        const int fd = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return errno;
        int err = ::fsync(fd) == 0 ? 0 : errno;
        // Some file systems cannot sync a folder at all; that is no reason to fail a save.
        if (err == EINVAL || err == EROFS) err = 0;
        ::close(fd);
        return err;
    }

    int LockFolder(const QString& folder, Handle& lock) override {
        // A lock on the folder itself: nothing to create, and the kernel drops it with the
        // process, so a copy that was killed leaves no stale lock behind.
        lock = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (lock < 0) return errno;
        // LOCK_NB returns at once with EWOULDBLOCK when the folder is already locked, instead of
        // waiting for the other holder. The lock lasts as long as the descriptor stays open.
        if (Retried([&] { return ::flock(lock, LOCK_EX | LOCK_NB); }) == 0) return 0;
        const int err = errno;
        ::close(lock);
        lock = -1;
        return err;
    }

    void Unlock(Handle lock) override {
        // Closing the descriptor releases the lock; the −1 left by a failed LockFolder is ignored.
        if (lock >= 0) ::close(lock);
    }
};

}  // namespace

FileSystem& PosixFileSystem() {
    static Posix posix;
    return posix;
}
