/*
 * Paints the About window and turns the mouse over it into game handlers. The views it draws
 * belong to the main window's GameState, and ControlAt tests the pointer against the same
 * rectangles the painter uses. Hovers and clicks go through MainWindow::Run, so their handlers act
 * on the shared state like any menu command.
 */
#include "AboutWindow.h"

#include <QMouseEvent>
#include <QPainter>

#include "../AboutBox.h"
#include "MainWindow.h"

AboutWindow::AboutWindow(MainWindow& main) : QDialog(&main), main_(main) {
    setWindowTitle(kAboutCaption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kAboutWidth, kAboutHeight);
    move(167, 114);
    // Without tracking, Qt reports moves only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    // Run would first build the menu items and finish the set-up, which are meant to wait until
    // the first frame is painted.
    main_.RunForFirstFrame([](GameState& g, Desktop&) { CreateAboutWindow(g); });
}

void AboutWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const AboutWindowViews& a = main_.State().About;
    for (const PictureView* p : {&a.Background, &a.ColourBall1, &a.ColourBall2, &a.ColourBall3, &a.ColourBall4}) painter_.Draw(painter, *p);
    painter_.Draw(painter, a.VersionLabel);
    painter_.Draw(painter, a.Logo);
    painter_.Draw(painter, a.WebAddressLabel);
    painter_.Draw(painter, a.CreditLabel);
}

AboutWindow::Control AboutWindow::ControlAt(const QPoint& point) {
    const AboutWindowViews& a = main_.State().About;
    if (painter_.LabelRect(a.WebAddressLabel).contains(point)) return Control::Link;
    if (painter_.PictureRect(a.Logo).contains(point) || painter_.LabelRect(a.VersionLabel).contains(point))
        return Control::Other;
    // The reverse of the painting order: where balls overlap, the one drawn last is found first.
    for (const PictureView* ball : {&a.ColourBall4, &a.ColourBall3, &a.ColourBall2, &a.ColourBall1})
        if (painter_.PictureRect(*ball).contains(point)) return Control::Other;
    return painter_.PictureRect(a.Background).contains(point) ? Control::Background : Control::None;
}

void AboutWindow::mouseMoveEvent(QMouseEvent* event) {
    const Control control = ControlAt(event->position().toPoint());
    setCursor(control == Control::Link ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (control == Control::Link) main_.Run([](GameState& g, Desktop&) { HoverWebAddress(g); });
    if (control == Control::Background) main_.Run([](GameState& g, Desktop&) { HoverAboutBackground(g); });
    // Run repaints only the main canvas, so a view changed by hovering needs this to show here.
    update();
}

void AboutWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && ControlAt(event->position().toPoint()) == Control::Link)
        main_.Run(OpenWebPage);
}
