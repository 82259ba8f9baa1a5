/*
 * Turns the review rows into texts for a list view and paints each row from them. ReviewRows
 * answers the view's requests role by role, formatting on demand and storing no text of its own;
 * ReviewRowPainter reads those roles back through the index and never sees a ReviewRow. The two
 * therefore meet only in the roles and in the wording they return. Row height comes from the fonts
 * alone, so paint has to fill exactly the lines that TextsHeight counts.
 */
#include "ReviewRows.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <cmath>
#include <QTextLayout>

#include "FontMapping.h"

namespace {

constexpr int kMarginX = 10, kMarginY = 6, kGap = 14, kLineGap = 2, kMeaningLines = 2;
// The recall's column on the right, and its bar.
constexpr int kRecallWidth = 96, kBarHeight = 8;

QString Counts(const ReviewEntry& e) { return QStringLiteral("間違い %1回　正解 %2回").arg(e.Misses).arg(e.Hits); }

QString RecallText(const std::optional<double>& recall) {
    return recall ? QStringLiteral("%1%").arg(RecallPercent(*recall)) : QStringLiteral("—");
}

QString DueText(const std::optional<int>& days) {
    if (!days) return QStringLiteral("—");
    // An overdue idiom reads as due today: -3 and 0 both give 今日, 2 gives 2日後. PaintRecall
    // compares against this very word to pick its colour, so change both together.
    return *days <= 0 ? QStringLiteral("今日") : QStringLiteral("%1日後").arg(*days);
}

QString NearSynonymsText(const ReviewRow& row) {
    return row.NearSynonyms.isEmpty() ? QString() : QStringLiteral("似た意味: %1").arg(row.NearSynonyms.join(QStringLiteral("・")));
}

QString Spoken(const ReviewRow& row) {
    const ReviewEntry& e = row.Entry;
    // An unknown chance is spoken as a sentence, as the dash shown on screen would mean little
    // when read aloud; an unknown due day is left out altogether.
    const QString recall = row.Recall ? QStringLiteral("思い出せる見込み %1").arg(RecallText(row.Recall))
                                      : QStringLiteral("思い出せる見込みはまだわかりません");
    const QString due = row.DueInDays ? QStringLiteral("次の復習 %1").arg(DueText(row.DueInDays)) : QString();
    QStringList parts{e.Idiom, e.Reading, e.Meaning};
    if (!row.NearSynonyms.isEmpty()) parts << NearSynonymsText(row);
    parts << Counts(e) << recall;
    if (!due.isEmpty()) parts << due;
    return parts.join(QStringLiteral("、"));
}

// The meaning wrapped at `width`, its last line cut short with an ellipsis when it goes on.
void DrawMeaning(QPainter* painter, const QFont& font, const QString& text, QPointF at, qreal width) {
    const QFontMetricsF metrics(font);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<QTextLine> lines;
    // Each line needs its width before the next is created, because the next starts where this one
    // ends. The loop asks for one line beyond the limit and drops it.
    for (QTextLine line = layout.createLine(); line.isValid() && lines.size() < kMeaningLines; line = layout.createLine()) {
        line.setLineWidth(width);
        lines << line;
    }
    layout.endLayout();
    for (int i = 0; i < lines.size(); ++i) {
        // drawText at a point takes the baseline, hence the ascent. It uses the painter's own
        // font, so the caller must have set the same font that is measured here.
        const QPointF origin(at.x(), at.y() + i * metrics.lineSpacing() + metrics.ascent());
        // If the kept lines cover characters 0–19 and 20–39 of 50, then 40 < 50: everything from
        // 20 on is handed to elidedText, which cuts it to the width.
        if (i == lines.size() - 1 && lines[i].textStart() + lines[i].textLength() < text.size()) {
            painter->drawText(origin, metrics.elidedText(text.mid(lines[i].textStart()), Qt::ElideRight, width));
        } else {
            painter->drawText(origin, text.mid(lines[i].textStart(), lines[i].textLength()));
        }
    }
}

}  // namespace

