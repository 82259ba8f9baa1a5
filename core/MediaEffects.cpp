#include "MediaEffects.h"

#include "BaseDirFiles.h"
#include "Desktop.h"
#include "GameFolders.h"
#include "GameState.h"
#include "HeldBoxes.h"

void PlaySoundEffect(GameState& g, Desktop& desktop, const QString& name) {
    if (!g.SoundOn) return;
    // A sound plays at every fall step: its file is looked up once, as the player keeps what it
    // loaded from that path anyway.
    const QString key = FolderOf(g.Folders, name) + QLatin1Char('\n') + name;
    auto found = g.SoundPaths.constFind(key);
    if (found == g.SoundPaths.constEnd()) found = g.SoundPaths.insert(key, GameFilePath(g, name));
    desktop.PlaySound(*found);
}

ResultPicture ShowResultPicture(GameState& g, Desktop& desktop, const QString& name) {
    ResultPicture result;
    PictureView& view = result.View;
    view.AutoSize = true;
    view.Transparent = true;
    const QString path = GameFilePath(g, name);
    const auto size = desktop.BitmapSize(path);
    if (!size) {
        ShowErrorBox(g, desktop, QStringLiteral("画像ファイルを読み込めませんでした。\r") + path);
        return result;
    }
    view.Picture = PictureRef{PictureId::File, path};
    view.Width = size->Width;
    view.Height = size->Height;
    view.Left = (desktop.MainWindowOuterWidth() - size->Width) / 2;
    view.Top = 100;
    view.Visible = true;
    result.Loaded = true;
    return result;
}
