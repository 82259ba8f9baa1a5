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
    pictures << DecodedAhead(PictureStore::FirstSourcePath(PictureId::Frame, scale))
             << PictureStore::CutAhead(PictureRef{PictureId::Pit, {}}, scale, QSize(kPitShownWidth, kPitShownHeight))
             << DecodedAhead(PictureStore::FirstSourcePath(PictureId::Logo, scale));
    StartAhead(pictures);
}
