#include <QImage>
#include <gtest/gtest.h>

#include "ui/qt/PicturesAhead.h"

namespace {

QImage Filled(QRgb colour) {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Each picture made ahead is taken once, by its own key; what no paint took is let go.
TEST(PicturesAhead, EachIsTakenOnceByItsKeyAndWhatIsLeftGoes) {
    StartAhead({{QStringLiteral("test|red"), [] { return Filled(qRgb(255, 0, 0)); }},
                {QStringLiteral("test|blue"), [] { return Filled(qRgb(0, 0, 255)); }}});
    // A second start of a key is not a second picture.
    StartAhead({{QStringLiteral("test|red"), [] { return Filled(qRgb(0, 255, 0)); }}});
    EXPECT_TRUE(TakeAhead(QStringLiteral("test|green")).isNull()) << "never started";
    const QImage red = TakeAhead(QStringLiteral("test|red"));
    ASSERT_EQ(red.size(), QSize(4, 3));
    EXPECT_EQ(red.pixel(3, 2), qRgb(255, 0, 0));
    EXPECT_TRUE(TakeAhead(QStringLiteral("test|red")).isNull()) << "taken already";
    DropWhatWasNotTaken();
    EXPECT_TRUE(TakeAhead(QStringLiteral("test|blue")).isNull()) << "let go";
}

}  // namespace
