#include "BaseDirFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "GameState.h"

QString ResolvePath(const QString& baseDir, const QString& name) {
    QString path = baseDir;
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    const QStringList parts = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'))
                                  .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString part = parts[i];
        if (!QFileInfo::exists(path + part)) {
            QStringList entries = QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                       QDir::NoDotAndDotDot, QDir::Name);
            for (const QString& entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    part = entry;
                    break;
                }
            }
        }
        path += part;
        if (i + 1 < parts.size()) path += QLatin1Char('/');
    }
    return path;
}

bool FileExists(const QString& baseDir, const QString& name) {
    return QFileInfo(ResolvePath(baseDir, name)).isFile();
}

std::optional<QByteArray> ReadFileBytes(const QString& baseDir, const QString& name, qint64 maxBytes) {
    QFile file(ResolvePath(baseDir, name));
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.read(maxBytes);
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

QString GameFilePath(const GameState& g, const QString& name) { return ResolvePath(FolderOf(g.Folders, name), name); }

std::optional<QByteArray> ReadGameFile(const GameState& g, const QString& name, qint64 maxBytes) {
    return ReadFileBytes(FolderOf(g.Folders, name), name, maxBytes);
}
