#pragma once

#include <QAbstractListModel>
#include <QFont>
#include <QStyledItemDelegate>

#include "../../core/ReviewOverview.h"
#include "../../core/Views.h"

// The player's typeface at a size of the 復習 window's own.
QFont SizedTypeface(const FontSpec& typeface, int pixels, bool bold = false);

// The idioms met as rows of a list view: the view asks only for the rows it shows, so a record of
// any size opens at once.
class ReviewRows : public QAbstractListModel {
public:
    // RecallRole is the text ("73%"), RecallValueRole the chance itself (nothing when unknown).
    // NearSynonymsRole names the other idioms of its group ("似た意味: A・B"), empty for none.
    enum Role { ReadingRole = Qt::UserRole, MeaningRole, CountsRole, RecallRole, RecallValueRole, DueRole, NearSynonymsRole };

    explicit ReviewRows(QObject* parent) : QAbstractListModel(parent) {}
    void Show(const QList<ReviewRow>& rows);

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<ReviewRow> rows_;
};

// Paints a row: the idiom large on the left, its reading, meaning (two lines at most), the other
// idioms of its group and counts beside it, and on the right the chance of recall with a bar and when it is next due. Every row
// is as tall as every other.
class ReviewRowPainter : public QStyledItemDelegate {
public:
    ReviewRowPainter(QObject* parent, const FontSpec& typeface);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    const QFont& IdiomFont() const { return idiom_; }
    const QFont& NearSynonymsFont() const { return counts_; }
    // The counts' colour: legible on the list's white and on the current row's mark.
    static QColor CountsColour() { return QColor(0x59, 0x59, 0x59); }
    // An idiom due today stands out, as legibly.
    static QColor DueTodayColour() { return QColor(0xb0, 0x00, 0x20); }

private:
    int TextsHeight() const;
    void PaintRecall(QPainter* painter, const QRect& column, const QModelIndex& index) const;

    QFont idiom_, reading_, meaning_, counts_, recall_;
};
