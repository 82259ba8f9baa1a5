/*
 * Builds the game's main window on a test folder and checks its frame, menus, icon, first picture
 * and fonts against fixed expected values. The menus' items are made only when the window first
 * handles something, so the menu tests pass an empty handler to Run before they read them.
 * Choosing a level opens message boxes, which a helper on a timer answers while the test waits.
 * The picture test paints the canvas straight into an image and compares it with the source
 * pictures.
 */
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <QPainter>
#include <QScreen>
#include <QActionGroup>
#include <gtest/gtest.h>

#include "AnsweringBoxes.h"
#include "WindowTestFolder.h"

#include "ui/qt/FontMapping.h"
#include "ui/qt/GameCanvas.h"
#include "ui/qt/MainWindow.h"

namespace {

int ColourDistance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// Paints the canvas directly into an image, so the window need not be shown and no paint event has
// to be waited for.
QImage Render(MainWindow& window) {
    QImage image(kClientWidth, kClientHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    window.Canvas()->PaintAll(painter);
    return image;
}

TEST(MainWindow, FixedSizeCentredWindowWithTheGameCaption) {
    MainWindow window(TestGameFolder());
    window.show();
    ASSERT_GE(QGuiApplication::primaryScreen()->geometry().width(), 1024) << "the test screen is too narrow";
    EXPECT_EQ(window.windowTitle(), QStringLiteral("もじふる"));
    EXPECT_EQ(window.Canvas()->size(), QSize(837, 594));
    // The canvas starts directly under the menu bar, so its top within the window equals the bar's
    // height.
    EXPECT_EQ(window.Canvas()->mapTo(&window, QPoint(0, 0)).y(), window.menuBar()->height());
    // Equal smallest and largest sizes are what keep a Qt window from being resized.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    const QPoint windowCentre = window.frameGeometry().center();
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // The distance adds the horizontal and vertical offsets; 2 leaves room for the rounding when
    // odd sizes such as the width of 837 are halved.
    EXPECT_LE((windowCentre - screenCentre).manhattanLength(), 2);
}

TEST(MainWindow, MenuBarAsDesigned) {
    MainWindow window(TestGameFolder());
    const QList<QAction*> bar = window.menuBar()->actions();
    ASSERT_EQ(bar.size(), 3) << "the three titles are there for the first frame";
    // Their items come with the first thing the window handles.
    window.Run([](GameState&, Desktop&) {});
    // Titles, items and separators go into one flat list, a separator as "-", so a single
    // comparison checks captions, order and grouping together.
    QStringList shown;
    for (QAction* top : bar) {
        // The three menus open only once the title screen has ended.
        EXPECT_FALSE(top->isEnabled()) << top->text().toStdString();
        shown << top->text();
        for (QAction* item : top->menu()->actions()) shown << (item->isSeparator() ? QStringLiteral("-") : item->text());
    }
    const QStringList designed{
        QStringLiteral("ゲーム(&G)"), QStringLiteral("上級(&H)"), QStringLiteral("初級(&L)"), QStringLiteral("-"),
        QStringLiteral("保存(&S)"), QStringLiteral("復習(&R)..."), QStringLiteral("-"), QStringLiteral("終了(&E)"),
        QStringLiteral("設定(&S)"), QStringLiteral("問題の追加(&A)"), QStringLiteral("書体の変更(&F)"),
        QStringLiteral("サウンドを鳴らす(&S)"), QStringLiteral("苦手な熟語を多めに出す(&W)"), QStringLiteral("-"),
        QStringLiteral("出題範囲（次の新しいゲームから）"), QStringLiteral("基本の170語(&1)"),
        QStringLiteral("小学校で習う漢字まで(&2)"), QStringLiteral("中学校で習う漢字まで(&3)"), QStringLiteral("すべての熟語(&4)"),
        QStringLiteral("ヘルプ(&H)"), QStringLiteral("ヘルプ(&H)"), QStringLiteral("-"), QStringLiteral("バージョン情報(&V)"),
    };
    EXPECT_EQ(shown, designed);
    ASSERT_EQ(bar[0]->menu()->actions().size(), 7);
    ASSERT_EQ(bar[1]->menu()->actions().size(), 10);
    // The index counts separators too: in the first menu 保存 is 3, because the separator after the
    // two levels takes 2.
    auto item = [&](int menu, int index) { return bar[menu]->menu()->actions()[index]; };
    EXPECT_TRUE(item(0, 1)->isChecked());   // 初級
    EXPECT_FALSE(item(0, 0)->isChecked());  // 上級
    EXPECT_TRUE(item(1, 2)->isChecked());   // サウンドを鳴らす
    EXPECT_TRUE(item(1, 3)->isCheckable());  // 苦手な熟語を多めに出す, off until chosen
    EXPECT_FALSE(item(1, 3)->isChecked());
    // 出題範囲: a heading that is never chosen, then one choice of four, 基本の170語 until another.
    EXPECT_FALSE(item(1, 5)->isEnabled());
    for (int i = 6; i < 10; ++i) {
        EXPECT_TRUE(item(1, i)->isCheckable());
        ASSERT_NE(item(1, i)->actionGroup(), nullptr);
        EXPECT_TRUE(item(1, i)->actionGroup()->isExclusive());
        EXPECT_EQ(item(1, i)->isChecked(), i == 6) << i;
    }
    for (QAction* command : {item(0, 3), item(0, 4), item(0, 6), item(1, 0), item(1, 1)})
        EXPECT_FALSE(command->isCheckable()) << command->text().toStdString();
}

TEST(MainWindow, ExactlyOneLevelItemIsCheckedTheCurrentLevel) {
    MainWindow window(TestGameFolder());
    window.Run([](GameState&, Desktop&) {});  // the menus' items, made after the first frame
    QMenu* game = window.menuBar()->actions().value(0)->menu();
    ASSERT_NE(game, nullptr);
    ASSERT_GE(game->actions().size(), 2);
    QAction* high = game->actions()[0];
    QAction* low = game->actions()[1];
    ASSERT_EQ(high->text(), QStringLiteral("上級(&H)"));
    ASSERT_EQ(low->text(), QStringLiteral("初級(&L)"));
    // Has to be alive before the first step: a level change asks a question in a message box, and
    // this object presses the button that lets the step go on.
    AnsweringBoxes answers;
    struct Step {
        const char* what;
        std::function<void()> act;
        bool highChecked;
    };
    // The steps share one window and run in order, each starting from the level the one before
    // left. The second chooses an item that is already checked, whose mark has to survive being
    // chosen again.
    const Step steps[] = {
        {"上級 chosen and confirmed", [&] { high->trigger(); }, true},
        {"上級 chosen again: nothing to confirm", [&] { high->trigger(); }, true},
        {"初級 chosen and confirmed", [&] { low->trigger(); }, false},
        // As a resumed advanced game leaves the level items.
        {"an advanced game resumed",
         [&] {
             // The state is changed inside Run so that the window brings its menu items into line
             // with it; the checks below read the marks from the menu items themselves.
             window.Run([](GameState& g, Desktop&) {
                 g.Level = 1;
                 g.AdvancedItem.Checked = true;
                 g.BeginnerItem.Checked = false;
             });
         },
         true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(window.State().Level, s.highChecked ? 1 : 0);
        EXPECT_EQ(high->isChecked(), s.highChecked);
        EXPECT_EQ(low->isChecked(), !s.highChecked);
    }
    // The first and third steps give two boxes each, the second and fourth none.
    EXPECT_EQ(answers.texts.size(), 4) << "two questions, each followed by its message";
}

TEST(MainWindow, TheWindowIconIsTheDesignedHundredPixelPicture) {
    MainWindow window(TestGameFolder());
    const QIcon icon = window.windowIcon();
    ASSERT_FALSE(icon.isNull());
    // The icon holds this one size only, so the picture checked below is the designed one and not
    // a scaled copy.
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(100, 100)});
    const QImage image = icon.pixmap(QSize(100, 100)).toImage();
    ASSERT_EQ(image.size(), QSize(100, 100));
    // Opaque black between and around the four balls, coloured balls in the four quarters.
    for (const QPoint p : {QPoint(0, 0), QPoint(99, 0), QPoint(0, 99), QPoint(99, 99), QPoint(50, 50)})
        EXPECT_EQ(image.pixel(p), qRgb(0, 0, 0)) << p.x() << "," << p.y();
    // The four points are the same spot in each 50-pixel quarter. Black adds up to 0, so a sum
    // above 150 shows that a ball is there without fixing its colour.
    for (const QPoint p : {QPoint(12, 40), QPoint(62, 40), QPoint(12, 90), QPoint(62, 90)})
        EXPECT_GT(qRed(image.pixel(p)) + qGreen(image.pixel(p)) + qBlue(image.pixel(p)), 150) << p.x() << "," << p.y();
}

TEST(MainWindow, AfterStartUpOnlyBackgroundFrameAndPitAreDrawn) {
    MainWindow window(TestGameFolder());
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
        // The picture is scaled to the window here, so smoothing is switched on to come close to
        // the canvas's own drawing; the tolerance of 12 below takes up small differences that
        // remain.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, kClientWidth, kClientHeight), QImage(QStringLiteral(":/pictures/background.jpg")));
    }
    // Every seventh pixel each way is sampled, which gives 15 × 15 = 225 points for a 100 × 100
    // area.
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
    // Each designed face is paired with the installed one that ToQFont is expected to lead to.
    for (const Case& c : {Case{QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho")},
                          Case{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")}}) {
        FontSpec fontSpec;
        fontSpec.Name = c.designed;
        fontSpec.Height = 31;
        fontSpec.Style = FontStyle::Bold;
        const QFont font = ToQFont(fontSpec);
        // QFontInfo reports the font really in use, not the one asked for, so a silent fallback to
        // another family shows up here.
        EXPECT_EQ(QFontInfo(font).family(), c.installed);
        EXPECT_EQ(QFontInfo(font).pixelSize(), 31);
        const QFontMetrics metrics(font);
        // inFont asks about this font alone, so a glyph borrowed from another font does not count.
        // Each character of the text fits in one QChar, which lets the loop test them singly.
        for (QChar ch : text) EXPECT_TRUE(metrics.inFont(ch)) << QString(ch).toStdString();
    }
}

}  // namespace
