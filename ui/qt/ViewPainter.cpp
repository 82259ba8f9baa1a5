#include "ViewPainter.h"

#include <QFontMetrics>
#include <QPainter>

#include "FontMapping.h"

namespace {

QColor ToQColor(Rgb rgb) { return QColor::fromRgb(QRgb(0xFF000000u | rgb)); }

QString DisplayText(const QString& caption) {
    QString text = caption;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

int AlignmentFlags(const LabelView& view) {
    return (view.Align == Alignment::Right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
}

}  // namespace

ViewPainter::Face& ViewPainter::FaceOf(const FontSpec& fontSpec) {
    // The colour is the pen's, not the font's; a size in points and the same size in pixels are one font.
    FontSpec key = fontSpec;
    key.Color = Colors::Black;
    key.Height = fontSpec.PixelHeight();
    key.Size = 0;
    for (Face& face : faces_)
        if (face.Spec == key) return face;
    return faces_.emplace_back(Face{key, ToQFont(key), {}});
}

QRect ViewPainter::LabelRect(const LabelView& view) {
    if (!view.AutoSize) return QRect(view.Left, view.Top, view.Width, view.Height);
    Face& face = FaceOf(view.Font);
    auto it = face.TextSizes.constFind(view.Caption);
    if (it == face.TextSizes.constEnd()) {
        // Captions change with the clock and the score: a bound keeps the cache small.
        if (face.TextSizes.size() >= 1000) face.TextSizes.clear();
        const QSize size = QFontMetrics(face.Font)
                               .boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop,
                                             DisplayText(view.Caption))
                               .size();
        it = face.TextSizes.insert(view.Caption, size);
    }
    const QSize size = *it;
    const int left = view.Align == Alignment::Right ? view.Left + view.Width - size.width() : view.Left;
    return QRect(QPoint(left, view.Top), size);
}

QRect ViewPainter::PictureRect(const PictureView& view) {
    if (!view.AutoSize) return QRect(view.Left, view.Top, view.Width, view.Height);
    const QSize natural = pictures_.NaturalSize(view.Picture);
    return QRect(QPoint(view.Left, view.Top), natural.isEmpty() ? QSize(view.Width, view.Height) : natural);
}

void ViewPainter::Draw(QPainter& painter, const PictureView& view) {
    if (!view.Visible || view.Picture.Id == PictureId::None) return;
    // Double-resolution sources on a high-density screen keep the pictures sharp.
    const qreal dpr = painter.device()->devicePixelRatio();
    const int scale = dpr > 1 ? 2 : 1;
    const QRect target(view.Left, view.Top, view.Width, view.Height);
    // An opaque stretched picture is scaled once and kept: the same pixels, drawn 1:1 after. Only
    // where the result is exactly that of scaling on every paint: whole device pixels, no transform.
    if (view.Stretch && !view.Transparent && dpr == qRound(dpr) && painter.worldTransform().isIdentity()) {
        const QPixmap stretched = pictures_.Stretched(view.Picture, scale, target.size(), qRound(dpr),
                                                      painter.testRenderHint(QPainter::SmoothPixmapTransform));
        if (!stretched.isNull()) {
            painter.drawPixmap(target.topLeft(), stretched);
            return;
        }
    }
    // A picture the view cuts at natural size is kept cut, where it is drawn 1:1 (the pit shows
    // less than a third of its picture).
    if (!view.Stretch && !view.AutoSize && painter.worldTransform().isIdentity()) {
        const QPixmap cut = pictures_.Cut(view.Picture, view.Transparent, scale, target.size());
        if (cut.isNull()) return;
        if (cut.devicePixelRatio() == dpr) {
            painter.drawPixmap(target.topLeft(), cut);
            return;
        }
    }
    const QPixmap pixmap = pictures_.Pixmap(view.Picture, view.Transparent, scale);
    if (pixmap.isNull()) return;
    const QSize natural = pixmap.deviceIndependentSize().toSize();
    if (view.Stretch) {
        painter.drawPixmap(target, pixmap);
    } else if (view.AutoSize) {
        painter.drawPixmap(QRect(target.topLeft(), natural), pixmap);
    } else {
        // Natural size from the top-left corner, cut to the view.
        painter.save();
        painter.setClipRect(target);
        painter.drawPixmap(QRect(target.topLeft(), natural), pixmap);
        painter.restore();
    }
}

void ViewPainter::Draw(QPainter& painter, const LabelView& view) {
    if (!view.Visible) return;
    const QRect rect = LabelRect(view);
    if (!view.Transparent) painter.fillRect(rect, ToQColor(view.Color));
    painter.setFont(FaceOf(view.Font).Font);
    painter.setPen(ToQColor(view.Font.Color));
    // Always plain text: problem texts come from a file the player edits.
    painter.drawText(rect, AlignmentFlags(view) | (view.WordWrap ? Qt::TextWordWrap : 0), DisplayText(view.Caption));
}
