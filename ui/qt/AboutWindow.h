#pragma once

#include <QDialog>

#include "ViewPainter.h"

class MainWindow;

// About window, the About window: created hidden at start-up, shown modally from the Help menu.
class AboutWindow : public QDialog {
public:
    explicit AboutWindow(MainWindow& main);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    enum class Control { None, Background, Link, Other };
    // The topmost control under a point.
    Control ControlAt(const QPoint& point);

    MainWindow& main_;
    ViewPainter painter_;
};
