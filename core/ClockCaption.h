#pragma once

#include <QString>

// The round clock's caption: minutes, a double quote, two-digit seconds and one blank (9"59 ),
// for a time left of zero or more.
inline QString ClockCaption(int secondsLeft) {
    // Rewritten every second of a round: built by hand, QString::arg's parsing cost more.
    const int seconds = secondsLeft % 60;
    QString caption = QString::number(secondsLeft / 60);
    caption += QLatin1Char('"');
    caption += QLatin1Char(char('0' + seconds / 10));
    caption += QLatin1Char(char('0' + seconds % 10));
    caption += QLatin1Char(' ');
    return caption;
}
