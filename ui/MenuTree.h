#pragma once

#include <QString>
#include <array>

#include "../core/GameState.h"

// The menu bar, one row per entry in display order. Top-level menus have Depth 0;
// a separator has no item.
struct MenuEntry {
    const char* Name;
    QString Caption;  // "&" marks the access key
    int Depth;
    MenuItemState GameState::*Item;  // null for a separator
    MenuItemState Design;
    // The game may check or uncheck it while it runs.
    bool Checkable = false;
};

inline constexpr int kMenuEntryCount = 23;
const std::array<MenuEntry, kMenuEntryCount>& MenuTree();

void ApplyMenuDesign(GameState& g);
