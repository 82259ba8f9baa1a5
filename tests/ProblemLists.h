#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

#include "core/SkippedGroup.h"

// The 15 lines above the first problem of a player's list, never read.
inline QStringList ListHeader() {
    QStringList lines;
    for (int i = 1; i <= 15; ++i) lines << QStringLiteral("説明 %1").arg(i);
    return lines;
}

// The same in plain ASCII: the list's encoding shows in its problems only.
inline QStringList AsciiListHeader() { return QStringList(15, QStringLiteral("#")); }

inline void PrintTo(const SkippedGroup& group, std::ostream* os) {
    *os << "{line " << group.Line << ", reason " << int(group.Reason) << "}";
}
