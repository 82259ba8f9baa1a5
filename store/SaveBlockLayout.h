/*
 * Fixes where each value lies in two saved-game images, and moves 32-bit integers in and out of
 * them byte by byte, so that the result does not depend on the machine's byte order.
 */
#pragma once

#include <QtGlobal>
#include <array>
#include <cstddef>

// Byte offsets in the saved-game images. Integers are 32-bit little-endian, flags one byte.
namespace RecordDat {  // data\record.dat, 732 bytes
inline constexpr int BuiltinUsed = 0;  // 150 flags
inline constexpr int BuiltinUsedCount = 152;
inline constexpr int FallingSlot = 156;
inline constexpr int FallingChar = 160;
inline constexpr int FallingCol = 164;
inline constexpr int FallingRow = 168;
// Nine rows of 16 bytes take 144 bytes, so the slots end at 316, where the character indexes
// begin; row 2, column 3 is at 172 + 32 + 12 = 216.
inline constexpr int BoardSlot = 172;       // + 16 × row + 4 × column, rows 0..8
inline constexpr int BoardCharIndex = 316;  // + 16 × row + 4 × column
inline constexpr int BallInFlight = 460;
inline constexpr int DealtSlot = 464;
inline constexpr int SlotRow = 468;  // 9 integers
inline constexpr int NextDealRow = 504;
inline constexpr int OlderBallsLeft = 508;
inline constexpr int BallsLeft = 512;
inline constexpr int RoundScore = 516;
inline constexpr int TotalScore = 520;
inline constexpr int TotalAtRoundStart = 524;
inline constexpr int Combo = 528;
inline constexpr int ComboRow = 532;
inline constexpr int ElapsedSeconds = 536;
inline constexpr int BallColor = 540;  // + 16 × slot + 4 × character
inline constexpr int Round = 684;
inline constexpr int GameOverShown = 688;
inline constexpr int RoundCleared = 689;
inline constexpr int HighScoreBeginner = 692;
inline constexpr int SlotProblem = 696;  // 9 integers
inline constexpr int Size = 732;
}  // namespace RecordDat

namespace Record3Dat {  // data\record3.dat, 12 bytes
inline constexpr int Level = 0;
inline constexpr int HighScoreAdvanced = 4;
inline constexpr int AutoDrop = 8;
inline constexpr int Size = 12;
}  // namespace Record3Dat

// The offset and the three bytes after it must lie inside the block; the assertion checks only the
// block's size. The bytes 10 27 00 00 (hexadecimal) give 10000.
template <std::size_t N>
qint32 ReadInt32(const std::array<quint8, N>& block, int offset) {
    static_assert(N >= 4);
    const quint32 v = quint32(block[offset]) | quint32(block[offset + 1]) << 8 |
                      quint32(block[offset + 2]) << 16 | quint32(block[offset + 3]) << 24;
    return qint32(v);
}

// The cast to unsigned lets a negative value shift out plainly: -1 becomes four bytes of 255,
// which ReadInt32 turns back into -1.
template <std::size_t N>
void WriteInt32(std::array<quint8, N>& block, int offset, qint32 value) {
    const quint32 v = quint32(value);
    for (int i = 0; i < 4; ++i) block[offset + i] = quint8(v >> (8 * i));
}
