/*
 * Builds picture, label and font values from plain arguments and returns them by value, so a
 * caller can store one as it is or adjust it first. Fields without an argument keep the defaults
 * of their own type.
 */
#pragma once

#include "../core/Views.h"

// Builders for the windows' designed controls, one call a control.

enum class Shown : bool { Hidden = false, Visible = true };

inline PictureView MakePicture(int left, int top, int width, int height, PictureId id, Shown shown, bool autoSize,
                                   bool transparent, bool stretch = false) {
    PictureView v;
    v.Left = left;
    v.Top = top;
    v.Width = width;
    v.Height = height;
    v.Picture.Id = id;
    v.Visible = shown == Shown::Visible;
    v.AutoSize = autoSize;
    v.Transparent = transparent;
    v.Stretch = stretch;
    return v;
}

// The style is a set of FontStyle bits joined with |, and 0 sets none of them.
inline FontSpec MakeFont(const QString& name, int height, quint8 style, Rgb color) {
    FontSpec f;
    f.Name = name;
    f.Height = height;
    f.Style = style;
    f.Color = color;
    return f;
}

// A label that sizes itself to its text and paints no background.
inline LabelView MakeLabel(int left, int top, int width, int height, const QString& caption, const FontSpec& font,
                               Alignment align = Alignment::Left, Shown shown = Shown::Hidden) {
    LabelView v;
    v.Left = left;
    v.Top = top;
    v.Width = width;
    v.Height = height;
    v.Caption = caption;
    v.Font = font;
    v.Align = align;
    v.Transparent = true;
    // A caller that needs a fixed box, as Panel does for the main window, turns this off again
    // afterwards.
    v.AutoSize = true;
    v.Visible = shown == Shown::Visible;
    return v;
}
