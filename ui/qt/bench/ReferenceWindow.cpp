// The least a Qt Widgets program does to show a window of the game's client size: the yardstick
// for the game's start-up time and memory. Paints the colour of the game's pit so the same probe
// sees both first frames. With --text it also draws one line of Japanese text in the game's
// face, which shows what text alone costs.
#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QWidget>
#include <cstring>

namespace {

class Reference : public QWidget {
public:
    explicit Reference(bool text) : text_(text) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xB0, 0x1A, 0x23));
        if (!text_) return;
        QFont font(QStringLiteral("IPAPGothic"));
        font.setPixelSize(32);
        painter.setFont(font);
        painter.drawText(20, 60, QStringLiteral("四字熟語クイズ風落ち物ゲーム"));
    }

private:
    bool text_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Reference window(argc > 1 && std::strcmp(argv[1], "--text") == 0);
    window.setWindowTitle(QStringLiteral("mojifuru-reference"));
    window.setFixedSize(837, 594);
    window.show();
    return app.exec();
}
