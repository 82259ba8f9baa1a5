#include "FirstFramePictures.h"

#include <QSize>

#include "../MainWindowDesign.h"
#include "PictureStore.h"
#include "PicturesAhead.h"

void StartFirstFramePictures(int scale) {
    // As GameCanvas paints it: the whole client area, smoothed.
    PictureStore::StretchAhead(PictureRef{PictureId::Background, {}}, scale, QSize(kClientWidth, kClientHeight), scale, true);
    QStringList decoded;
    for (PictureId id : {PictureId::Frame, PictureId::Pit, PictureId::Logo}) decoded << PictureStore::FirstSourcePath(id, scale);
    DecodeAhead(decoded);
}
