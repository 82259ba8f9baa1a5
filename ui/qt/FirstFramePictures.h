#pragma once

#include <QString>

// The designed 100 × 100 picture; the 256 × 256 one of the same four balls is for the icon theme.
inline const QString kWindowIconPath = QStringLiteral(":/pictures/icon.bmp");

// Starts making, on worker threads, the pictures of the title's first frame as its paint will ask
// for them (`scale` 2 on a high-density screen): the window's icon, the background stretched over the client area,
// the frame and the logo decoded, the part of the pit shown.
void StartFirstFramePictures(int scale);
