#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <gtest/gtest.h>

#include "ui/MenuTree.h"
#include "ui/qt/FontMapping.h"
#include "ui/qt/GameCanvas.h"
#include "ui/qt/MainWindow.h"

namespace {

int ColourDistance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

QImage Render(MainWindow& window) {
    QImage image(kClientWidth, kClientHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    window.Canvas()->PaintAll(painter);
    return image;
}

TEST(MainWindow, FixedSizeCentredWindowWithTheGameCaption) {
    MainWindow window;
    window.show();
    ASSERT_GE(QGuiApplication::primaryScreen()->geometry().width(), 1024) << "the test screen is too narrow";
    EXPECT_EQ(window.windowTitle(), QStringLiteral("もじふる"));
    EXPECT_EQ(window.Canvas()->size(), QSize(837, 594));
    EXPECT_EQ(window.Canvas()->mapTo(&window, QPoint(0, 0)).y(), window.menuBar()->height());
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    const QPoint windowCentre = window.frameGeometry().center();
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((windowCentre - screenCentre).manhattanLength(), 2);
}

TEST(MainWindow, MenuBarAsDesigned) {
    MainWindow window;
    const QList<QAction*> bar = window.menuBar()->actions();
    ASSERT_EQ(bar.size(), 3);
    QStringList shown;
    for (QAction* top : bar) {
        // The three menus open only once the title screen has ended.
        EXPECT_FALSE(top->isEnabled()) << top->text().toStdString();
        shown << top->text();
        for (QAction* item : top->menu()->actions()) shown << (item->isSeparator() ? QStringLiteral("-") : item->text());
    }
    QStringList designed;
    for (const MenuEntry& e : MenuTree()) designed << e.Caption;
    EXPECT_EQ(shown, designed);
    auto item = [&](int menu, int index) { return bar[menu]->menu()->actions()[index]; };
    EXPECT_TRUE(item(0, 1)->isChecked());   // 初級
    EXPECT_FALSE(item(0, 0)->isChecked());  // 上級
    EXPECT_TRUE(item(1, 2)->isChecked());   // サウンドを鳴らす
}

TEST(MainWindow, AfterStartUpOnlyBackgroundFrameAndPitAreDrawn) {
    MainWindow window;
    const QImage frame = Render(window);
    const QImage pit(QStringLiteral(":/pictures/pit.jpg"));
    const QImage frameSource(QStringLiteral(":/pictures/frame.jpg"));
    ASSERT_FALSE(pit.isNull());
    ASSERT_FALSE(frameSource.isNull());
    // The pit shows its picture's top-left 200 × 450 pixels unscaled at 185, 134.
    for (const QPoint p : {QPoint(0, 0), QPoint(199, 0), QPoint(0, 449), QPoint(199, 449), QPoint(100, 200)})
        EXPECT_EQ(frame.pixel(QPoint(185, 134) + p), pit.pixel(p)) << p.x() << "," << p.y();
    // The frame at 175, 134 shows around it, down to the bottom edge.
    for (const QPoint p : {QPoint(0, 0), QPoint(5, 300), QPoint(215, 100), QPoint(100, 455)})
        EXPECT_EQ(frame.pixel(QPoint(175, 134) + p), frameSource.pixel(p)) << p.x() << "," << p.y();
    // The background covers the rest: nothing there is the window's navy.
    const QRgb navy = qRgb(0, 0, 128);
    for (const QPoint p : {QPoint(0, 0), QPoint(836, 593), QPoint(600, 300), QPoint(50, 500)})
        EXPECT_NE(frame.pixel(p), navy);
    // Where hidden controls stand (the title balls, the score labels) only the background shows:
    // the same picture drawn without the window's controls.
    QImage background(kClientWidth, kClientHeight, QImage::Format_RGB32);
    {
        QPainter painter(&background);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, kClientWidth, kClientHeight), QImage(QStringLiteral(":/pictures/haikei.jpg")));
    }
    for (const QRect r : {QRect(537, 87, 100, 100), QRect(659, 78, 100, 100), QRect(558, 0, 275, 52), QRect(537, 494, 250, 30), QRect(0, 104, 130, 52)})
        for (int y = r.top(); y <= r.bottom(); y += 7)
            for (int x = r.left(); x <= r.right(); x += 7)
                ASSERT_LE(ColourDistance(frame.pixel(x, y), background.pixel(x, y)), 12) << x << "," << y;
}

TEST(MainWindow, JapaneseTextHasRealGlyphsInBothDesignedFaces) {
    const QString text = QStringLiteral("四字熟語クイズ風落ち物ゲーム最高記録一時停止中初級上級ー～①");
    struct Case {
        QString designed, installed;
    };
    for (const Case& c : {Case{QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho")},
                          Case{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")}}) {
        FontSpec fontSpec;
        fontSpec.Name = c.designed;
        fontSpec.Height = 31;
        fontSpec.Style = FontStyle::Bold;
        const QFont font = ToQFont(fontSpec);
        EXPECT_EQ(QFontInfo(font).family(), c.installed);
        EXPECT_EQ(QFontInfo(font).pixelSize(), 31);
        const QFontMetrics metrics(font);
        for (QChar ch : text) EXPECT_TRUE(metrics.inFont(ch)) << QString(ch).toStdString();
    }
}

}  // namespace
