#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <atomic>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <cstddef>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "Eventually.h"

#include "ui/qt/KnockAddress.h"
#include "ui/qt/OtherCopy.h"

namespace {

// The shared namespace is the whole machine's: ctest runs these tests side by side, each in a
// process of its own, so each names folders of its own.
const QString kFolderA = QStringLiteral("/home/a%1/.local/share/mojifuru/").arg(::getpid());
const QString kFolderB = QStringLiteral("/home/b%1/.local/share/mojifuru/").arg(::getpid());

// XDG_RUNTIME_DIR for one test, put back as it was after: a fresh folder of the given mode, or
// unset (nullopt); its path `pathLength` bytes long when given.
class RuntimeFolder {
public:
    explicit RuntimeFolder(std::optional<mode_t> mode, int pathLength = 0)
        : had_(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")), old_(qgetenv("XDG_RUNTIME_DIR")) {
        path_ = base_.path() + QStringLiteral("/run");
        if (pathLength > 0) path_ += QString(pathLength - int(path_.size()), QLatin1Char('x'));
        if (!mode) {
            qunsetenv("XDG_RUNTIME_DIR");
            return;
        }
        EXPECT_EQ(::mkdir(QFile::encodeName(path_).constData(), 0700), 0);
        EXPECT_EQ(::chmod(QFile::encodeName(path_).constData(), *mode), 0);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path_));
    }
    ~RuntimeFolder() {
        if (had_) qputenv("XDG_RUNTIME_DIR", old_);
        else qunsetenv("XDG_RUNTIME_DIR");
    }
    QString Path() const { return path_; }
    QStringList Entries() const { return QDir(path_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot); }

private:
    QTemporaryDir base_;
    QString path_;
    bool had_;
    QByteArray old_;
};

struct Scheme {
    const char* name;
    std::optional<mode_t> runtime;
};
const Scheme kSchemes[] = {{"a runtime folder of the player's alone", 0700}, {"no runtime folder", std::nullopt}};

// Knocks until one is not taken (the listener's queue is full), on a thread the watchdog can
// leave behind if a knock hangs. Whether that came within the watchdog's time.
struct KnockRun {
    bool returned = false;  // the run ended before the watchdog
    bool refused = false;   // and a knock was turned away
    int taken = 0;
};
KnockRun KnockUntilTurnedAway(const QString& folder, int watchdogMs) {
    struct Shared {
        std::atomic<int> taken{0};
        std::atomic<bool> refused{false};
        std::promise<void> done;
    };
    auto shared = std::make_shared<Shared>();
    std::future<void> done = shared->done.get_future();
    std::thread([shared, folder] {
        for (int n = 0; n < 10000 && !shared->refused; ++n) {
            if (KnockOnOtherCopy(folder)) ++shared->taken;
            else shared->refused = true;
        }
        shared->done.set_value();
    }).detach();
    KnockRun run;
    run.returned = done.wait_for(std::chrono::milliseconds(watchdogMs)) == std::future_status::ready;
    run.refused = shared->refused;
    run.taken = shared->taken;
    return run;
}

// A socket bound to `address` that listens and never takes anyone: a squatter, or a copy gone.
int BindAndNeverAccept(const KnockAddress& at) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::bind(fd, at.Raw(), at.Length), 0) << strerror(errno);
    EXPECT_EQ(::listen(fd, 0), 0);
    return fd;
}

TEST(OtherCopy, AKnockOnTheSameFoldersBringsTheWindowForwardAndOnOthersDoesNot) {
    for (const Scheme& scheme : kSchemes) {
        SCOPED_TRACE(scheme.name);
        RuntimeFolder runtime(scheme.runtime);
        QWidget window;
        {
            ComesForwardOnKnock forward(&window, kFolderA);
            if (scheme.runtime) {
                const QStringList entries = runtime.Entries();
                ASSERT_EQ(entries.size(), 1) << "one socket file while listening";
                struct stat st {};
                ASSERT_EQ(::lstat(QFile::encodeName(runtime.Path() + QLatin1Char('/') + entries[0]).constData(), &st), 0);
                EXPECT_TRUE(S_ISSOCK(st.st_mode));
            }
            EXPECT_FALSE(KnockOnOtherCopy(kFolderB)) << "no one listens for another player's folders";
            EXPECT_FALSE(Eventually([&] { return window.isVisible(); }, 300)) << "another player's folders";
            EXPECT_TRUE(KnockOnOtherCopy(kFolderA));
            EXPECT_TRUE(Eventually([&] { return window.isVisible(); }, 10000));
        }
        EXPECT_EQ(runtime.Entries(), QStringList()) << "the socket file goes with the listener";
        EXPECT_FALSE(KnockOnOtherCopy(kFolderA)) << "no one listens once it has gone";
    }
}

