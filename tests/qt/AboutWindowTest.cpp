#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "ui/qt/AboutWindow.h"
#include "ui/qt/MainWindow.h"

namespace {

void MoveMouse(QWidget& widget, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), widget.mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

TEST(AboutWindow, TheLinkStaysYellowUntilTheMouseCrossesTheNightSky) {
    MainWindow main;
    AboutWindow about(main);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("もじふるのバージョン情報"));
    EXPECT_EQ(about.size(), QSize(440, 257));
    const Rgb& link = main.State().About.LblURL.Font.Color;
    EXPECT_EQ(link, Colors::Silver);
    struct Step {
        const char* over;
        QPoint at;
        Rgb colour;
    };
    const Step steps[] = {
        {"the link", QPoint(110, 226), Colors::Yellow},
        {"a title ball", QPoint(58, 58), Colors::Yellow},
        {"the version", QPoint(300, 135), Colors::Yellow},
        {"the banner", QPoint(150, 190), Colors::Yellow},
        {"the night sky", QPoint(20, 240), Colors::Silver},
        {"the link again", QPoint(120, 228), Colors::Yellow},
    };
    for (const Step& s : steps) {
        MoveMouse(about, s.at);
        EXPECT_EQ(link, s.colour) << s.over;
    }
}

}  // namespace
