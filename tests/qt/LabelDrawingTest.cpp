/*
 * Paints the game canvas into off-screen images and judges the result by counting and comparing
 * pixels. The game state comes either from the start-up layout or from a few steps played through
 * the game fixture, and no window is shown for it. The helpers measure how far ink reaches, count
 * pixels near a colour and count pixels that differ between two pictures. Several tests draw the
 * same state with and without one label, so whatever differs is that label's doing. One test skips
 * the canvas and asks the picture store for a keyed picture.
 */
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FakeDesktop.h"
#include "GameFixture.h"
#include "core/BuiltinProblems.h"
#include "core/GameState.h"
#include "core/Keys.h"
#include "core/SlotLabels.h"
#include "ui/StartUp.h"
#include "ui/qt/GameCanvas.h"
#include "ui/qt/PictureStore.h"

namespace {

// A game state as CreateMainWindow leaves it, ready to be changed by a test. Render makes a new
// canvas and image on each call, so one Drawn can be changed and drawn repeatedly.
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
        // The channel differences are added up and must stay under 90. Against white, (230, 230,
        // 230) differs by 75 and counts as ink, while (220, 220, 220) differs by 105 and does not.
        return std::abs(qRed(p) - qRed(ink)) + std::abs(qGreen(p) - qGreen(ink)) + std::abs(qBlue(p) - qBlue(ink)) < 90;
    };
    int first = -1, last = -1;
    for (int x = rect.left(); x <= rect.right(); ++x)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            if (close(image.pixel(x, y))) {
                if (first < 0) first = x;
                last = x;
                // One inked pixel settles the column; this leaves only the inner loop, and the
                // scan goes on with the next column.
                break;
            }
    // The span runs from the first to the last inked column, gaps between characters included: ink
    // in columns 400 and 415 alone gives 16. No ink at all gives 0.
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
    // Written out, the caption has eight visible characters against one. Read as markup it would
    // shrink to a single 花, about as wide as the plain one, and miss the factor of three.
    EXPECT_GT(markup, 3 * plain) << "the tags were taken as markup";
}

TEST(LabelDrawing, RightAlignedLabelsKeepTheirRightEdge) {
    Drawn d;
    d.g.RoundScoreLabel.Visible = true;
    const QRgb yellow = qRgb(255, 255, 0);
    auto rightmostInk = [&](const QString& caption) {
        d.g.RoundScoreLabel.Caption = caption;
        const QImage image = d.Render();
        // The scan goes from the right edge leftwards, so the first hit is the rightmost one. Only
        // exact yellow counts, which leaves out the blended pixels at a character's edge. If
        // nothing is found the result is -1, which fails the lower bound of 780.
        for (int x = kClientWidth - 1; x >= 500; --x)
            for (int y = 9; y < 60; ++y)
                if (image.pixel(x, y) == yellow) return x;
        return -1;
    };
    const int short_ = rightmostInk(QStringLiteral("4/60 "));
    const int long_ = rightmostInk(QStringLiteral("100/100 "));
    EXPECT_GT(short_, 780);
    EXPECT_LE(short_, 833);
    // Both captions end in a 0 and a space, so with the right edge held their last solid pixels
    // fall in nearly the same column, however long the text before them is.
    EXPECT_NEAR(short_, long_, 2);
}