// A first copy that takes no knocks (stopped, or busy) fills its queue: later knocks give up
// instead of hanging, and the second copy can end.
TEST(OtherCopy, AKnockOnACopyThatTakesNoneGivesUpAndTheCopyCatchesUpLater) {
    for (const Scheme& scheme : kSchemes) {
        SCOPED_TRACE(scheme.name);
        RuntimeFolder runtime(scheme.runtime);
        QWidget window;
        ComesForwardOnKnock forward(&window, kFolderA);
        const KnockRun run = KnockUntilTurnedAway(kFolderA, 5000);
        ASSERT_TRUE(run.returned) << "a knock hung on a full queue after " << run.taken << " were taken";
        EXPECT_TRUE(run.refused) << "the queue never filled";
        EXPECT_GE(run.taken, 1);
        EXPECT_TRUE(Eventually([&] { return window.isVisible(); }, 10000)) << "the queued knocks are taken once it runs";
        window.hide();
        EXPECT_TRUE(KnockOnOtherCopy(kFolderA)) << "and it takes knocks again";
        EXPECT_TRUE(Eventually([&] { return window.isVisible(); }, 10000));
    }
}

TEST(OtherCopy, ANameSomeoneElseHoldsInTheSharedNamespaceNeverHangsTheKnock) {
    RuntimeFolder runtime(std::nullopt);
    const int squatter = BindAndNeverAccept(KnockAddressFor(kFolderA));
    QWidget window;
    ComesForwardOnKnock forward(&window, kFolderA);  // cannot listen: the name is taken
    const KnockRun run = KnockUntilTurnedAway(kFolderA, 5000);
    EXPECT_TRUE(run.returned) << "a knock hung on the squatter after " << run.taken << " were taken";
    EXPECT_TRUE(run.refused);
    ::close(squatter);
}

// In a runtime folder only the player enters, a socket under the name is a copy gone (the lock
// says no other runs): the listener takes its place. Anything but a socket is left alone.
TEST(OtherCopy, ASocketLeftInTheRuntimeFolderIsReplacedAndAnythingElseKept) {
    {
        RuntimeFolder runtime(0700);
        const KnockAddress at = KnockAddressFor(kFolderA);
        ASSERT_FALSE(at.SocketFile.isEmpty());
        const int left = BindAndNeverAccept(at);
        QWidget window;
        ComesForwardOnKnock forward(&window, kFolderA);
        EXPECT_TRUE(KnockOnOtherCopy(kFolderA));
        EXPECT_TRUE(Eventually([&] { return window.isVisible(); }, 10000));
        ::close(left);
    }
    {
        RuntimeFolder runtime(0700);
        const KnockAddress at = KnockAddressFor(kFolderA);
        QFile file(QFile::decodeName(at.SocketFile));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("mine");
        file.close();
        QWidget window;
        {
            ComesForwardOnKnock forward(&window, kFolderA);
            EXPECT_FALSE(KnockOnOtherCopy(kFolderA)) << "no socket to knock on";
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("mine"));
    }
}

