#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "Eventually.h"

#include "AnsweringBoxes.h"

#include "core/GameState.h"
#include "ui/MainWindowDesign.h"
#include "ui/qt/FirstFramePictures.h"
#include "ui/qt/GameCanvas.h"
#include "ui/qt/MainWindow.h"

namespace {

// A game folder of the test's own, with files laid in its data folder.
class GameFolder {
public:
    GameFolder() { EXPECT_TRUE(QDir(folder_.path()).mkpath(QStringLiteral("data"))); }
    QString Path() const { return folder_.path(); }
    void Write(const char* name, const QByteArray& bytes) const {
        QFile file(folder_.path() + QStringLiteral("/data/") + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private:
    QTemporaryDir folder_;
};

QImage PaintedBy(GameCanvas& canvas) {
    QImage image(kClientWidth, kClientHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    canvas.PaintAll(painter);
    return image;
}

// The pictures made on worker threads while the window is built are the ones the paint would
// have made: the title's first frame, pixel for pixel, as a canvas that makes its own paints it.
TEST(FirstFrame, PicturesMadeAheadPaintTheSamePixelsAsThoseMadeInThePaint) {
    GameFolder folder;
    StartFirstFramePictures(1);
    MainWindow window(folder.Path());
    window.show();
    const QImage first = window.Canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(first.size(), QSize(kClientWidth, kClientHeight));
    ASSERT_TRUE(window.State().Logo.Visible) << "the title's frame, logo included";
    GameCanvas own(window.State(), nullptr);
    const QImage expected = PaintedBy(own);
    int differing = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x) differing += first.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

// The record of 復習, the problems and the range are read once the first frame is painted; a
// handler that comes first (a key, a tick, a close) still finds them all, the range from the
// settings included, and so does the window once its frame is out.
TEST(FirstFrame, TheProblemsOfTheSavedRangeAreThereForTheFirstHandlerAndAfterTheFirstFrame) {
    struct Case {
        const char* what;
        bool shown;
    };
    for (const Case c : {Case{"a handler before the first frame", false}, Case{"after the first frame", true}}) {
        SCOPED_TRACE(c.what);
        GameFolder folder;
        folder.Write("Settei.ini", "[Problems]\r\nRange=3\r\n");
        MainWindow window(folder.Path());
        int problems = 0;
        bool lastOfTheBank = false;
        auto count = [&](const GameState& g) {
            problems = kBuiltinCount + g.AddedCount;
            lastOfTheBank = g.ProblemIndex.contains(QStringLiteral("吾唯足知"));
        };
        if (c.shown) {
            window.show();
            EXPECT_TRUE(Eventually([&] { return !window.State().ProblemIndex.isEmpty(); }, 5000));
            count(window.State());
        } else {
            window.Run([&](GameState& g, Desktop&) { count(g); });
        }
        EXPECT_GE(problems, 170 + 1000) << "すべての熟語: the built-in problems and the dictionary bank";
        EXPECT_TRUE(lastOfTheBank);
        EXPECT_TRUE(window.State().RangeAllItem.Checked);
    }
}

// What start-up could not read is told at the title's end in the order it was found: the files
// read before the first frame, then the record of 復習 read after it, then the start message.
TEST(FirstFrame, TheNoticesOfStartUpComeInTheirOrderAtTheTitlesEnd) {
    GameFolder folder;
    ASSERT_TRUE(QDir(folder.Path()).mkpath(QStringLiteral("data/record.dat")));  // a folder where a file goes
    folder.Write("review.json", "not a record");
    AnsweringBoxes answers;
    MainWindow window(folder.Path());
    window.show();
    ASSERT_TRUE(Eventually([&] { return answers.texts.size() >= 3; }, 10000)) << answers.texts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(answers.texts[0].startsWith(QStringLiteral("以下のファイルは見つかりましたが、読み込めませんでした。"))) << answers.texts[0].toStdString();
    EXPECT_TRUE(answers.texts[0].contains(QStringLiteral("record.dat")));
    EXPECT_TRUE(answers.texts[1].startsWith(QStringLiteral("復習の記録を読み込めませんでした。"))) << answers.texts[1].toStdString();
    EXPECT_TRUE(answers.texts[2].startsWith(QStringLiteral("初級でゲームを始める場合は"))) << answers.texts[2].toStdString();
}

}  // namespace