// Draws any state as it stands, without changing it, so a test can copy a state, switch off one
// label and compare the two pictures.
QImage RenderState(const GameState& g) {
    GameCanvas canvas(g, nullptr);
    QImage image(kClientWidth, kClientHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    canvas.PaintAll(painter);
    return image;
}

int ColourDistance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// Pixels of `rect` within `tolerance` of `colour`.
int CountNear(const QImage& image, const QRect& rect, QRgb colour, int tolerance = 0) {
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (ColourDistance(image.pixel(x, y), colour) <= tolerance) ++n;
    return n;
}

// Pixels of `rect` that differ between two pictures.
int CountChanged(const QImage& a, const QImage& b, const QRect& rect) {
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++n;
    return n;
}

// The pixels just outside `rect`, a band `width` wide on each side.
std::vector<QRect> Surround(const QRect& rect, int width) {
    // The top and bottom bands take in the corners and the side bands do not, so no pixel is
    // covered twice. For a label at 395, 300 of 365 × 50 and a width of 3, the top band is 371 × 3
    // at 392, 297. The bands are not clipped to the picture; a caller near the window's edge has
    // to do that.
    return {QRect(rect.left() - width, rect.top() - width, rect.width() + 2 * width, width),
            QRect(rect.left() - width, rect.bottom() + 1, rect.width() + 2 * width, width),
            QRect(rect.left() - width, rect.top(), width, rect.height()),
            QRect(rect.right() + 1, rect.top(), width, rect.height())};
}

// The lines of text in `rect`: runs of rows holding pixels close to `ink`, as first and last row.
std::vector<std::pair<int, int>> InkLines(const QImage& image, const QRect& rect, QRgb ink) {
    std::vector<std::pair<int, int>> lines;
    bool inLine = false;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const bool inked = CountNear(image, QRect(rect.left(), y, rect.width(), 1), ink, 90) > 0;
        // A run opens only when the row above had no ink, so one blank row is enough to part two
        // lines. Ink on rows 302 to 315 and 327 to 340 gives two pairs.
        if (inked && !inLine) lines.emplace_back(y, y);
        if (inked) lines.back().second = y;
        inLine = inked;
    }
    return lines;
}

TEST(LabelDrawing, AnOpaqueLabelPaintsItsColourATransparentOneLetsTheBackgroundShow) {
    const QRgb white = qRgb(255, 255, 255), purple = qRgb(128, 0, 128);
    const QRect rect(395, 300, 365, 50);  // a meaning label as laid out at start-up, moved to row 4
    // The caption is one character at the left, so the blank part, from column 455 to the label's
    // right edge at 759, holds only the label's ground.
    const QRect textArea(395, 300, 40, 30), blank(455, 300, 305, 50);
    Drawn hidden;
    hidden.g.MeaningLabel[0].Top = 300;
    const QImage background = hidden.Render();
    for (bool transparent : {false, true}) {
        SCOPED_TRACE(transparent ? "transparent" : "opaque");
        Drawn d;
        LabelView& label = d.g.MeaningLabel[0];
        label.Top = 300;
        label.Caption = QStringLiteral("花 ");
        label.Visible = true;
        label.Transparent = transparent;
        ASSERT_EQ(QRect(label.Left, label.Top, label.Width, label.Height), rect);
        const QImage image = d.Render();
        EXPECT_GT(CountChanged(image, background, textArea), 40) << "the text is drawn";
        EXPECT_GT(CountNear(image, textArea, white, 90), 10) << "in white";
        if (transparent) {
            EXPECT_EQ(CountChanged(image, background, blank), 0);
        } else {
            // All 305 × 50 = 15250 pixels must be exactly purple; one spot of background showing
            // through fails it.
            EXPECT_EQ(CountNear(image, blank, purple), blank.width() * blank.height());
        }
        for (const QRect& band : Surround(rect, 3)) EXPECT_EQ(CountChanged(image, background, band), 0);
    }
}

TEST(LabelDrawing, TheLongestMeaningWrapsWithinItsLabel) {
    int longest = 0;
    // Lengths are compared as QString sizes, not as UTF-8 bytes, and of equally long meanings the
    // first is kept.
    for (int n = 1; n < kBuiltinProblemCount; ++n)
        if (QString::fromUtf8(kBuiltinProblems[n].Meaning).size() > QString::fromUtf8(kBuiltinProblems[longest].Meaning).size())
            longest = n;
    const QString meaning = QString::fromUtf8(kBuiltinProblems[longest].Meaning) + QLatin1Char(' ');
    ASSERT_GE(meaning.size(), 30) << "too short to need two lines";
    const QRgb white = qRgb(255, 255, 255);
    Drawn hidden;
    hidden.g.MeaningLabel[0].Top = 300;
    const QImage background = hidden.Render();
    Drawn d;
    LabelView& label = d.g.MeaningLabel[0];
    label.Top = 300;
    label.Caption = meaning;
    label.Visible = true;
    const QImage image = d.Render();
    const QRect rect(label.Left, label.Top, label.Width, label.Height);
    ASSERT_EQ(rect, QRect(395, 300, 365, 50));
    // The strip starts where the label ends, at 395 + 365 = 760, and runs for 77 columns to the
    // window's last one, 836.
    EXPECT_EQ(CountChanged(image, background, QRect(760, 300, 77, 50)), 0) << "ink beyond the right edge";
    EXPECT_EQ(InkLines(image, rect, white).size(), 2u);
}

