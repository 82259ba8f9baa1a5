#include "GameFolders.h"

#include <QDir>

#include "AddedProblems.h"
#include "FileSystem.h"
#include "GameFileNames.h"

namespace {

QString WithSlash(QString folder) {
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    return folder + QLatin1Char('/');
}

// HOME when it names an absolute folder, else the account's own: unset or relative, it would
// put the player's files at the root of the file system or wherever the game was started.
QString HomeFolder(const Surroundings& around) {
    const QString home = around.Environment("HOME");
    if (QDir::isAbsolutePath(home)) return home;
    if (QDir::isAbsolutePath(around.AccountHome)) return around.AccountHome;
    return {};
}

// An XDG base folder: the variable when it names an absolute path, else its default below home.
QString XdgFolder(const Surroundings& around, const char* variable, const char* fallback) {
    const QString value = around.Environment(variable);
    if (QDir::isAbsolutePath(value)) return value;
    const QString home = HomeFolder(around);
    return home.isEmpty() ? QString() : home + QLatin1Char('/') + QLatin1String(fallback);
}

QString PlayerFolder(const QString& base) { return base.isEmpty() ? QString() : WithSlash(base + QStringLiteral("/mojifuru")); }

}  // namespace

GameFolders FindGameFolders(FileSystem& fs, const Surroundings& around) {
    const QString beside = WithSlash(around.ExecutableFolder);
    const QString shipped = WithSlash(QDir::cleanPath(beside + QStringLiteral("../share/games/mojifuru")));
    if (fs.Stat(shipped + kInstalledLayoutMarker, true).Type != FileSystem::Kind::File)
        return GameFolders{false, beside, beside, beside};
    return GameFolders{true, shipped, PlayerFolder(XdgFolder(around, "XDG_DATA_HOME", ".local/share")),
                       PlayerFolder(XdgFolder(around, "XDG_CONFIG_HOME", ".config"))};
}

QString FolderOf(const GameFolders& folders, const QString& name) {
    auto is = [&](const QString& file) { return name.compare(file, Qt::CaseInsensitive) == 0; };
    if (is(kSettingsFile) || is(kFontStyleFile)) return folders.PlayerSettings;
    if (is(kRecordFile) || is(kRecord2File) || is(kRecord3File) || is(kAddedInPlayFile) || is(kAddedProblemsFile) ||
        is(kReviewFile) || is(kSavedGameExtrasFile) || name.startsWith(kReviewFile + QLatin1Char('.'), Qt::CaseInsensitive))
        return folders.PlayerData;
    return folders.Shipped;
}

QStringList PlayerFolders(const GameFolders& folders) {
    QStringList list;
    for (const QString& folder : {folders.PlayerData, folders.PlayerSettings})
        if (!folder.isEmpty() && !list.contains(folder)) list << folder;
    return list;
}
