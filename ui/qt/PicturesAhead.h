#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

// Pictures made on worker threads while the main thread builds the window, so that the first
// paint finds them ready instead of decoding them one after another. Each is taken once, by the
// first paint that asks for its key; a key never started is made where it is asked for, as before.

// Starts `make` for `key` unless it is started already.
void StartAhead(const QString& key, std::function<QImage()> make);
// Starts decoding each file, keyed by its path.
void DecodeAhead(const QStringList& paths);

// The image made ahead for `key`, waited for if still being made; null when none was started or
// it was taken already.
QImage TakeAhead(const QString& key);

// Lets go of what no paint took, once the first frame is drawn.
void DropWhatWasNotTaken();
