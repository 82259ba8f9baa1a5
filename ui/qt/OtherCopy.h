#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QWidget;

// The copy of the game that holds the player's folders listens for a second copy started on
// the same folders, and comes to the front when it knocks.
class ComesForwardOnKnock : public QObject {
public:
    ComesForwardOnKnock(QWidget* window, const QString& playerFolder);

private:
    QWidget* window_;
    QLocalServer* server_;
};

// A second copy, before it ends: asks the first to come to the front. Silent when none answers.
void KnockOnOtherCopy(const QString& playerFolder);
