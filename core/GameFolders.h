#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class FileSystem;

// Where the game's files live. Run from a folder of its own (as built, or copied), every file
// is beside the executable. Installed (the install leaves a marker beside its shipped files),
// the shipped files are read from the install and each player's files live in the player's
// own folders, with the same names inside them ("data\record.dat").
struct GameFolders {
    bool Installed = false;
    QString Shipped;         // sounds, result pictures, the help text, the template problem list
    // Empty when the player's home cannot be found: then nothing is read or written there.
    QString PlayerData;      // the saved game, best scores and the player's own problem list
    QString PlayerSettings;  // "data\Settei.ini" and "data\Font.dat"
};

// The marker file an install leaves in its folder of shipped files.
inline const QString kInstalledLayoutMarker = QStringLiteral("installed-layout");

// Where the game looks for things outside itself.
struct Surroundings {
    QString ExecutableFolder;
    std::function<QString(const char*)> Environment;  // a variable's value, empty when unset
    QString AccountHome;  // the home folder of the account, from the password database
};

// Every folder ends in '/'.
GameFolders FindGameFolders(FileSystem& fs, const Surroundings& around);

// The folder a file named as the game names it ("data\record.dat", "追加問題.txt") belongs in.
QString FolderOf(const GameFolders& folders, const QString& name);

// The folders the player's files are written in (each ending in '/'), the data folder first.
QStringList PlayerFolders(const GameFolders& folders);
