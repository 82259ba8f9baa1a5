#pragma once

#include <QWidget>

#include "PictureStore.h"

struct GameState;
struct LabelView;
struct PictureView;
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
    void Draw(QPainter& painter, const PictureView& view);
    void Draw(QPainter& painter, const LabelView& view);

    const GameState& state_;
    PictureStore pictures_;
};
