#pragma once

#include <QByteArray>
#include <QString>
#include <sys/socket.h>
#include <sys/un.h>

// Where a second copy knocks for the copy that holds the same player's folders. A socket file in
// the player's runtime folder when that folder is theirs alone (no one else can take the name);
// otherwise, as before, a name in Linux's abstract namespace.
struct KnockAddress {
    sockaddr_un Address{};
    socklen_t Length = 0;
    QByteArray SocketFile;  // empty in the abstract namespace

    const sockaddr* Raw() const { return reinterpret_cast<const sockaddr*>(&Address); }
};

KnockAddress KnockAddressFor(const QString& playerFolder);
