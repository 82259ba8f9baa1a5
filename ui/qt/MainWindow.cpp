#include "MainWindow.h"

#include <QAction>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <map>
#include <QLayout>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <xcb/xcb.h>

#include "../../core/HeldBoxes.h"
#include "../../core/StartUpTrace.h"
#include "../../core/Keys.h"
#include "../../play/FallingBall.h"
#include "../../play/RoundClock.h"
#include "../../play/RoundSetUp.h"
#include "../../store/Settings.h"
#include "../AnimationTimer.h"
#include "../FallTimerTick.h"
#include "../MainWindowDesign.h"
#include "../MenuCommands.h"
#include "../MenuTree.h"
#include "../ReviewCommands.h"
#include "../RoundClockTick.h"
#include "../SaveCommands.h"
#include "../StartUp.h"
#include "../TitleScreen.h"
#include "FirstFramePictures.h"
#include "GameCanvas.h"
#include "PicturesAhead.h"

MainWindow::MainWindow(const QString& gameFolder)
    : desktop_([this] { return static_cast<QWidget*>(this); }, [this] { MirrorTimers(); }, gameFolder) {
    setWindowTitle(kWindowCaption);
    // Fixed size: minimise and close, no maximise.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    TraceStartUp("window flags");
    ApplyMainWindowDesign(state_);
    SetUpForFirstFrame(state_, desktop_);
    setUpPending_ = !state_.AnotherCopyRunning;
    TraceStartUp("game set up for the first frame");

    canvas_ = new GameCanvas(state_, this);
    // Once the frame is on its way to the screen.
    canvas_->AfterFirstPaint([this] {
        QTimer::singleShot(0, this, [this] {
            SendPendingDrawing();
            DropWhatWasNotTaken();
            BuildMenuItems();
            FinishSetUp();
        });
    });
    setCentralWidget(canvas_);
    BuildMenuBar();
    TraceStartUp("menu bar built");
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setFocusPolicy(Qt::StrongFocus);

    ConnectTimers();
    MirrorState();

    adjustSize();
    TraceStartUp("window laid out");
    // Last before the window is shown, by when the worker has decoded it. From a pixmap: an icon
    // from a file name would first look through the icon engine plugins.
    setWindowIcon(QIcon(QPixmap::fromImage(DecodedHereOrAhead(kWindowIconPath))));
    TraceStartUp("icon");
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shownBefore_) return;
    shownBefore_ = true;
    // Centred when first shown, frame included: the frame is known only once shown.
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    RunForFirstFrame(OnWindowShown);
}

// The frame painted is in the X connection's buffer until the event loop next waits: sent now, the
// server shows it while the game goes on setting up.
void MainWindow::SendPendingDrawing() {
    // Another platform (offscreen in the tests) has no connection.
    if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
        if (xcb_connection_t* connection = x11->connection()) xcb_flush(connection);
}

void MainWindow::FinishSetUp() {
    if (!std::exchange(setUpPending_, false)) return;
    SetUpAfterFirstFrame(state_, desktop_);
    TraceStartUp("set up after the first frame");
    MirrorState();
}

void MainWindow::ConnectTimers() {
    for (QTimer* t : {&fallTimer_, &animationTimer_, &roundClockTimer_}) t->setTimerType(Qt::PreciseTimer);
    // A tick already queued when a handler stopped its timer is dropped.
    connect(&fallTimer_, &QTimer::timeout, this, [this] {
        if (state_.FallTimer.Enabled) Run(FallTimerTick);
    });
    connect(&animationTimer_, &QTimer::timeout, this, [this] {
        if (state_.AnimationTimer.Enabled) Run(AnimationTick);
    });
    connect(&roundClockTimer_, &QTimer::timeout, this, [this] {
        if (state_.RoundClock.Enabled) Run(ClockTick);
    });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    bool mayClose = false;
    Run([&mayClose](GameState& g, Desktop& d) { mayClose = AnswerCloseRequest(g, d); });
    if (mayClose) {
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    int key = 0;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: key = Key::Enter; break;
        case Qt::Key_Space: key = Key::Space; break;
        case Qt::Key_Left: key = Key::Left; break;
        case Qt::Key_Right: key = Key::Right; break;
        case Qt::Key_Down: key = Key::Down; break;
        default: QMainWindow::keyPressEvent(event); return;
    }
    Run([key](GameState& g, Desktop& d) { OnKey(g, d, key); });
}

void MainWindow::BuildMenuBar() {
    // The menu bar shows its three titles on the first frame; their items come after it. The menus
    // are disabled during the title, and whatever could open one first goes through Run.
    for (const MenuEntry& entry : MenuTree()) {
        if (entry.Depth != 0) continue;
        QMenu* menu = menuBar()->addMenu(entry.Caption);
        // Opening any of the three menus pauses a running round.
        connect(menu, &QMenu::aboutToShow, this, [this] { Run([](GameState& g, Desktop&) { OnTopMenuOpened(g); }); });
        connect(menu, &QMenu::aboutToHide, this, [this] { Run([](GameState& g, Desktop&) { OnTopMenuClosed(g); }); });
        topMenus_.push_back(menu);
        menuActions_.emplace_back(entry.Item, menu->menuAction());
    }
}

