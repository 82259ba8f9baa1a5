/*
 * Sends hand-made mouse moves to the about window and reads the link's colour from the main
 * window's game state, then renders the window to a picture and counts light pixels where the
 * credit should be.
 */
#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "WindowTestFolder.h"

#include "ui/qt/AboutWindow.h"
#include "ui/qt/MainWindow.h"

namespace {

void MoveMouse(QWidget& widget, QPoint at) {
    // sendEvent returns only after the widget has handled the move, so the caller can check the
    // colour at once.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), widget.mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

TEST(AboutWindow, TheLinkStaysYellowUntilTheMouseCrossesTheNightSky) {
    MainWindow main(TestGameFolder());
    AboutWindow about(main);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("もじふるのバージョン情報"));
    EXPECT_EQ(about.size(), QSize(440, 257));
    const Rgb silver = 0xC0C0C0, yellow = 0xFFFF00;  // red, green, blue
    // A reference, so each step below reads the colour as the last move left it.
    const Rgb& link = main.State().About.WebAddressLabel.Font.Color;
    EXPECT_EQ(link, silver);
    struct Step {
        const char* over;
        QPoint at;
        Rgb colour;
    };
    const Step steps[] = {
        {"the link", QPoint(110, 226), yellow},
        {"a title ball", QPoint(58, 58), yellow},
        {"the version", QPoint(300, 135), yellow},
        {"the banner", QPoint(150, 190), yellow},
        {"the night sky", QPoint(20, 240), silver},
        {"the link again", QPoint(120, 228), yellow},
    };
    for (const Step& s : steps) {
        MoveMouse(about, s.at);
        EXPECT_EQ(link, s.colour) << s.over;
    }
}

// The dictionary bank's credit is drawn under the link, in silver over the dark night sky.
TEST(AboutWindow, TheDictionaryCreditIsDrawnUnderTheLink) {
    MainWindow main(TestGameFolder());
    AboutWindow about(main);
    const QImage credit = about.grab().toImage().copy(QRect(8, 239, 424, 16));
    int light = 0;
    for (int y = 0; y < credit.height(); ++y)
        for (int x = 0; x < credit.width(); ++x) {
            const QColor c = credit.pixelColor(x, y);
            // A pixel counts when its darkest channel is above 140 and its channels lie within 40
            // of each other: silver (192, 192, 192) passes, yellow (255, 255, 0) fails on its blue
            // of 0.
            light += std::min({c.red(), c.green(), c.blue()}) > 140 &&
                     std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) < 40;
        }
    EXPECT_GT(light, 150) << "the credit's text";
}

}  // namespace
