#include "ViewPainter.h"

#include <QFontMetrics>
#include <QPainter>

#include "../../core/Views.h"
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

QRect ViewPainter::LabelRect(const LabelView& view) {
    if (!view.AutoSize) return QRect(view.Left, view.Top, view.Width, view.Height);
    const QSize size = QFontMetrics(ToQFont(view.Font))
                           .boundingRect(QRect(0, 0, 100000, 100000), AlignmentFlags(view), DisplayText(view.Caption))
                           .size();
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
    const int scale = painter.device()->devicePixelRatio() > 1 ? 2 : 1;
    const QPixmap pixmap = pictures_.Pixmap(view.Picture, view.Transparent, scale);
    if (pixmap.isNull()) return;
    const QSize natural = pixmap.deviceIndependentSize().toSize();
    if (view.Stretch) {
        painter.drawPixmap(QRect(view.Left, view.Top, view.Width, view.Height), pixmap);
    } else if (view.AutoSize) {
        painter.drawPixmap(QRect(QPoint(view.Left, view.Top), natural), pixmap);
    } else {
        // Natural size from the top-left corner, cut to the view.
        painter.save();
        painter.setClipRect(QRect(view.Left, view.Top, view.Width, view.Height));
        painter.drawPixmap(QRect(QPoint(view.Left, view.Top), natural), pixmap);
        painter.restore();
    }
}

void ViewPainter::Draw(QPainter& painter, const LabelView& view) {
    if (!view.Visible) return;
    const QRect rect = LabelRect(view);
    if (!view.Transparent) painter.fillRect(rect, ToQColor(view.Color));
    painter.setFont(ToQFont(view.Font));
    painter.setPen(ToQColor(view.Font.Color));
    // Always plain text: problem texts come from a file the player edits.
    painter.drawText(rect, AlignmentFlags(view) | (view.WordWrap ? Qt::TextWordWrap : 0), DisplayText(view.Caption));
}
