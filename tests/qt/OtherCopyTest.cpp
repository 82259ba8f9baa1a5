#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "ui/qt/OtherCopy.h"

namespace {

// Lets the event loop turn until `done` or the time is up; whether it is done.
bool Eventually(const std::function<bool()>& done, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

TEST(OtherCopy, AKnockOnTheSameFoldersBringsTheWindowForwardAndOnOthersDoesNot) {
    QWidget window;
    ComesForwardOnKnock forward(&window, QStringLiteral("/home/a/.local/share/mojifuru/"));
    KnockOnOtherCopy(QStringLiteral("/home/b/.local/share/mojifuru/"));
    EXPECT_FALSE(Eventually([&] { return window.isVisible(); }, 300)) << "another player's folders";
    KnockOnOtherCopy(QStringLiteral("/home/a/.local/share/mojifuru/"));
    EXPECT_TRUE(Eventually([&] { return window.isVisible(); }, 10000));
}

}  // namespace
