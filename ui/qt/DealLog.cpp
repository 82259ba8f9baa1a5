#include "DealLog.h"

#include <QFile>

void DealLog::Observe(const GameState& g) {
    if (path_.isEmpty()) return;
    // A round set up empties every slot before it deals: the same idiom may land in the same slot.
    if (g.Playing && !playing_) seen_.fill(QString());
    playing_ = g.Playing;
    QByteArray lines;
    for (int s = 0; s < kSlots; ++s) {
        if (!g.SlotIdiom[s].isEmpty() && g.SlotIdiom[s] != seen_[s]) lines += g.SlotIdiom[s].toUtf8() + '\n';
        seen_[s] = g.SlotIdiom[s];
    }
    if (lines.isEmpty()) return;
    QFile file(path_);
    if (file.open(QIODevice::Append)) file.write(lines);
}
