#pragma once

// Key codes the game handles, as the Windows virtual-key codes they were designed with.
namespace Key {
inline constexpr int Enter = 13;
inline constexpr int Space = 32;
inline constexpr int Left = 37;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
}  // namespace Key
