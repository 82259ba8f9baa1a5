#pragma once

#include <QRect>

#include "PictureStore.h"

struct LabelView;
struct PictureView;
class QPainter;

// Draws picture and label views as the game's windows show them.
class ViewPainter {
public:
    void Draw(QPainter& painter, const PictureView& view);
    void Draw(QPainter& painter, const LabelView& view);

    // Where a label stands: sized to its text when it sizes itself, a right-aligned one
    // keeping its right edge.
    static QRect LabelRect(const LabelView& view);
    QRect PictureRect(const PictureView& view);

private:
    PictureStore pictures_;
};
