#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "../../core/ReviewRecord.h"
#include "../../core/Views.h"

class QLabel;
class QListView;
class QPushButton;
class ReviewRows;
class ReviewRowPainter;

// The 復習 window: the idioms the player missed, one to a row, the idiom large, its reading and
// meaning beside it, and how often it was missed and got right. Keys alone work it: the arrows
// move through the list, Enter or Escape closes it.
class ReviewWindow : public QDialog {
public:
    using Clear = std::function<std::optional<QList<ReviewEntry>>()>;
    ReviewWindow(QWidget* parent, const QList<ReviewEntry>& missed, const FontSpec& typeface, Clear clear);

    QListView* List() const { return list_; }
    const ReviewRowPainter* Painter() const { return painter_; }
    QLabel* NothingMissed() const { return nothingMissed_; }
    QPushButton* ClearButton() const { return clearButton_; }

private:
    void Show(const QList<ReviewEntry>& missed);

    Clear clear_;
    ReviewRows* rows_;
    ReviewRowPainter* painter_;
    QListView* list_;
    QLabel* nothingMissed_;
    QPushButton* clearButton_;
};
