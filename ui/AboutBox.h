#pragma once

#include <QString>

struct GameState;
class Desktop;

// The game's web page, shown and opened by the About window's link.
inline const QString kGameWebPage = QStringLiteral("https://mojifuru.example/");

inline const QString kAboutCaption = QStringLiteral("もじふるのバージョン情報");
inline const QString kDictionaryCredit =
    QStringLiteral("辞書の熟語：EDICT・KANJIDIC より（© EDRDG、CC BY-SA 3.0）");
inline constexpr int kAboutWidth = 440;
inline constexpr int kAboutHeight = 257;

// About window as designed, then its creation handler: the night sky over the whole client area.
void CreateAboutWindow(GameState& g);

// The link turns yellow under the mouse, and silver again only over the background.
void HoverWebAddress(GameState& g);
void HoverAboutBackground(GameState& g);

// Opens the link's caption; only a web address is ever handed to the desktop.
void OpenWebPage(GameState& g, Desktop& desktop);