QFont SizedTypeface(const FontSpec& typeface, int pixels, bool bold) {
    FontSpec sized = typeface;
    sized.Height = pixels;
    // Bold is only ever added: a typeface that is bold already stays so when `bold` is false.
    if (bold) sized.Style |= FontStyle::Bold;
    return ToQFont(sized);
}

void ReviewRows::Show(const QList<ReviewRow>& rows) {
    // The reset makes attached views drop their current row and selection, so the window picks a
    // current row again after calling this.
    beginResetModel();
    rows_ = rows;
    endResetModel();
}

QVariant ReviewRows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const ReviewRow& row = rows_[index.row()];
    const ReviewEntry& e = row.Entry;
    switch (role) {
        case Qt::DisplayRole: return e.Idiom;
        case ReadingRole: return e.Reading;
        case MeaningRole: return e.Meaning;
        case CountsRole: return Counts(e);
        case RecallRole: return RecallText(row.Recall);
        // An invalid variant keeps an unknown chance apart from a chance of 0, which a plain
        // number could not.
        case RecallValueRole: return row.Recall ? QVariant(*row.Recall) : QVariant();
        case DueRole: return DueText(row.DueInDays);
        case NearSynonymsRole: return NearSynonymsText(row);
        case Qt::ToolTipRole:  // in full, where the row cuts it short
            return row.NearSynonyms.isEmpty() ? e.Meaning : e.Meaning + QLatin1Char('\n') + NearSynonymsText(row);
        case Qt::AccessibleTextRole: return Spoken(row);
        default: return {};
    }
}

ReviewRowPainter::ReviewRowPainter(QObject* parent, const FontSpec& typeface)
    : QStyledItemDelegate(parent),
      idiom_(SizedTypeface(typeface, 36, true)),
      reading_(SizedTypeface(typeface, 16)),
      meaning_(SizedTypeface(typeface, 14)),
      counts_(SizedTypeface(typeface, 13)),
      recall_(SizedTypeface(typeface, 18, true)) {}

int ReviewRowPainter::TextsHeight() const {
    // A line for the near-synonyms in every row, so that rows stay of one height.
    return QFontMetrics(reading_).lineSpacing() + kLineGap + kMeaningLines * QFontMetrics(meaning_).lineSpacing() + kLineGap +
           2 * QFontMetrics(counts_).lineSpacing() + kLineGap;
}

QSize ReviewRowPainter::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // Doesn't depend on the index, as the list's uniform item sizes require; the window also calls
    // this with an invalid index to find its minimum height.
    const int height = std::max(QFontMetrics(idiom_).height(), TextsHeight()) + 2 * kMarginY;
    return {option.rect.width() > 0 ? option.rect.width() : 100, height};
}

