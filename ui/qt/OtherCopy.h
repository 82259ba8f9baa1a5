#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <sys/types.h>

class QSocketNotifier;
class QWidget;

// The copy of the game that holds the player's folders listens for a second copy started on
// the same folders, and comes to the front when it knocks. Made only once the folders are
// locked: a socket file it finds in its place is then a dead copy's, and is replaced.
class ComesForwardOnKnock : public QObject {
public:
    ComesForwardOnKnock(QWidget* window, const QString& playerFolder);
    ~ComesForwardOnKnock() override;

private:
    QWidget* window_;
    int socket_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QByteArray socketFile_;  // removed on exit while it is still the one bound here
    dev_t fileDevice_ = 0;
    ino_t fileInode_ = 0;
};

// A second copy, before it ends: asks the first to come to the front, and whether a listener
// took the knock. Gives up within a second (a stopped first copy, a name someone else holds);
// it never decides whether the game starts, the lock on the folders does.
bool KnockOnOtherCopy(const QString& playerFolder);