void MainWindow::BuildMenuItems() {
    if (!std::exchange(menuItemsPending_, false)) return;
    using Handler = std::function<void(GameState&, Desktop&)>;
    const std::map<QString, Handler> commands{
        {QStringLiteral("AdvancedItem"), ChooseAdvancedLevel},
        {QStringLiteral("BeginnerItem"), ChooseBeginnerLevel},
        {QStringLiteral("SaveItem"), SaveFromMenu},
        {QStringLiteral("ReviewItem"), OpenReview},
        {QStringLiteral("ExitItem"), [](GameState& g, Desktop&) { ExitFromMenu(g); }},
        {QStringLiteral("AddProblemsItem"), OpenAddedProblemsFile},
        {QStringLiteral("TypefaceItem"), ChooseTypeface},
        {QStringLiteral("SoundItem"), ToggleSound},
        {QStringLiteral("DealWeakItem"), ToggleDealWeakIdioms},
        {QStringLiteral("RangeHeading"), [](GameState&, Desktop&) {}},
        {QStringLiteral("RangeBasicItem"), [](GameState& g, Desktop& d) { ChooseProblemRange(g, d, ProblemRange::Basic); }},
        {QStringLiteral("RangeElementaryItem"), [](GameState& g, Desktop& d) { ChooseProblemRange(g, d, ProblemRange::Elementary); }},
        {QStringLiteral("RangeJuniorHighItem"), [](GameState& g, Desktop& d) { ChooseProblemRange(g, d, ProblemRange::JuniorHigh); }},
        {QStringLiteral("RangeAllItem"), [](GameState& g, Desktop& d) { ChooseProblemRange(g, d, ProblemRange::All); }},
        {QStringLiteral("HelpTextItem"), OpenHelpText},
        {QStringLiteral("AboutItem"), [this](GameState& g, Desktop&) {
             if (!about_) return;
             TimersHeld held(g);
             MirrorTimers();
             about_->exec();
         }},
    };
    QMenu* current = nullptr;
    auto nextMenu = topMenus_.begin();
    // The four ranges show as one choice, with radio marks.
    auto* ranges = new QActionGroup(this);
    ranges->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (const MenuEntry& entry : MenuTree()) {
        if (entry.Depth == 0) {
            current = *nextMenu++;
        } else if (!entry.Item) {
            current->addSeparator();
        } else {
            QAction* action = current->addAction(entry.Caption);
            action->setCheckable(entry.Checkable);
            if (entry.Checkable && QByteArray(entry.Name).startsWith("Range")) ranges->addAction(action);
            const Handler command = commands.at(QString::fromLatin1(entry.Name));
            // The game keeps the check marks; the handler decides them.
            connect(action, &QAction::triggered, this, [this, command] { Run(command); });
            menuActions_.emplace_back(entry.Item, action);
        }
    }
}

void MainWindow::Run(const std::function<void(GameState&, Desktop&)>& handler) {
    // A key, a click or a tick that comes before the zero timer still finds the game set up and
    // the menus whole.
    BuildMenuItems();
    FinishSetUp();
    RunForFirstFrame(handler);
}

void MainWindow::RunForFirstFrame(const std::function<void(GameState&, Desktop&)>& handler) {
    handler(state_, desktop_);
    MirrorState();
    if (state_.CloseRequested) {
        state_.CloseRequested = false;
        // Carried out after the handler has returned, as a close request of its own.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

void MainWindow::MirrorTimers() {
    const std::pair<QTimer*, const TimerState*> timers[] = {
        {&fallTimer_, &state_.FallTimer}, {&animationTimer_, &state_.AnimationTimer}, {&roundClockTimer_, &state_.RoundClock}};
    for (const auto& [timer, want] : timers) {
        if (timer->interval() != want->Interval) timer->setInterval(want->Interval);
        if (want->Enabled && !timer->isActive()) timer->start();
        if (!want->Enabled && timer->isActive()) timer->stop();
    }
    // Waiting for a key, paused or behind a box, the game should not be woken by the mixer.
    if (!fallTimer_.isActive() && !animationTimer_.isActive() && !roundClockTimer_.isActive()) desktop_.SoundsIdle();
}

void MainWindow::MirrorMenus() {
    for (const auto& [item, action] : menuActions_) {
        const MenuItemState& want = state_.*item;
        action->setEnabled(want.Enabled);
        if (action->isCheckable()) action->setChecked(want.Checked);
    }
}

void MainWindow::MirrorState() {
    MirrorTimers();
    MirrorMenus();
    dealLog_.Observe(state_);
    canvas_->update();
}
