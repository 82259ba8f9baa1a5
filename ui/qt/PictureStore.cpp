/*
 * Turns picture references into pixmaps in three forms: whole, stretched to a size, or cut to the
 * top-left corner. Each form builds a text key from its arguments and looks in the shared cache
 * first; on a miss, the stretched and cut forms ask for an image made ahead under that same key,
 * and only then load the source here. The static functions work on QImage alone and touch no
 * cache, so a worker thread can run them; the pixmap is made last, in the member that stores it.
 */
#include "PictureStore.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include "PicturesAhead.h"

#include "../../core/StartUpTrace.h"

namespace {

const char* ResourceName(PictureId id) {
    switch (id) {
        case PictureId::Background: return "background.jpg";
        case PictureId::Frame: return "frame.jpg";
        case PictureId::Pit: return "pit.jpg";
        case PictureId::Ball0: return "ball0.bmp";
        case PictureId::Ball1: return "ball1.bmp";
        case PictureId::Ball2: return "ball2.bmp";
        case PictureId::Ball3: return "ball3.bmp";
        case PictureId::Title1: return "title1.bmp";
        case PictureId::Title2: return "title2.bmp";
        case PictureId::Title3: return "title3.bmp";
        case PictureId::Title4: return "title4.bmp";
        case PictureId::Logo: return "logo.jpg";
        case PictureId::AboutBackground: return "about_background.bmp";
        case PictureId::None:
        case PictureId::File: return nullptr;
    }
    return nullptr;
}

QString DoubleResolutionName(const QString& path) {
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

// Needs a non-null image, since the key colour is read from its last row; both callers check
// first. Alpha is forced to opaque on both sides of the comparison, so only the colour counts, and
// matching pixels become fully transparent. The source keeps its pixels, because scanLine detaches
// the copy.
QImage KeyOutBottomLeft(const QImage& source) {
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image.pixel(0, image.height() - 1) | 0xFF000000u;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] | 0xFF000000u) == key) line[x] = 0;
    }
    return image;
}

// The top-left `size` device pixels of the picture at `path`, no more of it decoded.
QImage DecodedTopLeft(const QString& path, QSize size) {
    QImageReader reader(path);
    const QSize whole = reader.size();
    if (!whole.isValid()) return {};
    // Limited to the picture's own bounds: 200x100 asked of a 150x300 picture reads 150x100, the
    // same area Cut would copy.
    reader.setClipRect(QRect(QPoint(0, 0), size) & QRect(QPoint(0, 0), whole));
    return reader.read();
}

// Decoded ahead when the first frame asked for it, else here.
QImage Decode(const QString& path) {
    if (TracingStartUp()) TraceStartUp(qPrintable(QStringLiteral("decoding ") + path));
    QImage image = DecodedHereOrAhead(path);
    TraceStartUp("decoded");
    return image;
}

}  // namespace

// Has to name the same path that Load decodes first, or an image decoded ahead under it would not
// be found.
QString PictureStore::FirstSourcePath(PictureId id, int scale) {
    const QString path = ResourcePath(id);
    return scale >= 2 && !path.isEmpty() ? DoubleResolutionName(path) : path;
}

QString PictureStore::ResourcePath(PictureId id) {
    const char* name = ResourceName(id);
    return name ? QStringLiteral(":/pictures/") + QLatin1String(name) : QString();
}

QImage PictureStore::Load(const PictureRef& ref, int scale) {
    const QString path = ref.Id == PictureId::File ? ref.File : ResourcePath(ref.Id);
    if (path.isEmpty()) return {};
    if (scale >= 2) {
        // A missing double-resolution file is no error: the plain one is used with ratio 1. When
        // it exists, ratio 2 makes a 128-pixel-wide image count as 64 window pixels.
        QImage sharp = Decode(DoubleResolutionName(path));
        if (!sharp.isNull()) {
            sharp.setDevicePixelRatio(2);
            return sharp;
        }
    }
    return Decode(path);
}

QPixmap PictureStore::Pixmap(const PictureRef& ref, bool transparent, int scale) {
    // The third field is 0 or 1 here but a word in the stretched and cut keys, so the three forms
    // cannot collide in the one cache. Scales of 2 and above share an entry, as they load the same
    // source.
    const QString key = QStringLiteral("%1|%2|%3|%4")
                            .arg(int(ref.Id)).arg(ref.File).arg(transparent).arg(scale >= 2 ? 2 : 1);
    if (const auto it = cache_.constFind(key); it != cache_.constEnd()) return *it;
    QImage image = Load(ref, scale);
    if (!image.isNull() && transparent) {
        const qreal dpr = image.devicePixelRatio();
        image = KeyOutBottomLeft(image);
        image.setDevicePixelRatio(dpr);
    }
    // Moved, so the decoded image becomes the pixmap instead of being copied into it.
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    // A null pixmap is stored too, so a picture that failed to load is not tried again.
    cache_.insert(key, pixmap);
    return pixmap;
}

