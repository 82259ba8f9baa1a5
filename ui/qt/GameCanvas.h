#pragma once

#include <QWidget>
#include <functional>

#include "ViewPainter.h"

struct GameState;
class QPainter;

// The main window's client area: draws every view record of the game in drawing order.
class GameCanvas : public QWidget {
public:
    GameCanvas(const GameState& state, QWidget* parent);

    // `then` runs once, at the end of the first paint event.
    void AfterFirstPaint(std::function<void()> then) { afterFirstPaint_ = std::move(then); }

    // Draws the whole client area; also used by benchmarks and tests without a screen.
    void PaintAll(QPainter& painter);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const GameState& state_;
    ViewPainter painter_;
    bool paintedBefore_ = false;
    std::function<void()> afterFirstPaint_;
};
