// The end-to-end test's view of what is dealt: each idiom once per deal, read off the slots.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ui/qt/DealLog.h"

namespace {

std::string LogText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "(no file)";
}

TEST(DealLog, EachDealOnceIncludingTheSameIdiomInTheSameSlotOfANewRound) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("deals.log"));
    DealLog log(path);
    GameState g;
    g.Playing = true;
    g.SlotIdiom[0] = QStringLiteral("一期一会");
    log.Observe(g);
    log.Observe(g);  // an event that deals nothing
    g.SlotIdiom[3] = QStringLiteral("四面楚歌");
    g.SlotIdiom[4] = QStringLiteral("以心伝心");
    log.Observe(g);
    EXPECT_EQ(LogText(path), "一期一会\n四面楚歌\n以心伝心\n");

    // The round ends with the idiom still in its slot; the next round deals it into the same one.
    g.Playing = false;
    log.Observe(g);
    g.Playing = true;
    g.SlotIdiom[3].clear();
    g.SlotIdiom[4].clear();
    log.Observe(g);
    // Cleared, then another idiom in the same slot.
    g.SlotIdiom[0].clear();
    log.Observe(g);
    g.SlotIdiom[0] = QStringLiteral("温故知新");
    log.Observe(g);
    EXPECT_EQ(LogText(path), "一期一会\n四面楚歌\n以心伝心\n一期一会\n温故知新\n");
}

}  // namespace