void ReviewRowPainter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    painter->save();
    const bool current = option.state & QStyle::State_Selected;
    painter->fillRect(option.rect, option.palette.color(current ? QPalette::Highlight : QPalette::Base));
    const QRect inner = option.rect.adjusted(kMarginX, kMarginY, -kMarginX, -kMarginY);
    const QString idiom = index.data(Qt::DisplayRole).toString();
    painter->setPen(option.palette.color(QPalette::Text));
    painter->setFont(idiom_);
    const int idiomWidth = QFontMetrics(idiom_).horizontalAdvance(idiom);
    painter->drawText(QRect(inner.left(), inner.top(), idiomWidth, inner.height()), Qt::AlignLeft | Qt::AlignVCenter, idiom);

    // QRect's right() is the last pixel inside, hence the + 1: in a row 600 wide from x = 0, inner
    // ends at 589 and the column runs from 494 to 589.
    const QRect recallColumn(inner.right() - kRecallWidth + 1, inner.top(), kRecallWidth, inner.height());
    PaintRecall(painter, recallColumn, index);
    // PaintRecall leaves its own pen, brush and font behind, so the pen is set again here and the
    // font before each text.
    painter->setPen(option.palette.color(QPalette::Text));

    const int left = inner.left() + idiomWidth + kGap;
    // What lies between idiom and recall column, at least 1 when a long idiom leaves no room. In
    // that 600-wide row an idiom of 148 pixels puts `left` at 172 and leaves 308.
    const int width = std::max(1, recallColumn.left() - kGap - left);
    int top = inner.top() + (inner.height() - TextsHeight()) / 2;
    const QFontMetrics reading(reading_);
    painter->setFont(reading_);
    painter->drawText(QPoint(left, top + reading.ascent()),
                      reading.elidedText(index.data(ReviewRows::ReadingRole).toString(), Qt::ElideRight, width));
    top += reading.lineSpacing() + kLineGap;
    painter->setFont(meaning_);
    DrawMeaning(painter, meaning_, index.data(ReviewRows::MeaningRole).toString(), QPointF(left, top), width);
    // Moves on by both lines even when the meaning took one, so the lines below sit at the same
    // height in every row.
    top += kMeaningLines * QFontMetrics(meaning_).lineSpacing() + kLineGap;
    const QFontMetrics counts(counts_);
    painter->setFont(counts_);
    painter->drawText(QPoint(left, top + counts.ascent()),
                      counts.elidedText(index.data(ReviewRows::NearSynonymsRole).toString(), Qt::ElideRight, width));
    top += counts.lineSpacing() + kLineGap;
    painter->setPen(CountsColour());
    painter->drawText(QPoint(left, top + counts.ascent()), index.data(ReviewRows::CountsRole).toString());
    if ((option.state & QStyle::State_HasFocus) && option.widget) {
        QStyleOptionFocusRect focus;
        focus.rect = option.rect;
        focus.state = option.state;
        focus.backgroundColor = option.palette.color(current ? QPalette::Highlight : QPalette::Base);
        option.widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
    }
    painter->restore();
}

// The percentage, a bar as long as the chance, and the day it is next due, centred in `column`.
void ReviewRowPainter::PaintRecall(QPainter* painter, const QRect& column, const QModelIndex& index) const {
    const QFontMetrics recall(recall_), due(counts_);
    const int height = recall.height() + kLineGap + kBarHeight + kLineGap + due.height();
    int top = column.top() + (column.height() - height) / 2;
    painter->setFont(recall_);
    painter->drawText(QRect(column.left(), top, column.width(), recall.height()), Qt::AlignCenter,
                      index.data(ReviewRows::RecallRole).toString());
    top += recall.height() + kLineGap;
    const QRect bar(column.left() + 4, top, column.width() - 8, kBarHeight);
    painter->setPen(CountsColour());
    painter->setBrush(Qt::white);
    // A one-pixel outline reaches one pixel past the rectangle it is given, so this is shrunk to
    // keep the frame within `bar`.
    painter->drawRect(bar.adjusted(0, 0, -1, -1));
    if (const QVariant value = index.data(ReviewRows::RecallValueRole); value.isValid()) {
        // The frame takes a pixel at each end, leaving 86 of the bar's 88: a chance of 0.73 fills
        // 63, and 1.0 fills the inside exactly. An unknown chance skips this and leaves the bar
        // empty.
        const int filled = int(std::lround(std::clamp(value.toDouble(), 0.0, 1.0) * (bar.width() - 2)));
        painter->fillRect(QRect(bar.left() + 1, bar.top() + 1, filled, bar.height() - 2), QColor(0x1f, 0x5f, 0xa8));
    }
    top += kBarHeight + kLineGap;
    const QString dueText = index.data(ReviewRows::DueRole).toString();
    painter->setFont(counts_);
    painter->setPen(dueText == QStringLiteral("今日") ? DueTodayColour() : CountsColour());
    painter->drawText(QRect(column.left(), top, column.width(), due.height()), Qt::AlignCenter,
                      QStringLiteral("復習 %1").arg(dueText));
}
