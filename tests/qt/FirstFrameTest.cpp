#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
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

struct ItemOfState {
    const char* caption;
    MenuItemState GameState::*item;
};
// Each menu's items in order, a separator as null, with the state each mirrors.
const std::vector<std::vector<ItemOfState>> kMenuItems{
    {{"上級(&H)", &GameState::AdvancedItem}, {"初級(&L)", &GameState::BeginnerItem}, {nullptr, nullptr},
     {"保存(&S)", &GameState::SaveItem}, {"復習(&R)...", &GameState::ReviewItem}, {nullptr, nullptr},
     {"終了(&E)", &GameState::ExitItem}},
    {{"問題の追加(&A)", &GameState::AddProblemsItem}, {"書体の変更(&F)", &GameState::TypefaceItem},
     {"サウンドを鳴らす(&S)", &GameState::SoundItem}, {"苦手な熟語を多めに出す(&W)", &GameState::DealWeakItem},
     {nullptr, nullptr}, {"出題範囲（次の新しいゲームから）", &GameState::RangeHeading},
     {"基本の170語(&1)", &GameState::RangeBasicItem}, {"小学校で習う漢字まで(&2)", &GameState::RangeElementaryItem},
     {"中学校で習う漢字まで(&3)", &GameState::RangeJuniorHighItem}, {"すべての熟語(&4)", &GameState::RangeAllItem}},
    {{"ヘルプ(&H)", &GameState::HelpTextItem}, {nullptr, nullptr}, {"バージョン情報(&V)", &GameState::AboutItem}},
};

QMenu* MenuOf(MainWindow& window, int index) { return window.menuBar()->actions().value(index)->menu(); }

// Every item of the three menus there, in order, enabled and checked as the game state says.
void ExpectMenusWholeAndMirrored(MainWindow& window) {
    ASSERT_EQ(window.menuBar()->actions().size(), 3);
    for (int m = 0; m < 3; ++m) {
        SCOPED_TRACE(m);
        const QList<QAction*> actions = MenuOf(window, m)->actions();
        ASSERT_EQ(actions.size(), int(kMenuItems[m].size()));
        for (int i = 0; i < actions.size(); ++i) {
            const ItemOfState& want = kMenuItems[m][i];
            if (!want.caption) {
                EXPECT_TRUE(actions[i]->isSeparator()) << i;
                continue;
            }
            EXPECT_EQ(actions[i]->text(), QString::fromUtf8(want.caption));
            const MenuItemState& state = window.State().*want.item;
            EXPECT_EQ(actions[i]->isEnabled(), state.Enabled) << want.caption;
            if (actions[i]->isCheckable()) EXPECT_EQ(actions[i]->isChecked(), state.Checked) << want.caption;
        }
    }
}

// The menus' items are made after the first frame; whatever reaches the window before then (a key,
// a menu opened by its access key or a click) finds them made and mirrored.
TEST(FirstFrame, WhateverComesBeforeTheFirstFrameFindsTheMenusWhole) {
    struct Case {
        const char* what;
        std::function<void(MainWindow&)> act;
    };
    const Case cases[] = {
        {"a key pressed",
         [](MainWindow& w) {
             QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
             QApplication::sendEvent(&w, &down);
         }},
        {"the settings menu about to open", [](MainWindow& w) { emit MenuOf(w, 1)->aboutToShow(); }},
        {"the first frame out",
         [](MainWindow& w) {
             w.show();
             EXPECT_TRUE(Eventually([&] { return !MenuOf(w, 2)->actions().isEmpty(); }, 5000));
         }},
    };
    AnsweringBoxes answers;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameFolder folder;
        MainWindow window(folder.Path());
        c.act(window);
        ExpectMenusWholeAndMirrored(window);
    }
}

// Once the title ends the three menus open, with every item as before, and an item chosen acts.
TEST(FirstFrame, OnceTheTitleEndsTheMenusAreEnabledWithTheirItemsAndAct) {
    GameFolder folder;
    AnsweringBoxes answers;
    MainWindow window(folder.Path());
    window.show();
    ASSERT_TRUE(Eventually([&] { return !window.State().TitleShowing && answers.texts.size() >= 1; }, 10000));
    for (QAction* top : window.menuBar()->actions()) EXPECT_TRUE(top->isEnabled()) << top->text().toStdString();
    ExpectMenusWholeAndMirrored(window);
    QAction* sound = MenuOf(window, 1)->actions().value(2);
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isEnabled());
    EXPECT_TRUE(sound->isChecked());
    sound->trigger();
    EXPECT_FALSE(window.State().SoundItem.Checked) << "サウンドを鳴らす turned off";
    EXPECT_FALSE(sound->isChecked());
    QAction* advanced = MenuOf(window, 0)->actions().value(0);
    ASSERT_NE(advanced, nullptr);
    EXPECT_TRUE(advanced->isEnabled());
    EXPECT_FALSE(advanced->isChecked());
}

}  // namespace