TEST(LabelDrawing, AWrongRowsCorrectionStandsOnRedBesideItsRow) {
    // 一期一会 in row 0 built as 期一会一.
    Game t;
    t.Playing();
    t.PutProblem(0, QStringLiteral("一期一会"), 0);
    t.g.NextDealRow = 0;
    t.g.DealtSlot = 0;
    t.g.ReadingLabel[0].Caption = QStringLiteral("いちごいちえ ");
    // The second number is the character's place in 一期一会 and the last one its column: characters
    // 1, 0, 3 and 2 in columns 0 to 3 spell 期一会一. The fourth ball is sent flying instead of being
    // laid, so that the row is completed, and judged, in the tick that follows.
    t.LayBall(0, 1, 0, 0);
    t.LayBall(0, 0, 0, 1);
    t.LayBall(0, 3, 0, 2);
    t.Fly(0, 2, 0, 3);
    t.Tick();
    ASSERT_TRUE(t.g.ReadingLabel[0].Visible) << "the row was judged wrong";
    const QImage image = RenderState(t.g);
    // A copy of the judged state with only the correction hidden, so the two pictures can differ
    // only where that label is drawn.
    GameState hidden = t.g;
    hidden.ReadingLabel[0].Visible = false;
    const QImage background = RenderState(hidden);

    const QRgb red = qRgb(255, 0, 0), yellow = qRgb(255, 255, 0);
    const QRect rect(5, 534, 130, 50);  // left of the pit, level with row 0
    EXPECT_GT(CountNear(image, rect, red), rect.width() * rect.height() * 6 / 10) << "a red ground";
    EXPECT_GT(CountNear(image, rect, yellow, 90), 100) << "the idiom and reading written on it";
    // Nothing else shows through: every pixel lies between the red ground and the yellow ink.
    int between = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (qRed(image.pixel(x, y)) >= 250 && qBlue(image.pixel(x, y)) <= 5) ++between;
    EXPECT_EQ(between, rect.width() * rect.height());
    // 12-point (16-pixel) text: each line's ink about 15 rows high.
    const auto lines = InkLines(image, rect, yellow);
    EXPECT_FALSE(lines.empty());
    for (auto [first, last] : lines) {
        EXPECT_GE(last - first + 1, 13) << first;
        EXPECT_LE(last - first + 1, 17) << first;
    }
    for (const QRect& band : Surround(rect, 3)) {
        const QRect inWindow = band.intersected(QRect(0, 0, kClientWidth, kClientHeight));
        EXPECT_EQ(CountNear(image, inWindow, red), 0) << "red outside the label";
        EXPECT_EQ(CountChanged(image, background, inWindow), 0);
    }
}

}  // namespace

