#include "FileTransaction.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "WriteFailure.h"

namespace {

std::function<void(const char*, const QString&)>& Observer() {
    static std::function<void(const char*, const QString&)> observer;
    return observer;
}

void Step(const char* step, const QString& file) {
    if (Observer()) Observer()(step, file);
}

const QString kRecordName = QStringLiteral(".mojifuru-commit");
const QByteArray kRecordHeader = "mojifuru files written together";
constexpr qint64 kMaxRecordBytes = 4096;

QString TempName(const QString& name) { return QLatin1Char('.') + name + QStringLiteral(".new"); }
QByteArray Native(const QString& s) { return QFile::encodeName(s); }

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    // Closing can report a write that failed late (NFS, quotas): it is checked too.
    int Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

int WriteAll(int fd, const QByteArray& bytes, off_t offset) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), offset + done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        done += n;
    }
    return 0;
}

// Some file systems cannot sync a folder; that is no reason to fail a save.
int SyncFolder(int dirfd, const QString& folder) {
    Step("sync", folder);
    if (::fsync(dirfd) == 0 || errno == EINVAL || errno == EROFS) return 0;
    return errno;
}

bool IsRegularOrLink(int dirfd, const QString& name) {
    struct stat st{};
    return ::fstatat(dirfd, Native(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode));
}

