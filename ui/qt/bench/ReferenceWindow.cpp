// The least a Qt Widgets program does to show a window of the game's client size: the yardstick
// for the game's start-up time and memory. Paints the colour of the game's pit so the same probe
// sees both first frames.
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class Reference : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0xB0, 0x1A, 0x23)); }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Reference window;
    window.setWindowTitle(QStringLiteral("mojifuru-reference"));
    window.setFixedSize(837, 594);
    window.show();
    return app.exec();
}
