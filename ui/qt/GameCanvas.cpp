/*
 * Paints the main window's client area from the game's state, which it reads and never changes.
 * Each paint event redraws the whole area through PaintAll, later views covering earlier ones. The
 * first one also calls the function left with AfterFirstPaint, which has to be set before then.
 */
#include "GameCanvas.h"

#include <QPainter>
#include <utility>
#include <variant>

#include "../../core/GameState.h"
#include "../../core/StartUpTrace.h"
#include "../MainWindowDesign.h"

GameCanvas::GameCanvas(const GameState& state, QWidget* parent) : QWidget(parent), state_(state) {
    setFixedSize(kClientWidth, kClientHeight);
    // Qt then clears nothing before a paint, so PaintAll has to cover the whole area, as its
    // opening fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Keys are handled by the main window, which must keep the focus.
    setFocusPolicy(Qt::NoFocus);
}

void GameCanvas::paintEvent(QPaintEvent*) {
    if (!paintedBefore_) TraceStartUp("first paint begins");
    QPainter painter(this);
    PaintAll(painter);
    if (paintedBefore_) return;
    paintedBefore_ = true;
    TraceStartUp("first paint drawn");
    // Emptied before the call, so the function cannot run again and what it captured is released
    // afterwards.
    if (afterFirstPaint_) std::exchange(afterFirstPaint_, {})();
}

void GameCanvas::PaintAll(QPainter& painter) {
    painter.fillRect(QRect(0, 0, kClientWidth, kClientHeight), QColor(0, 0, 128));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const DesignedControl& control : DesignedControls()) {
        // Member points to a field of GameState; its type picks the Draw overload.
        std::visit([&](const auto& c) { painter_.Draw(painter, state_.*c.Member); }, control);
    }
    for (int s = 0; s < kSlots; ++s) {
        for (int k = 0; k < kChars; ++k) {
            painter_.Draw(painter, state_.BallImage[s][k]);
            painter_.Draw(painter, state_.BallLabel[s][k]);
        }
        painter_.Draw(painter, state_.MeaningLabel[s]);
        painter_.Draw(painter, state_.ReadingLabel[s]);
        // A pause hides the meanings and the balls' characters: the sign goes with them, yet
        // stays set, so that a save from the paused game keeps it.
        if (!state_.Paused) painter_.Draw(painter, state_.ReviewSign[s]);
    }
    // Drawn last, so a result lies over the balls and labels.
    for (const auto* result : {&state_.GameOverImage, &state_.StageClearImage, &state_.GameClearImage})
        if (result->has_value()) painter_.Draw(painter, **result);
}
