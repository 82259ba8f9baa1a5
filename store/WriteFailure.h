#pragma once

#include <QString>

// Why a file could not be written, in words for the player. `error` is an errno value or one
// of the game's own reasons below.
QString WriteFailureReason(int error);
// Why nothing at all could be written in a folder; no file of it was changed.
QString FolderRefusedReason(int error);

inline constexpr int kNotARegularFile = -1;  // a folder, device or pipe stands in a file's place
