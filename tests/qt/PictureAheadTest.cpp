#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include "ui/qt/PictureStore.h"
#include "ui/qt/PicturesAhead.h"

namespace {

// Of pit.jpg only the part the pit shows is decoded ahead: the same pixels as the whole picture
// decoded and cut, at either scale, and the one Cut then takes under its own key.
TEST(PictureAhead, ThePitsPartDecodedAheadIsTheWholePictureCutAndTheOneCutTakes) {
    const PictureRef pit{PictureId::Pit, {}};
    const QSize shown(200, 450);
    struct Case {
        int scale;
        const char* source;
    };
    for (const Case c : {Case{1, ":/pictures/pit.jpg"}, Case{2, ":/pictures/pit@2x.jpg"}}) {
        SCOPED_TRACE(c.scale);
        const QImage whole(QString::fromLatin1(c.source));
        ASSERT_EQ(whole.size(), QSize(480, 640) * c.scale);
        const QImage expected =
            whole.copy(QRect(QPoint(0, 0), shown * c.scale)).convertToFormat(QImage::Format_RGB32);
        const PictureAhead ahead = PictureStore::CutAhead(pit, c.scale, shown);
        const QImage part = ahead.Make();
        EXPECT_EQ(part.devicePixelRatio(), c.scale);
        ASSERT_EQ(part.size(), shown * c.scale);
        int differing = 0;
        const QImage partPixels = part.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x) differing += partPixels.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0);

        StartAhead({ahead});
        PictureStore store;
        const QPixmap cut = store.Cut(pit, false, c.scale, shown);
        EXPECT_EQ(cut.devicePixelRatio(), c.scale);
        EXPECT_TRUE(TakeAhead(ahead.Key).isNull()) << "Cut took the part made ahead";
    }
}

}  // namespace
