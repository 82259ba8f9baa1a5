#pragma once

#include <QString>

// Why a file could not be written, in words for the player. `error` is an errno value or one
// of the game's own reasons below.
QString WriteFailureReason(int error);

inline constexpr int kNotARegularFile = -1;  // a folder, device or pipe stands in the file's place
inline constexpr int kLinkNotFollowed = -2;  // a link stands there, in a folder where it cannot be replaced
