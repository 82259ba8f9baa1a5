#include "GameFolders.h"

#include <QDir>
#include <QFileInfo>

#include "AddedProblems.h"
#include "GameFileNames.h"

namespace {

QString WithSlash(QString folder) {
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    return folder + QLatin1Char('/');
}

// An XDG base folder: the variable when it names an absolute path, else its default below home.
QString XdgFolder(const std::function<QString(const char*)>& environment, const char* variable, const char* fallback) {
    const QString value = environment(variable);
    if (QDir::isAbsolutePath(value)) return value;
    return environment("HOME") + QLatin1Char('/') + QLatin1String(fallback);
}


}  // namespace

GameFolders FindGameFolders(const QString& executableFolder, const std::function<QString(const char*)>& environment) {
    const QString beside = WithSlash(executableFolder);
    const QString shipped = WithSlash(QDir::cleanPath(beside + QStringLiteral("../share/games/mojifuru")));
    if (!QFileInfo(shipped + kInstalledLayoutMarker).isFile()) return GameFolders{false, beside, beside, beside};
    return GameFolders{true, shipped,
                       WithSlash(XdgFolder(environment, "XDG_DATA_HOME", ".local/share") + QStringLiteral("/mojifuru")),
                       WithSlash(XdgFolder(environment, "XDG_CONFIG_HOME", ".config") + QStringLiteral("/mojifuru"))};
}

QString FolderOf(const GameFolders& folders, const QString& name) {
    auto is = [&](const QString& file) { return name.compare(file, Qt::CaseInsensitive) == 0; };
    if (is(kSettingsFile) || is(kFontStyleFile)) return folders.PlayerSettings;
    if (is(kRecordFile) || is(kRecord2File) || is(kRecord3File) || is(kAddedInPlayFile) || is(kAddedProblemsFile))
        return folders.PlayerData;
    return folders.Shipped;
}
