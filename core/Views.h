#pragma once

#include <QString>
#include <QtGlobal>

// The properties of the window's pictures and labels that the game logic writes and
// reads back. They are state, not decoration: a visible ball label is a released ball,
// and the top of a meaning label orders the slots by row.

using Rgb = quint32;  // 0xRRGGBB

namespace Colors {
inline constexpr Rgb Navy = 0x000080;
inline constexpr Rgb Purple = 0x800080;
inline constexpr Rgb Green = 0x008000;
inline constexpr Rgb Yellow = 0xFFFF00;
inline constexpr Rgb White = 0xFFFFFF;
inline constexpr Rgb Fuchsia = 0xFF00FF;
inline constexpr Rgb Lime = 0x00FF00;
inline constexpr Rgb Silver = 0xC0C0C0;
inline constexpr Rgb SkyBlue = 0xA6CAF0;
inline constexpr Rgb Black = 0x000000;
inline constexpr Rgb Red = 0xFF0000;
}  // namespace Colors

// Style bits; the same bits are stored in the font settings file.
namespace FontStyle {
inline constexpr quint8 Bold = 1;
inline constexpr quint8 Italic = 2;
inline constexpr quint8 Underline = 4;
inline constexpr quint8 StrikeOut = 8;
inline constexpr quint8 All = Bold | Italic | Underline | StrikeOut;
}  // namespace FontStyle

inline const QString kMsPMincho = QStringLiteral("ＭＳ Ｐ明朝");
inline const QString kMsPGothic = QStringLiteral("ＭＳ Ｐゴシック");

struct FontSpec {
    QString Name;
    int Height = 0;  // character height in pixels; when 0, Size applies
    int Size = 0;    // points
    Rgb Color = Colors::Black;
    quint8 Style = 0;

    void SetSize(int points) { Size = points; Height = 0; }
    // Labels are laid out for a 96-dpi screen: a point is 4/3 pixel.
    int PixelHeight() const { return Height > 0 ? Height : (Size * 96 + 36) / 72; }
    bool operator==(const FontSpec&) const = default;
};

// What a picture view shows. Built-in pictures are known by id; a result picture
// by the bitmap file it was loaded from.
enum class PictureId {
    None,
    Background,  // the town on the coast
    Frame,       // crumpled paper behind the pit
    Pit,         // red paper
    Ball0, Ball1, Ball2, Ball3,
    Title1, Title2, Title3, Title4,
    Logo,
    AboutBackground,  // the night sky of the About window
    File,  // a bitmap file beside the executable
};

struct PictureRef {
    PictureId Id = PictureId::None;
    QString File;  // full path, for PictureId::File
    bool operator==(const PictureRef&) const = default;
};

struct PictureView {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool Visible = false;
    PictureRef Picture;
    bool Transparent = false;
    bool AutoSize = false;
    bool Stretch = false;
    bool operator==(const PictureView&) const = default;
};

enum class Alignment { Left, Right };

struct LabelView {
    QString Caption;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool Visible = false;
    Rgb Color = Colors::Navy;  // background, painted only when not Transparent
    bool Transparent = false;
    FontSpec Font;
    Alignment Align = Alignment::Left;
    bool AutoSize = true;
    bool WordWrap = false;
    bool operator==(const LabelView&) const = default;
};

struct TimerState {
    bool Enabled = false;
    int Interval = 0;  // milliseconds
    bool operator==(const TimerState&) const = default;
};

struct MenuItemState {
    bool Enabled = true;
    bool Checked = false;
    bool operator==(const MenuItemState&) const = default;
};
