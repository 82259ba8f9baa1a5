#pragma once

#include <QString>

#include "Views.h"

struct GameState;
class Desktop;

// Plays a WAVE file beside the executable ("data\Seikai.wav") when sound is on.
void PlaySoundEffect(GameState& g, Desktop& desktop, const QString& name);

struct ResultPicture {
    PictureView View;  // stays empty when the bitmap could not be loaded
    bool Loaded = false;
};

// A bitmap beside the executable, shown above everything, centred on the window, 100 pixels
// from the top. A bitmap that cannot be loaded is reported in an error box.
ResultPicture ShowResultPicture(GameState& g, Desktop& desktop, const QString& name);