// Writes a new hidden file, synced, never through a link. 0 or the error.
int WriteNewFile(int dirfd, const QString& name, const QByteArray& bytes, mode_t mode) {
    const QByteArray native = Native(name);
    if (IsRegularOrLink(dirfd, name)) {
        Step("remove", name);
        ::unlinkat(dirfd, native.constData(), 0);
    }
    Step("create", name);
    Fd fd(::openat(dirfd, native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!fd.ok()) return errno;
    Step("write", name);
    if (const int err = WriteAll(fd.get(), bytes, 0)) return err;
    Step("sync", name);
    if (::fsync(fd.get()) != 0) return errno;
    return fd.Close();
}

// The permissions the file being replaced had, so a save does not change them.
mode_t ModeToKeep(int dirfd, const QString& name) {
    struct stat st{};
    if (::fstatat(dirfd, Native(name).constData(), &st, 0) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    return 0666;
}

bool KnownName(const QString& name, const QStringList& knownNames) {
    return !name.contains(QLatin1Char('/')) && knownNames.contains(name, Qt::CaseInsensitive);
}

}  // namespace

FileTransaction::FileTransaction(QString folder) : folder_(std::move(folder)) {}

void FileTransaction::Put(const QString& name, const QByteArray& bytes) { entries_.push_back({name, bytes, false}); }

void FileTransaction::Remove(const QString& name) { entries_.push_back({name, {}, true}); }

bool FileTransaction::Commit() {
    if (entries_.empty()) return true;
    const QDir dir(folder_);
    auto fail = [&](const QString& name, int err) {
        FailedPath = dir.filePath(name);
        FailureReason = WriteFailureReason(err);
        return false;
    };

    Fd dirfd(::open(Native(folder_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dirfd.ok()) return fail(entries_.front().Name, errno);
    // Only the game's own regular files are replaced (or a link standing in their place).
    for (const Entry& e : entries_) {
        struct stat st{};
        if (::fstatat(dirfd.get(), Native(e.Name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
            return fail(e.Name, kNotARegularFile);
    }

    std::vector<QString> written;
    auto discard = [&] {
        for (const QString& temp : written) ::unlinkat(dirfd.get(), Native(temp).constData(), 0);
    };
    for (const Entry& e : entries_) {
        if (e.Delete) continue;
        const int err = WriteNewFile(dirfd.get(), TempName(e.Name), e.Bytes, ModeToKeep(dirfd.get(), e.Name));
        if (err == 0) {
            written.push_back(TempName(e.Name));
            continue;
        }
        ::unlinkat(dirfd.get(), Native(TempName(e.Name)).constData(), 0);
        discard();
        // A folder the player may not write, with files that may be: rewrite them in place.
        if (written.empty() && (err == EACCES || err == EPERM)) return CommitInPlace(dirfd.get(), err);
        return fail(e.Name, err);
    }

    // One file alone is replaced by one rename, whole already; a set needs its record.
    const bool needsRecord = entries_.size() > 1;
    if (needsRecord) {
        QByteArray record = kRecordHeader + '\n';
        for (const Entry& e : entries_) record += (e.Delete ? "delete " : "put ") + e.Name.toUtf8() + '\n';
        record += "end\n";
        int err = WriteNewFile(dirfd.get(), TempName(kRecordName), record, 0666);
        if (err == 0) err = SyncFolder(dirfd.get(), folder_);
        if (err == 0) {
            Step("rename", kRecordName);
            if (::renameat(dirfd.get(), Native(TempName(kRecordName)).constData(), dirfd.get(),
                           Native(kRecordName).constData()) != 0)
                err = errno;
        }
        if (err == 0) err = SyncFolder(dirfd.get(), folder_);
        if (err != 0) {
            written.push_back(TempName(kRecordName));
            discard();
            ::unlinkat(dirfd.get(), Native(kRecordName).constData(), 0);
            return fail(kRecordName, err);
        }
    }

    // From here the new set stands: what a failure leaves, start-up finishes from the record.
    for (const Entry& e : entries_) {
        const QByteArray native = Native(e.Name);
        if (e.Delete) {
            if (!IsRegularOrLink(dirfd.get(), e.Name)) continue;
            Step("remove", e.Name);
            if (::unlinkat(dirfd.get(), native.constData(), 0) != 0 && errno != ENOENT) return fail(e.Name, errno);
        } else {
            Step("rename", e.Name);
            if (::renameat(dirfd.get(), Native(TempName(e.Name)).constData(), dirfd.get(), native.constData()) != 0)
                return fail(e.Name, errno);
        }
    }
    if (const int err = SyncFolder(dirfd.get(), folder_)) return fail(entries_.front().Name, err);
    if (needsRecord) {
        Step("remove", kRecordName);
        ::unlinkat(dirfd.get(), Native(kRecordName).constData(), 0);
        SyncFolder(dirfd.get(), folder_);
    }
    return true;
}

bool FileTransaction::CommitInPlace(int dirfd, int folderError) {
    const QDir dir(folder_);
    for (const Entry& e : entries_) {
        auto fail = [&](int err) {
            FailedPath = dir.filePath(e.Name);
            FailureReason = WriteFailureReason(err);
            return false;
        };
        Step("write", e.Name);
        Fd fd(::openat(dirfd, Native(e.Name).constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
        if (!fd.ok()) {
            if (errno == ENOENT && e.Delete) continue;
            // A missing file cannot be made in this folder; a link cannot be replaced in it.
            return fail(errno == ENOENT ? folderError : errno == ELOOP ? kLinkNotFollowed : errno);
        }
        struct stat st{};
        if (::fstat(fd.get(), &st) != 0) return fail(errno);
        if (!S_ISREG(st.st_mode)) return fail(kNotARegularFile);
        // A file that cannot be deleted here is emptied: an empty list holds no problem either.
        const QByteArray bytes = e.Delete ? QByteArray() : e.Bytes;
        if (const int err = WriteAll(fd.get(), bytes, 0)) return fail(err);
        if (::ftruncate(fd.get(), off_t(bytes.size())) != 0) return fail(errno);
        Step("sync", e.Name);
        if (::fsync(fd.get()) != 0) return fail(errno);
        if (const int err = fd.Close()) return fail(err);
    }
    return true;
}

void RecoverInterruptedWrites(const QString& folder, const QStringList& knownNames) {
    Fd dirfd(::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dirfd.ok()) return;

    struct stat st{};
    const QByteArray record = Native(kRecordName);
    if (::fstatat(dirfd.get(), record.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        QByteArray text;
        if (S_ISREG(st.st_mode)) {
            QFile file(QDir(folder).filePath(kRecordName));
            if (file.open(QIODevice::ReadOnly)) text = file.read(kMaxRecordBytes);
        }
        const QList<QByteArray> lines = text.split('\n');
        // Whole: the header, then put and delete lines of the game's own files, then "end".
        bool whole = lines.size() >= 3 && lines.front() == kRecordHeader && lines[lines.size() - 2] == "end" &&
                     lines.back().isEmpty();
        for (qsizetype i = 1; whole && i + 2 < lines.size(); ++i) {
            const QByteArray& line = lines[i];
            const bool put = line.startsWith("put "), del = line.startsWith("delete ");
            whole = (put || del) && KnownName(QString::fromUtf8(line.mid(put ? 4 : 7)), knownNames);
        }
        for (qsizetype i = 1; whole && i + 2 < lines.size(); ++i) {
            const bool put = lines[i].startsWith("put ");
            const QString name = QString::fromUtf8(lines[i].mid(put ? 4 : 7));
            if (put && IsRegularOrLink(dirfd.get(), TempName(name)))
                ::renameat(dirfd.get(), Native(TempName(name)).constData(), dirfd.get(), Native(name).constData());
            if (!put && IsRegularOrLink(dirfd.get(), name)) ::unlinkat(dirfd.get(), Native(name).constData(), 0);
        }
        ::fsync(dirfd.get());
        if (S_ISREG(st.st_mode)) ::unlinkat(dirfd.get(), record.constData(), 0);
    }

    // Temporaries of a set that never reached its record.
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (!entry.startsWith(QLatin1Char('.')) || !entry.endsWith(QStringLiteral(".new"))) continue;
        const QString inner = entry.mid(1, entry.size() - 5);
        if (inner != kRecordName && !KnownName(inner, knownNames)) continue;
        if (IsRegularOrLink(dirfd.get(), entry)) ::unlinkat(dirfd.get(), Native(entry).constData(), 0);
    }
    ::fsync(dirfd.get());
}

void SetFileStepObserverForTests(std::function<void(const char* step, const QString& file)> observer) {
    Observer() = std::move(observer);
}
