#pragma once

#include <QAbstractListModel>
#include <QFont>
#include <QStyledItemDelegate>

#include "../../core/ReviewRecord.h"
#include "../../core/Views.h"

// The player's typeface at a size of the 復習 window's own.
QFont SizedTypeface(const FontSpec& typeface, int pixels, bool bold = false);

// The missed idioms as rows of a list view: the view asks only for the rows it shows, so a
// record of any size opens at once.
class ReviewRows : public QAbstractListModel {
public:
    enum Role { ReadingRole = Qt::UserRole, MeaningRole, CountsRole };

    explicit ReviewRows(QObject* parent) : QAbstractListModel(parent) {}
    void Show(const QList<ReviewEntry>& missed);

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(entries_.size()); }
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<ReviewEntry> entries_;
};

// Paints a row as the window has always shown it: the idiom large on the left, its reading,
// meaning (two lines at most) and counts beside it. Every row is as tall as every other.
class ReviewRowPainter : public QStyledItemDelegate {
public:
    ReviewRowPainter(QObject* parent, const FontSpec& typeface);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    const QFont& IdiomFont() const { return idiom_; }
    // The counts' colour: legible on the list's white and on the current row's mark.
    static QColor CountsColour() { return QColor(0x59, 0x59, 0x59); }

private:
    int TextsHeight() const;

    QFont idiom_, reading_, meaning_, counts_;
};
