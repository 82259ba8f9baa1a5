#pragma once

#include <QString>

// The round clock's caption: minutes, a double quote, two-digit seconds and one blank (9"59 ).
inline QString ClockCaption(int secondsLeft) {
    return QStringLiteral("%1\"%2 ").arg(secondsLeft / 60).arg(secondsLeft % 60, 2, 10, QLatin1Char('0'));
}
