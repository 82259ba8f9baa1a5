#include "OtherCopy.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>
#include <unistd.h>

namespace {

// One name per player's folder and account, in the temporary folder where Qt keeps its sockets.
QString ServerName(const QString& playerFolder) {
    const QByteArray hash = QCryptographicHash::hash(playerFolder.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("mojifuru-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

}  // namespace

ComesForwardOnKnock::ComesForwardOnKnock(QWidget* window, const QString& playerFolder)
    : window_(window), server_(new QLocalServer(this)) {
    // Only the copy that holds the folders' lock gets here: a name left by a killed one is stale.
    const QString name = ServerName(playerFolder);
    QLocalServer::removeServer(name);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name)) return;
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* knock = server_->nextPendingConnection()) knock->deleteLater();
        window_->showNormal();
        window_->raise();
        window_->activateWindow();
    });
}

void KnockOnOtherCopy(const QString& playerFolder) {
    QLocalSocket socket;
    socket.connectToServer(ServerName(playerFolder));
    if (socket.waitForConnected(500)) socket.disconnectFromServer();
}
