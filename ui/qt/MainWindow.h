#pragma once

#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <utility>
#include <vector>

#include "../../core/GameState.h"
#include "DealLog.h"
#include "QtDesktop.h"

class GameCanvas;
class QAction;
class QDialog;
class QMenu;

// main window: forwards each Qt event to one game handler, then mirrors the timers and menus
// from the game state and repaints.
class MainWindow : public QMainWindow {
public:
    // `gameFolder` stands in for the executable's folder when not empty (a test's own).
    explicit MainWindow(const QString& gameFolder = {});

    // About window, shown by the About command.
    void SetAboutWindow(QDialog* about) { about_ = about; }

    const GameState& State() const { return state_; }
    GameCanvas* Canvas() const { return canvas_; }

    // Runs a handler over the game state, then brings the window in line with it.
    void Run(const std::function<void(GameState&, Desktop&)>& handler);
    // The same for a handler that needs nothing set up after the first frame (the title's start,
    // the About window's creation): it leaves that part waiting.
    void RunForFirstFrame(const std::function<void(GameState&, Desktop&)>& handler);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenuBar();
    // The items of the three menus, once, the first time it is called; the caller mirrors them.
    void BuildMenuItems();
    void ConnectTimers();
    void MirrorTimers();
    void MirrorMenus();
    void MirrorState();
    // What start-up left for after the first frame; once, the first time it is called.
    void FinishSetUp();
    static void SendPendingDrawing();

    GameState state_;
    QtDesktop desktop_;
    GameCanvas* canvas_ = nullptr;
    QTimer fallTimer_, animationTimer_, roundClockTimer_;
    std::vector<QMenu*> topMenus_;
    std::vector<std::pair<MenuItemState GameState::*, QAction*>> menuActions_;
    bool menuItemsPending_ = true;
    bool shownBefore_ = false;
    bool setUpPending_ = false;
    QDialog* about_ = nullptr;
    DealLog dealLog_{qEnvironmentVariable("MOJIFURU_TEST_DEAL_LOG")};
};
