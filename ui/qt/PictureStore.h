#pragma once

#include <QHash>
#include <QPixmap>
#include <QSize>

#include "../../core/Views.h"
#include "PicturesAhead.h"

// Pixmaps for picture views: the built-in pictures from the resources, result pictures
// from their files. A transparent picture leaves out the colour of its bottom-left pixel;
// the mask is made once per picture.
class PictureStore {
public:
    // `scale` 2 picks the double-resolution sources where they exist.
    QPixmap Pixmap(const PictureRef& ref, bool transparent, int scale);
    // An opaque picture scaled to `size` window pixels for a device of integer pixel ratio `dpr`,
    // exactly as a painter with the same smoothing draws it into that rectangle; null for a
    // picture with an alpha channel. Made once; its source is not kept.
    QPixmap Stretched(const PictureRef& ref, int scale, QSize size, int dpr, bool smooth);
    // The top-left `size` window pixels of a picture, for a view that cuts it at natural size. Made
    // once; the rest of the picture is not kept.
    QPixmap Cut(const PictureRef& ref, bool transparent, int scale, QSize size);
    // The picture's size in window pixels, or an empty size when there is none.
    QSize NaturalSize(const PictureRef& ref);

    static QString ResourcePath(PictureId id);  // empty for None and File
    // The file a built-in picture is first looked for at `scale`.
    static QString FirstSourcePath(PictureId id, int scale);
    // What Stretched will ask for with the same arguments, to be made on a worker thread.
    static PictureAhead StretchedAhead(const PictureRef& ref, int scale, QSize size, int dpr, bool smooth);
    // What Cut will ask for of an opaque picture, to be made on a worker thread: only the part cut
    // is decoded, the same pixels as the whole picture cut.
    static PictureAhead CutAhead(const PictureRef& ref, int scale, QSize size);

private:
    static QImage Load(const PictureRef& ref, int scale);
    static QString StretchedKey(const PictureRef& ref, int scale, QSize size, int dpr, bool smooth);
    static QImage StretchedImage(const PictureRef& ref, int scale, QSize size, int dpr, bool smooth);
    static QString CutKey(const PictureRef& ref, bool transparent, int scale, QSize size);

    QHash<QString, QPixmap> cache_;
};
