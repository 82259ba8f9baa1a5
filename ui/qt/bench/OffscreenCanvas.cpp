/*
 * Paints the game canvas into an in-memory image whose pixels can be read back; Paint comes first,
 * since a new QImage's contents are uninitialised.
 */
#include "OffscreenCanvas.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "../../../core/GameState.h"
#include "../FontMapping.h"
#include "../GameCanvas.h"

OffscreenGui::OffscreenGui(int& argc, char** argv) {
    // Set before QApplication is constructed, which reads it; a platform already named in the
    // environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QApplication>(argc, argv);
    InstallFontSubstitutions();
}

OffscreenGui::~OffscreenGui() = default;

struct OffscreenCanvas::Parts {
    explicit Parts(const GameState& state) : canvas(state, nullptr) {}
    GameCanvas canvas;
    // The format of an X11 window's backing store at depth 24.
    QImage image{kClientWidth, kClientHeight, QImage::Format_RGB32};
};

OffscreenCanvas::OffscreenCanvas(const GameState& state) : parts_(std::make_unique<Parts>(state)) {}

// Defined here because unique_ptr needs Parts complete to delete it.
OffscreenCanvas::~OffscreenCanvas() = default;

void OffscreenCanvas::Paint() {
    QPainter painter(&parts_->image);
    parts_->canvas.PaintAll(painter);
}

// The mask drops the alpha byte: 0xFFB01A23 gives 0xB01A23.
quint32 OffscreenCanvas::Pixel(int x, int y) const { return parts_->image.pixel(x, y) & 0xFFFFFFu; }
