#include "GameCanvas.h"

#include <QPainter>
#include <variant>

#include "../../core/GameState.h"
#include "../MainWindowDesign.h"
#include "FontMapping.h"

namespace {

QColor ToQColor(Rgb rgb) { return QColor::fromRgb(QRgb(0xFF000000u | rgb)); }

QString DisplayText(const QString& caption) {
    QString text = caption;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace

GameCanvas::GameCanvas(const GameState& state, QWidget* parent) : QWidget(parent), state_(state) {
    setFixedSize(kClientWidth, kClientHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void GameCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintAll(painter);
}

void GameCanvas::PaintAll(QPainter& painter) {
    painter.fillRect(QRect(0, 0, kClientWidth, kClientHeight), ToQColor(Colors::Navy));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const DesignedControl& control : DesignedControls()) {
        std::visit([&](const auto& c) { Draw(painter, state_.*c.Member); }, control);
    }
    for (int s = 0; s < kSlots; ++s) {
        for (int k = 0; k < kChars; ++k) {
            Draw(painter, state_.BallImage[s][k]);
            Draw(painter, state_.BallLabel[s][k]);
        }
        Draw(painter, state_.MeaningLabel[s]);
        Draw(painter, state_.ReadingLabel[s]);
    }
    for (const auto* result : {&state_.GameOverImage, &state_.StageClearImage, &state_.GameClearImage})
        if (result->has_value()) Draw(painter, **result);
}

void GameCanvas::Draw(QPainter& painter, const PictureView& view) {
    if (!view.Visible || view.Picture.Id == PictureId::None) return;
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

void GameCanvas::Draw(QPainter& painter, const LabelView& view) {
    if (!view.Visible) return;
    const QFont font = ToQFont(view.Font);
    const QString text = DisplayText(view.Caption);
    const int align = (view.Align == Alignment::Right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
    QRect rect(view.Left, view.Top, view.Width, view.Height);
    if (view.AutoSize) {
        // Sized to the text; a right-aligned label keeps its right edge.
        const QSize size = QFontMetrics(font).boundingRect(QRect(0, 0, 100000, 100000), align, text).size();
        const int left = view.Align == Alignment::Right ? view.Left + view.Width - size.width() : view.Left;
        rect = QRect(QPoint(left, view.Top), size);
    }
    if (!view.Transparent) painter.fillRect(rect, ToQColor(view.Color));
    painter.setFont(font);
    painter.setPen(ToQColor(view.Font.Color));
    // Always plain text: problem texts come from a file the player edits.
    painter.drawText(rect, align | (view.WordWrap ? Qt::TextWordWrap : 0), text);
}
