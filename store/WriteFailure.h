#pragma once

#include <QString>

#include "../core/FileSystem.h"

// Why a file could not be written, in words for the player. `error` is an errno value or one
// of the game's own reasons below.
QString WriteFailureReason(int error);
// Why a file that is there could not be read.
QString ReadFailureReason(int error);
// What stands in a file's place instead of a file, and what the player can do about it: the
// write may come from a round's end or the font dialog, so no command is named.
QString NotAFileReason(const FileSystem::Entry& there);
// Why nothing at all could be written in a folder; no file of it was changed.
QString FolderRefusedReason(int error);

inline constexpr int kNotARegularFile = -1;  // a folder, device or pipe stands in a file's place
