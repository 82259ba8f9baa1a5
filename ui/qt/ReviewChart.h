#pragma once

#include <QFont>
#include <QList>
#include <QWidget>

#include "../../core/ReviewRecord.h"

// The last days' rows judged, as bars: each day a bar of hits and one of misses, drawn in the
// window's typeface with a small legend. Screen readers hear the totals.
class ReviewChart : public QWidget {
public:
    explicit ReviewChart(QWidget* parent);
    void Show(const QList<ReviewDay>& days);

    const QList<ReviewDay>& Days() const { return days_; }
    static QColor HitColour() { return QColor(0x2e, 0x7d, 0x32); }
    static QColor MissColour() { return QColor(0xc6, 0x28, 0x28); }
    static QColor TextColour() { return QColor(0x40, 0x40, 0x40); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<ReviewDay> days_;
};
