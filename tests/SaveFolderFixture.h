#pragma once

// Real folders on disk for the tests of saving: an earlier run's files laid out, what a folder
// holds read back, and commands run in a child process (as an unprivileged player, or killed).
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "GameFixture.h"
#include "play/RoundSetUp.h"

using Files = std::map<QString, QByteArray>;

// Every entry of a folder, hidden ones too, with its bytes.
inline Files FilesIn(const QString& folder) {
    Files files;
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        QFile file(QDir(folder).filePath(name));
        files[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }
    return files;
}

// The same, telling a link from a file and with each file's permissions: what a player finds.
inline Files EntriesIn(const QString& folder) {
    Files entries;
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString path = QDir(folder).filePath(name);
        struct stat st{};
        if (lstat(QFile::encodeName(path).constData(), &st) != 0) continue;
        if (S_ISLNK(st.st_mode)) {
            entries[name] = "link to " + QFile::encodeName(QFileInfo(path).symLinkTarget());
        } else if (S_ISREG(st.st_mode)) {
            QFile file(path);
            entries[name] = "file " + QByteArray::number(st.st_mode & 0777, 8) + ": " +
                            (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)"));
        } else {
            entries[name] = S_ISDIR(st.st_mode) ? "folder" : "something else";
        }
    }
    return entries;
}

inline void Lay(const QString& folder, const Files& files) {
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    for (const auto& [name, bytes] : files) {
        QFile file(QDir(folder).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
}

// A saved game from some earlier run, as literal bytes: the round field (684) is 2.
inline Files OldSave() {
    QByteArray record(732, '\x11');
    record.replace(684, 4, QByteArray("\x02\x00\x00\x00", 4));
    return {
        {"record.dat", record},
        {"record2.dat", QByteArray(20, '\x01')},
        {"record3.dat", QByteArray("\x00\x00\x00\x00\x2c\x01\x00\x00\x00\x00\x00\x00", 12)},
        {"TuikaMondai.ini", QByteArray("[TuikaMondai4]\r\nJukugo=\x88\xea\x90\xce\x93\xf1\x92\xb9\r\n")},
    };
}

// A game in round one, a few balls in, as the player would have it when saving.
inline void PlayABit(Game& t) {
    t.g.Random.Seed(7);
    t.Press(Key::Enter);
    for (int i = 0; i < 12; ++i) t.Tick();
    OnTopMenuOpened(t.g);
}

inline bool Shown(const FakeDesktop& d, const QString& text) {
    return std::find(d.messages.begin(), d.messages.end(), text) != d.messages.end();
}

// Runs `body` in a child process and returns its exit code; `body` may end the child early.
// Runs `body` with every write past `bytes` refused by the file-size limit: a real failing write,
// as a full disk gives it.
inline void WithFileSizeLimit(rlim_t bytes, const std::function<void()>& body) {
    struct rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = bytes;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    body();
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
}

inline int InChild(const std::function<int()>& body) {
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// Root may write any folder: the check runs as an unprivileged user then, who owns `folder`.
inline int AsUnprivileged(const QString& folder, const std::function<int()>& body) {
    if (geteuid() != 0) return body();
    const uid_t nobody = 65534;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) (void)!lchown(QFile::encodeName(it.next()).constData(), nobody, nobody);
    (void)!lchown(QFile::encodeName(folder).constData(), nobody, nobody);
    return InChild([&] {
        if (setgid(nobody) != 0 || setuid(nobody) != 0) return 90;
        return body();
    });
}
