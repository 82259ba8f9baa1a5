#pragma once

#include <QString>
#include <array>
#include <variant>

#include "../core/GameState.h"

// The part of pit.jpg the pit shows, from its top-left corner, as start-up places it.
inline constexpr int kPitShownWidth = 200;
inline constexpr int kPitShownHeight = 450;

// The main window as designed, one row per control in drawing order (first drawn lowest).
struct DesignedPicture {
    const char* Name;
    PictureView GameState::*Member;
    PictureView Design;
};
struct DesignedLabel {
    const char* Name;
    LabelView GameState::*Member;
    LabelView Design;
};
using DesignedControl = std::variant<DesignedPicture, DesignedLabel>;

inline constexpr int kDesignedControlCount = 23;
const std::array<DesignedControl, kDesignedControlCount>& DesignedControls();

// Gives every designed control, timer and menu item its designed state.
void ApplyMainWindowDesign(GameState& g);

inline const QString kWindowCaption = QStringLiteral("もじふる");
