/*
 * Fills the About window's views with fixed positions, pictures and captions, recolours its link
 * as the mouse moves, and opens the link on request. All of it works on the views held in g.About,
 * and the link label's caption is both the text shown and the address opened.
 */
#include "AboutBox.h"

#include <QUrl>

#include "../core/Desktop.h"
#include "../core/GameState.h"
#include "DesignedViews.h"

void CreateAboutWindow(GameState& g) {
    AboutWindowViews& a = g.About;
    const Shown shown = Shown::Visible;
    a.Background = MakePicture(16, 8, 273, 177, PictureId::AboutBackground, shown, false, false, true);
    a.ColourBall1 = MakePicture(8, 8, 100, 100, PictureId::Title1, shown, true, true);
    a.ColourBall2 = MakePicture(112, 8, 100, 100, PictureId::Title2, shown, true, true);
    a.ColourBall3 = MakePicture(216, 8, 100, 100, PictureId::Title3, shown, true, true);
    a.ColourBall4 = MakePicture(320, 8, 100, 100, PictureId::Title4, shown, true, true);
    a.VersionLabel = MakeLabel(224, 112, 207, 52, QStringLiteral("Ver 2.00 "),
                                 MakeFont(kMsPGothic, 52, FontStyle::Bold | FontStyle::Italic, Colors::White),
                                 Alignment::Left, shown);
    a.Logo = MakePicture(80, 176, 250, 30, PictureId::Logo, shown, true, false);
    a.WebAddressLabel = MakeLabel(96, 216, 328, 21, kGameWebPage, MakeFont(kMsPGothic, 21, 0, Colors::Silver),
                             Alignment::Left, shown);
    // The dictionary bank's idioms, readings and classes carry their makers' licence.
    a.CreditLabel = MakeLabel(8, 239, 424, 16, kDictionaryCredit, MakeFont(kMsPGothic, 12, 0, Colors::Silver),
                              Alignment::Left, shown);
    // SetUpGame
    a.Background.Left = a.Background.Top = 0;
    // The picture was made with stretch on, so the new size scales it from 273 by 177 to the full
    // 440 by 257.
    a.Background.Width = kAboutWidth;
    a.Background.Height = kAboutHeight;
}

void HoverWebAddress(GameState& g) { g.About.WebAddressLabel.Font.Color = Colors::Yellow; }

void HoverAboutBackground(GameState& g) { g.About.WebAddressLabel.Font.Color = Colors::Silver; }

void OpenWebPage(GameState& g, Desktop& desktop) {
    // Strict parsing rejects a malformed address instead of repairing it, so blanks around the
    // caption are trimmed first.
    const QUrl url(g.About.WebAddressLabel.Caption.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Anything else is ignored without a message. The host test matters too: "https:page" has an
    // accepted scheme but no host, so it opens nothing.
    if (url.isValid() && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")) && !url.host().isEmpty())
        desktop.OpenWithShell(url.toString());
}
