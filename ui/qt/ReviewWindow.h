#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "../../core/ReviewOverview.h"
#include "../../core/Views.h"

class QLabel;
class QListView;
class QPushButton;
class ReviewChart;
class ReviewRows;
class ReviewRowPainter;

// The 復習 window: a sentence summing up, a chart of the last days' hits and misses, and the
// idioms the player has met, weakest recall first, one to a row: the idiom large, its reading,
// meaning and counts beside it, its chance of recall and when it is next due on the right. Keys
// alone work it: the arrows move through the list, Enter or Escape closes it.
class ReviewWindow : public QDialog {
public:
    using Clear = std::function<std::optional<ReviewOverview>()>;
    ReviewWindow(QWidget* parent, const ReviewOverview& overview, const FontSpec& typeface, Clear clear);

    QListView* List() const { return list_; }
    const ReviewRowPainter* Painter() const { return painter_; }
    QLabel* NothingMet() const { return nothingMet_; }
    QLabel* Summary() const { return summary_; }
    ReviewChart* Chart() const { return chart_; }
    QLabel* RecallHeading() const { return recallHeading_; }
    QLabel* Note() const { return note_; }
    QPushButton* ClearButton() const { return clearButton_; }

private:
    void Show(const ReviewOverview& overview);

    Clear clear_;
    QLabel* summary_;
    ReviewChart* chart_;
    QLabel* recallHeading_;
    QLabel* note_;
    ReviewRows* rows_;
    ReviewRowPainter* painter_;
    QListView* list_;
    QLabel* nothingMet_;
    QPushButton* clearButton_;
};
