#pragma once

#include <QFont>

#include "../../core/Views.h"

// The game is designed for the MS P fonts; the IPA P fonts stand in for them.
void InstallFontSubstitutions();
QFont ToQFont(const FontSpec& fontSpec);
