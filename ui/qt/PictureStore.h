#pragma once

#include <QHash>
#include <QPixmap>
#include <QSize>

#include "../../core/Views.h"

// Pixmaps for picture views: the built-in pictures from the resources, result pictures
// from their files. A transparent picture leaves out the colour of its bottom-left pixel;
// the mask is made once per picture.
class PictureStore {
public:
    // `scale` 2 picks the double-resolution sources where they exist.
    QPixmap Pixmap(const PictureRef& ref, bool transparent, int scale);
    // The picture's size in window pixels, or an empty size when there is none.
    QSize NaturalSize(const PictureRef& ref);

    static QString ResourcePath(PictureId id);  // empty for None and File

private:
    QImage Load(const PictureRef& ref, int scale);

    QHash<QString, QPixmap> cache_;
};