namespace {

TEST(PictureDrawing, HighDensityScreensGetTheDoubleResolutionPictures) {
    Drawn d;
    PictureView& ball = d.g.BallImage[0][0];
    ball.Picture = d.g.ColourBall0.Picture;
    ball.Left = ball.Top = 100;
    ball.Visible = true;
    GameCanvas canvas(d.g, nullptr);
    QImage image(2 * kClientWidth, 2 * kClientHeight, QImage::Format_RGB32);
    // With a ratio of 2 the canvas still paints in its usual 837 × 594 coordinates, and each unit
    // covers two device pixels each way. The ball at 100, 100 therefore starts at device pixel
    // 200, 200.
    image.setDevicePixelRatio(2);
    {
        // The inner block ends the painter before the image's pixels are read.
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

namespace {

// Rows of `rect` holding pixels close to white ink.
int InkHeight(const QImage& image, const QRect& rect) {
    int first = -1, last = -1;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (qRed(image.pixel(x, y)) + qGreen(image.pixel(x, y)) + qBlue(image.pixel(x, y)) > 3 * 200) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}

TEST(LabelDrawing, ACarriageReturnInACaptionBreaksTheLine) {
    auto inkHeight = [](const QString& caption) {
        Drawn d;
        LabelView& label = d.g.MeaningLabel[0];
        label.Caption = caption;
        label.Top = 300;
        label.Visible = true;
        return InkHeight(d.Render(), QRect(label.Left, label.Top, label.Width, label.Height));
    };
    const int one = inkHeight(QStringLiteral("花 "));
    ASSERT_GT(one, 5);
    // The second line has to add more than half of the first one's height: if one line is 14 rows
    // high, the two together must pass 21. Text left on one line would stay near 14.
    EXPECT_GT(inkHeight(QStringLiteral("花\r花 ")), one * 3 / 2) << "two lines, one above the other";
}

TEST(PictureDrawing, TransparencyKeysOutTheBottomLeftPixelsColour) {
    QTemporaryDir dir;
    // Red in the top-left corner, black in the bottom-left one and below the diagonal.
    QImage bitmap(8, 8, QImage::Format_RGB32);
    // Everything except the two top corners is black, so the pixel at 4, 4 turns see-through
    // because of its colour, not its place. Keying on the top-left pixel instead would remove the
    // red and keep the black.
    bitmap.fill(qRgb(0, 0, 0));
    bitmap.setPixel(0, 0, qRgb(255, 0, 0));
    bitmap.setPixel(7, 0, qRgb(0, 0, 255));
    const QString path = dir.filePath(QStringLiteral("picture.bmp"));
    ASSERT_TRUE(bitmap.save(path, "BMP"));
    PictureStore store;
    const QImage drawn = store.Pixmap(PictureRef{PictureId::File, path}, true, 1).toImage();
    ASSERT_EQ(drawn.size(), QSize(8, 8));
    EXPECT_EQ(qAlpha(drawn.pixel(0, 7)), 0) << "the bottom-left colour is see-through";
    EXPECT_EQ(qAlpha(drawn.pixel(4, 4)), 0);
    EXPECT_EQ(drawn.pixel(0, 0), qRgb(255, 0, 0)) << "the top-left colour is not";
    EXPECT_EQ(drawn.pixel(7, 0), qRgb(0, 0, 255));
}

}  // namespace

namespace {

// The 復習 sign beside a problem dealt back: hidden with the meanings while the game is paused,
// back with them when it goes on.
TEST(LabelDrawing, ThePauseHidesTheReviewSignWithItsMeaning) {
    Game t;
    t.Playing();
    t.PutProblem(0, QStringLiteral("一期一会"), 2);
    ShowReviewSign(t.g, 0);
    ASSERT_TRUE(t.g.ReviewSign[0].Visible);
    GameState unsigned_ = t.g;
    unsigned_.ReviewSign[0].Visible = false;
    const QRect sign(t.g.ReviewSign[0].Left, t.g.ReviewSign[0].Top, 60, t.g.ReviewSign[0].Height);
    ASSERT_GT(CountChanged(RenderState(t.g), RenderState(unsigned_), sign), 20) << "the sign is drawn in play";

    t.Press(Key::Space);
    ASSERT_TRUE(t.g.Paused);
    // The copy is taken again after every key press, because the pause changes the state. A copy
    // from before it would compare a running game with a paused one, and the difference would not
    // be the sign's alone.
    unsigned_ = t.g;
    unsigned_.ReviewSign[0].Visible = false;
    EXPECT_EQ(CountChanged(RenderState(t.g), RenderState(unsigned_), sign), 0) << "nothing of it while paused";
    // The flag stays set during the pause, so it is the painting that leaves the sign out; code
    // that reads the flag cannot take it to mean that the sign is on the screen.
    EXPECT_TRUE(t.g.ReviewSign[0].Visible) << "kept for a save from the pause";

    t.Press(Key::Space);
    ASSERT_FALSE(t.g.Paused);
    unsigned_ = t.g;
    unsigned_.ReviewSign[0].Visible = false;
    EXPECT_GT(CountChanged(RenderState(t.g), RenderState(unsigned_), sign), 20) << "back when the game goes on";
}

}  // namespace
