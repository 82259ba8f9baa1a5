#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "FakeDesktop.h"
#include "core/GameState.h"
#include "core/StartUp.h"
#include "ui/qt/GameCanvas.h"

namespace {

struct Drawn {
    FakeDesktop desktop;
    GameState g;
    Drawn() { CreateMainWindow(g, desktop); }

    QImage Render() {
        GameCanvas canvas(g, nullptr);
        QImage image(kClientWidth, kClientHeight, QImage::Format_RGB32);
        QPainter painter(&image);
        canvas.PaintAll(painter);
        return image;
    }
};

// Columns of `rect` holding pixels close to `ink` (text is antialiased).
int InkWidth(const QImage& image, const QRect& rect, QRgb ink) {
    auto close = [ink](QRgb p) {
        return std::abs(qRed(p) - qRed(ink)) + std::abs(qGreen(p) - qGreen(ink)) + std::abs(qBlue(p) - qBlue(ink)) < 90;
    };
    int first = -1, last = -1;
    for (int x = rect.left(); x <= rect.right(); ++x)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            if (close(image.pixel(x, y))) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}

TEST(LabelDrawing, PlayerTextThatLooksLikeMarkupShowsAsTheCharactersItIs) {
    const QRgb white = qRgb(255, 255, 255);
    auto meaningInk = [&](const QString& caption) {
        Drawn d;
        LabelView& label = d.g.MeaningLabel[0];
        label.Caption = caption;
        label.Top = 300;
        label.Visible = true;
        return InkWidth(d.Render(), QRect(label.Left, label.Top, label.Width, label.Height), white);
    };
    const int plain = meaningInk(QStringLiteral("花 "));
    const int markup = meaningInk(QStringLiteral("<b>花</b> "));
    ASSERT_GT(plain, 5);
    EXPECT_GT(markup, 3 * plain) << "the tags were taken as markup";
}

TEST(LabelDrawing, RightAlignedLabelsKeepTheirRightEdge) {
    Drawn d;
    d.g.LblScore.Visible = true;
    const QRgb yellow = qRgb(255, 255, 0);
    auto rightmostInk = [&](const QString& caption) {
        d.g.LblScore.Caption = caption;
        const QImage image = d.Render();
        for (int x = kClientWidth - 1; x >= 500; --x)
            for (int y = 9; y < 60; ++y)
                if (image.pixel(x, y) == yellow) return x;
        return -1;
    };
    const int short_ = rightmostInk(QStringLiteral("4/60 "));
    const int long_ = rightmostInk(QStringLiteral("100/100 "));
    EXPECT_GT(short_, 780);
    EXPECT_LE(short_, 833);
    EXPECT_NEAR(short_, long_, 2);
}

}  // namespace

namespace {

TEST(PictureDrawing, HighDensityScreensGetTheDoubleResolutionPictures) {
    Drawn d;
    PictureView& ball = d.g.BallImage[0][0];
    ball.Picture = d.g.ImgBall0.Picture;
    ball.Left = ball.Top = 100;
    ball.Visible = true;
    GameCanvas canvas(d.g, nullptr);
    QImage image(2 * kClientWidth, 2 * kClientHeight, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    {
        QPainter painter(&image);
        canvas.PaintAll(painter);
    }
    const QImage sharp(QStringLiteral(":/pictures/ball0@2x.bmp"));
    ASSERT_EQ(sharp.size(), QSize(100, 100));
    // Every device pixel of the ball's middle comes from the double-resolution source, unscaled.
    for (int y = 30; y < 70; y += 3)
        for (int x = 30; x < 70; x += 3) ASSERT_EQ(image.pixel(200 + x, 200 + y), sharp.pixel(x, y)) << x << "," << y;
}

}  // namespace