// Must include every argument that changes the pixels. The job made ahead and the paint that takes
// it both build their key here, so they agree.
QString PictureStore::StretchedKey(const PictureRef& ref, int scale, QSize size, int dpr, bool smooth) {
    return QStringLiteral("%1|%2|stretched|%3|%4x%5|%6|%7")
        .arg(int(ref.Id)).arg(ref.File).arg(scale >= 2 ? 2 : 1)
        .arg(size.width()).arg(size.height()).arg(dpr).arg(smooth);
}

QImage PictureStore::StretchedImage(const PictureRef& ref, int scale, QSize size, int dpr, bool smooth) {
    const QImage source = Load(ref, scale);
    if (source.isNull() || source.hasAlphaChannel() || size.isEmpty()) return {};
    // Opaque, so every later paint copies it rather than blends it.
    QImage stretched(size * dpr, QImage::Format_RGB32);
    // Set before the painter opens, so it draws in window pixels: a 320x240 size at ratio 2 has a
    // 640x480 buffer, and the 320x240 rectangle below fills it completely.
    stretched.setDevicePixelRatio(dpr);
    QPainter painter(&stretched);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    // The image itself, as a pixmap would hand it to the raster engine, without a copy.
    painter.drawImage(QRect(QPoint(0, 0), size), source);
    return stretched;
}

PictureAhead PictureStore::StretchedAhead(const PictureRef& ref, int scale, QSize size, int dpr, bool smooth) {
    // The job captures copies of the arguments, so it can run after the caller's own are gone.
    return {StretchedKey(ref, scale, size, dpr, smooth), [=] { return StretchedImage(ref, scale, size, dpr, smooth); }};
}

QPixmap PictureStore::Stretched(const PictureRef& ref, int scale, QSize size, int dpr, bool smooth) {
    const QString key = StretchedKey(ref, scale, size, dpr, smooth);
    if (const auto it = cache_.constFind(key); it != cache_.constEnd()) return *it;
    // Waits if the worker is still making this image. Null means nothing was started or the making
    // failed, and it is then made here.
    QImage stretched = TakeAhead(key);
    if (stretched.isNull()) stretched = StretchedImage(ref, scale, size, dpr, smooth);
    if (stretched.isNull()) {
        cache_.insert(key, QPixmap());  // not decoded again on every paint
        return {};
    }
    QPixmap pixmap = QPixmap::fromImage(std::move(stretched));
    cache_.insert(key, pixmap);
    return pixmap;
}

QString PictureStore::CutKey(const PictureRef& ref, bool transparent, int scale, QSize size) {
    return QStringLiteral("%1|%2|cut|%3|%4|%5x%6")
        .arg(int(ref.Id)).arg(ref.File).arg(transparent).arg(scale >= 2 ? 2 : 1)
        .arg(size.width()).arg(size.height());
}

PictureAhead PictureStore::CutAhead(const PictureRef& ref, int scale, QSize size) {
    // Keyed as opaque only: a transparent cut needs the bottom-left pixel of the whole picture,
    // which the top-left part may not contain.
    return {CutKey(ref, false, scale, size), [=] {
                const QString path = ref.Id == PictureId::File ? ref.File : ResourcePath(ref.Id);
                if (scale >= 2) {
                    QImage sharp = DecodedTopLeft(DoubleResolutionName(path), size * 2);
                    if (!sharp.isNull()) {
                        sharp.setDevicePixelRatio(2);
                        return sharp;
                    }
                }
                return DecodedTopLeft(path, size);
            }};
}

QPixmap PictureStore::Cut(const PictureRef& ref, bool transparent, int scale, QSize size) {
    const QString key = CutKey(ref, transparent, scale, size);
    if (const auto it = cache_.constFind(key); it != cache_.constEnd()) return *it;
    if (QImage ahead = TakeAhead(key); !ahead.isNull()) {
        QPixmap pixmap = QPixmap::fromImage(std::move(ahead));
        cache_.insert(key, pixmap);
        return pixmap;
    }
    QImage image = Load(ref, scale);
    if (image.isNull()) return {};
    const qreal dpr = image.devicePixelRatio();
    // Keyed out before the cut, while the bottom-left pixel is still the whole picture's.
    if (transparent) image = KeyOutBottomLeft(image);
    // The size is in window pixels, so 100x50 at ratio 2 copies 200x100 image pixels. The
    // intersection keeps copy() from padding a smaller picture with blank pixels.
    image = image.copy(QRect(QPoint(0, 0), size * dpr) & image.rect());
    image.setDevicePixelRatio(dpr);
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    cache_.insert(key, pixmap);
    return pixmap;
}

QSize PictureStore::NaturalSize(const PictureRef& ref) {
    // Asked for at scale 1, so the size does not depend on the screen. The whole picture stays in
    // the cache afterwards.
    const QPixmap pixmap = Pixmap(ref, false, 1);
    return pixmap.isNull() ? QSize() : pixmap.deviceIndependentSize().toSize();
}
