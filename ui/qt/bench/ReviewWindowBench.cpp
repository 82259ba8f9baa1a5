// Opens the 復習 window over a record of N idioms met (default 50,000), offscreen: construct,
// show, and its first paint. Prints the time and the process's peak memory before and after.
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

#include "../ReviewWindow.h"

namespace {

long PeakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Notes the viewport's first paint.
class FirstPaint : public QObject {
public:
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) seen = true;
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 50000;
    ReviewOverview overview;
    for (int i = 0; i < count; ++i)
        overview.Rows << ReviewRow{ReviewEntry{QStringLiteral("熟語%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("じゅくごのよみかた"),
                                               QStringLiteral("四字熟語の意味を説明する二十文字ほどの文です"), count - i, i, QDate(2026, 12, 15), {}},
                                   double(i) / count, i % 30};
    for (int d = 0; d < kChartDays; ++d) overview.Chart << ReviewDay{QDate(2026, 11, 16).addDays(d), d, d % 7};
    FontSpec typeface;
    typeface.Name = QStringLiteral("IPAPGothic");
    // Qt and the font loaded before the clock starts: the figure is the window's, not the toolkit's.
    { QWidget warm; warm.show(); app.processEvents(); }
    const long before = PeakKb();
    QElapsedTimer clock;
    clock.start();
    ReviewWindow window(nullptr, overview, typeface, [] { return std::nullopt; });
    FirstPaint paint;
    window.List()->viewport()->installEventFilter(&paint);
    window.show();
    while (!paint.seen) app.processEvents(QEventLoop::AllEvents, 10);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    std::printf("idioms=%d open_ms=%.1f peak_before_kb=%ld peak_after_kb=%ld\n", count, ms, before, PeakKb());
    return 0;
}
