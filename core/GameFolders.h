#pragma once

#include <QString>
#include <functional>

// Where the game's files live. Run from a folder of its own (as built, or copied), every file
// is beside the executable. Installed (the install leaves a marker beside its shipped files),
// the shipped files are read from the install and each player's files live in the player's
// own folders, with the same names inside them ("data\record.dat").
struct GameFolders {
    bool Installed = false;
    QString Shipped;         // sounds, result pictures, the help text, the template problem list
    QString PlayerData;      // the saved game, best scores and the player's own problem list
    QString PlayerSettings;  // "data\Settei.ini" and "data\Font.dat"
};

// The marker file an install leaves in its folder of shipped files.
inline const QString kInstalledLayoutMarker = QStringLiteral("installed-layout");

// `environment` gives a variable's value, empty when unset. Every folder ends in '/'.
GameFolders FindGameFolders(const QString& executableFolder, const std::function<QString(const char*)>& environment);

// The folder a file named as the game names it ("data\record.dat", "追加問題.txt") belongs in.
QString FolderOf(const GameFolders& folders, const QString& name);
