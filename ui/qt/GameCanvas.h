#pragma once

#include <QWidget>

#include "ViewPainter.h"

struct GameState;
class QPainter;

// The main window's client area: draws every view record of the game in drawing order.
class GameCanvas : public QWidget {
public:
    GameCanvas(const GameState& state, QWidget* parent);

    // Draws the whole client area; also used by benchmarks and tests without a screen.
    void PaintAll(QPainter& painter);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const GameState& state_;
    ViewPainter painter_;
};
