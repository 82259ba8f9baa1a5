#pragma once

// Starts making, on worker threads, the pictures of the title's first frame as its paint will ask
// for them (`scale` 2 on a high-density screen): the background stretched over the client area,
// the frame, the pit and the logo decoded.
void StartFirstFramePictures(int scale);
