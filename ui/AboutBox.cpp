#include "AboutBox.h"

#include <QUrl>

#include "../core/Desktop.h"
#include "../core/GameState.h"

namespace {

PictureView Picture(int left, int top, int width, int height, PictureId id, bool transparent) {
    PictureView v;
    v.Left = left;
    v.Top = top;
    v.Width = width;
    v.Height = height;
    v.Picture.Id = id;
    v.Visible = true;
    v.AutoSize = true;
    v.Transparent = transparent;
    return v;
}

LabelView Label(int left, int top, int width, int height, const QString& caption, int fontHeight, quint8 style, Rgb colour) {
    LabelView v;
    v.Left = left;
    v.Top = top;
    v.Width = width;
    v.Height = height;
    v.Caption = caption;
    v.Font = FontSpec{kMsPGothic, fontHeight, 0, colour, style};
    v.Transparent = true;
    v.Visible = true;
    return v;
}

}  // namespace

void CreateAboutWindow(GameState& g) {
    AboutWindowViews& a = g.About;
    a.ImgHaikei = Picture(16, 8, 273, 177, PictureId::AboutBackground, false);
    a.ImgHaikei.AutoSize = false;
    a.ImgHaikei.Stretch = true;
    a.ImgBall1 = Picture(8, 8, 100, 100, PictureId::Title1, true);
    a.ImgBall2 = Picture(112, 8, 100, 100, PictureId::Title2, true);
    a.ImgBall3 = Picture(216, 8, 100, 100, PictureId::Title3, true);
    a.ImgBall4 = Picture(320, 8, 100, 100, PictureId::Title4, true);
    a.LblVersion = Label(224, 112, 207, 52, QStringLiteral("Ver 2.00 "), 52, FontStyle::Bold | FontStyle::Italic, Colors::White);
    a.ImgRogo = Picture(80, 176, 250, 30, PictureId::Logo, false);
    a.LblURL = Label(96, 216, 328, 21, kGameWebPage, 21, 0, Colors::Silver);
    // FormCreate
    a.ImgHaikei.Left = a.ImgHaikei.Top = 0;
    a.ImgHaikei.Width = kAboutWidth;
    a.ImgHaikei.Height = kAboutHeight;
}

void LblURLMouseMove(GameState& g) { g.About.LblURL.Font.Color = Colors::Yellow; }

void ImgHaikeiMouseMove(GameState& g) { g.About.LblURL.Font.Color = Colors::Silver; }

void LblURLClick(GameState& g, Desktop& desktop) {
    const QUrl url(g.About.LblURL.Caption.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")) && !url.host().isEmpty())
        desktop.OpenWithShell(url.toString());
}
