#include "FirstFramePictures.h"

#include <QSize>

#include "../MainWindowDesign.h"
#include "PictureStore.h"
#include "PicturesAhead.h"

void StartFirstFramePictures(int scale) {
    // In the order they are asked for: the window's icon first, as the window is built. The background as GameCanvas paints it: the whole
    // client area, smoothed.
    QList<PictureAhead> pictures{DecodedAhead(kWindowIconPath), PictureStore::StretchedAhead(PictureRef{PictureId::Background, {}}, scale,
                                                              QSize(kClientWidth, kClientHeight), scale, true)};
    for (PictureId id : {PictureId::Frame, PictureId::Pit, PictureId::Logo})
        pictures << DecodedAhead(PictureStore::FirstSourcePath(id, scale));
    StartAhead(pictures);
}