// A runtime folder someone else could enter or owns (where another could take the name first)
// is not used: the knock goes through the shared namespace as without one.
TEST(OtherCopy, ARuntimeFolderNotThePlayersAloneIsNotUsed) {
    struct Case {
        const char* what;
        mode_t mode;
        bool otherOwner;
    };
    const Case cases[] = {{"its group may enter", 0710, false},
                          {"others may enter", 0701, false},
                          {"anyone may read and enter", 0755, false},
                          {"another account owns it", 0700, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RuntimeFolder runtime(c.mode);
        if (c.otherOwner) {
            if (::geteuid() != 0) continue;  // only root can give a folder away
            ASSERT_EQ(::chown(QFile::encodeName(runtime.Path()).constData(), 65534, 65534), 0);
        }
        QWidget window;
        ComesForwardOnKnock forward(&window, kFolderA);
        EXPECT_EQ(runtime.Entries(), QStringList()) << "nothing made in that folder";
        EXPECT_TRUE(KnockOnOtherCopy(kFolderA));
        EXPECT_TRUE(Eventually([&] { return window.isVisible(); }, 10000));
    }
}

// sun_path holds 108 bytes with its NUL. A socket file of 107 bytes is used; one of 108 goes to
// the shared namespace whole, never cut short or written past the address.
TEST(OtherCopy, ASocketFileAtTheAddressLimitIsUsedAndOneByteOverFallsBackToTheSharedName) {
    struct Case {
        const char* what;
        int runtimeLength;  // "/mojifuru-" and 32 hex digits follow it
        int socketFileLength;  // 0: the shared namespace
    };
    const Case cases[] = {{"107 bytes and the NUL", 65, 107}, {"108 bytes and the NUL", 66, 0}, {"well over", 200, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RuntimeFolder runtime(0700, c.runtimeLength);
        ASSERT_EQ(QFile::encodeName(runtime.Path()).size(), c.runtimeLength) << "the temporary folder's own path is too long";
        const KnockAddress at = KnockAddressFor(kFolderA);
        ASSERT_LE(size_t(at.Length), sizeof(sockaddr_un));
        if (c.socketFileLength > 0) {
            EXPECT_EQ(at.SocketFile.size(), c.socketFileLength);
            EXPECT_TRUE(at.SocketFile.startsWith(QFile::encodeName(runtime.Path()) + "/mojifuru-"));
            EXPECT_EQ(QByteArray(at.Address.sun_path), at.SocketFile);
            EXPECT_EQ(size_t(at.Length), offsetof(sockaddr_un, sun_path) + 108);
        } else {
            EXPECT_TRUE(at.SocketFile.isEmpty());
            EXPECT_EQ(at.Address.sun_path[0], '\0');
            const QByteArray name(at.Address.sun_path + 1, int(at.Length - offsetof(sockaddr_un, sun_path) - 1));
            const QByteArray prefix = "mojifuru-" + QByteArray::number(::getuid()) + '-';
            EXPECT_TRUE(name.startsWith(prefix)) << name.constData();
            EXPECT_EQ(name.size(), prefix.size() + 32);
        }
        QWidget window;
        {
            ComesForwardOnKnock forward(&window, kFolderA);
            const QStringList entries = runtime.Entries();
            if (c.socketFileLength > 0) {
                ASSERT_EQ(entries.size(), 1);
                EXPECT_EQ(QFile::encodeName(runtime.Path() + QLatin1Char('/') + entries[0]).size(), c.socketFileLength);
            } else {
                EXPECT_EQ(entries, QStringList()) << "nothing made in that folder";
            }
            EXPECT_TRUE(KnockOnOtherCopy(kFolderA));
            EXPECT_TRUE(Eventually([&] { return window.isVisible(); }, 10000));
        }
        EXPECT_EQ(runtime.Entries(), QStringList()) << "the socket file goes with its copy";
    }
}

// A relative XDG_RUNTIME_DIR is ignored, as the XDG base directory rules say: it would name
// another folder from every working directory.
TEST(OtherCopy, ARelativeRuntimeFolderIsIgnored) {
    QTemporaryDir base;
    const QByteArray run = QFile::encodeName(base.path() + QStringLiteral("/run"));
    ASSERT_EQ(::mkdir(run.constData(), 0700), 0);
    const QString oldDirectory = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(base.path()));
    const bool had = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    const QByteArray old = qgetenv("XDG_RUNTIME_DIR");
    // Each names the private folder from here.
    for (const char* relative : {"run", "./run", "run/", "run/../run"}) {
        SCOPED_TRACE(relative);
        qputenv("XDG_RUNTIME_DIR", relative);
        const KnockAddress at = KnockAddressFor(kFolderA);
        EXPECT_TRUE(at.SocketFile.isEmpty()) << at.SocketFile.constData();
        EXPECT_EQ(at.Address.sun_path[0], '\0');
        QWidget window;
        ComesForwardOnKnock forward(&window, kFolderA);
        EXPECT_EQ(QDir(QFile::decodeName(run)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList());
        EXPECT_TRUE(KnockOnOtherCopy(kFolderA));
        EXPECT_TRUE(Eventually([&] { return window.isVisible(); }, 10000));
    }
    if (had) qputenv("XDG_RUNTIME_DIR", old);
    else qunsetenv("XDG_RUNTIME_DIR");
    QDir::setCurrent(oldDirectory);
}

}  // namespace
