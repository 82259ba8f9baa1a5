#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;
class QWidget;

// The copy of the game that holds the player's folders listens for a second copy started on
// the same folders, and comes to the front when it knocks. A socket in Linux's abstract
// namespace: no file to leave behind, and gone with the process however it ends.
class ComesForwardOnKnock : public QObject {
public:
    ComesForwardOnKnock(QWidget* window, const QString& playerFolder);
    ~ComesForwardOnKnock() override;

private:
    QWidget* window_;
    int socket_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

// A second copy, before it ends: asks the first to come to the front. Silent when none answers.
void KnockOnOtherCopy(const QString& playerFolder);
