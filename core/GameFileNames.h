#pragma once

#include <QString>
#include <QStringList>

// The files the game writes, named as the game names them: relative to the executable's
// folder, with a backslash.
inline const QString kRecordFile = QStringLiteral("data\\record.dat");
inline const QString kRecord2File = QStringLiteral("data\\record2.dat");
inline const QString kRecord3File = QStringLiteral("data\\record3.dat");
inline const QString kAddedInPlayFile = QStringLiteral("data\\TuikaMondai.ini");
inline const QString kSettingsFile = QStringLiteral("data\\Settei.ini");
inline const QString kFontStyleFile = QStringLiteral("data\\Font.dat");

inline QStringList WrittenFiles() {
    return {kRecordFile, kRecord2File, kRecord3File, kAddedInPlayFile, kSettingsFile, kFontStyleFile};
}

// The most of each file that is read: real files never come near these, so a huge or endless
// file costs no more than this. The record files are read to their fixed sizes.
inline constexpr qint64 kMaxIniFileBytes = 64 * 1024;
