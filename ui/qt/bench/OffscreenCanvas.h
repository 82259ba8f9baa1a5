#pragma once

#include <QtGlobal>
#include <memory>

struct GameState;
class QApplication;

// A Qt application on the offscreen platform, with the game's font substitutions, for as long
// as it lives. Lets code that may not include GUI headers draw the window.
class OffscreenGui {
public:
    OffscreenGui(int& argc, char** argv);
    ~OffscreenGui();

private:
    std::unique_ptr<QApplication> app_;
};

// The main window's client area drawn into an image, as the window draws it on screen.
class OffscreenCanvas {
public:
    explicit OffscreenCanvas(const GameState& state);
    ~OffscreenCanvas();

    // One full repaint.
    void Paint();
    // A pixel of the last repaint, 0xRRGGBB.
    quint32 Pixel(int x, int y) const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};
