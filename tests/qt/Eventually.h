#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <functional>

// Lets the event loop turn until `done` or the time is up; whether it is done.
inline bool Eventually(const std::function<bool()>& done, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}
