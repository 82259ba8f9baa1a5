#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QList>
#include <functional>

// Pictures made on worker threads while the main thread builds the window, so that the first
// paint finds them ready instead of decoding them one after another. Each is taken once, by the
// first paint that asks for its key; a key never started is made where it is asked for, as before.

struct PictureAhead {
    QString Key;
    std::function<QImage()> Make;
};
// Makes the pictures one after another on one worker thread, in their order, so that no more of
// them is held at once than the paint would hold; a key started already is left out.
void StartAhead(const QList<PictureAhead>& pictures);
// A job that decodes the file at `path`, keyed by its path.
PictureAhead DecodedAhead(const QString& path);

// The image made ahead for `key`, waited for if still being made; null when none was started or
// it was taken already.
QImage TakeAhead(const QString& key);

// The picture at `path`: the one decoded ahead when there is one, else decoded here.
QImage DecodedHereOrAhead(const QString& path);

// Lets go of what no paint took, once the first frame is drawn.
void DropWhatWasNotTaken();
