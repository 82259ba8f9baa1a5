#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <QRect>
#include <vector>

#include "../../core/Views.h"
#include "PictureStore.h"

class QPainter;

// Draws picture and label views as the game's windows show them.
class ViewPainter {
public:
    void Draw(QPainter& painter, const PictureView& view);
    void Draw(QPainter& painter, const LabelView& view);

    // Where a label stands: sized to its text when it sizes itself, a right-aligned one
    // keeping its right edge.
    QRect LabelRect(const LabelView& view);
    QRect PictureRect(const PictureView& view);

private:
    struct Face {
        FontSpec Spec;
        QFont Font;
        QHash<QString, QSize> TextSizes;  // laid out once per text
    };
    Face& FaceOf(const FontSpec& fontSpec);

    PictureStore pictures_;
    // One QFont per face, size and style, kept: a QFont made anew looks its face up again.
    std::vector<Face> faces_;
};
