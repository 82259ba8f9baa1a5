#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/ShiftJisText.h"

// Text as a Windows program writes it: code page 932 with CR LF line ends.
inline QByteArray WindowsText(const QStringList& lines, const char* eol = "\r\n") {
    QByteArray bytes;
    for (const QString& line : lines) bytes += EncodeCp932(line) + eol;
    return bytes;
}
