#include "AboutBox.h"

#include <QUrl>

#include "../core/Desktop.h"
#include "../core/GameState.h"
#include "DesignedViews.h"

void CreateAboutWindow(GameState& g) {
    AboutWindowViews& a = g.About;
    const Shown shown = Shown::Visible;
    a.ImgHaikei = MakePicture(16, 8, 273, 177, PictureId::AboutBackground, shown, false, false, true);
    a.ImgBall1 = MakePicture(8, 8, 100, 100, PictureId::Title1, shown, true, true);
    a.ImgBall2 = MakePicture(112, 8, 100, 100, PictureId::Title2, shown, true, true);
    a.ImgBall3 = MakePicture(216, 8, 100, 100, PictureId::Title3, shown, true, true);
    a.ImgBall4 = MakePicture(320, 8, 100, 100, PictureId::Title4, shown, true, true);
    a.LblVersion = MakeLabel(224, 112, 207, 52, QStringLiteral("Ver 2.00 "),
                                 MakeFont(kMsPGothic, 52, FontStyle::Bold | FontStyle::Italic, Colors::White),
                                 Alignment::Left, shown);
    a.ImgRogo = MakePicture(80, 176, 250, 30, PictureId::Logo, shown, true, false);
    a.LblURL = MakeLabel(96, 216, 328, 21, kGameWebPage, MakeFont(kMsPGothic, 21, 0, Colors::Silver),
                             Alignment::Left, shown);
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
