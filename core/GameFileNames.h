#pragma once

#include <QString>
#include <QStringList>

#include "AddedProblems.h"

// The files the game writes, named as the game names them: relative to the executable's
// folder, with a backslash.
inline const QString kRecordFile = QStringLiteral("data\\record.dat");
inline const QString kRecord2File = QStringLiteral("data\\record2.dat");
inline const QString kRecord3File = QStringLiteral("data\\record3.dat");
inline const QString kAddedInPlayFile = QStringLiteral("data\\TuikaMondai.ini");
inline const QString kSettingsFile = QStringLiteral("data\\Settei.ini");
inline const QString kFontStyleFile = QStringLiteral("data\\Font.dat");
// The game's own, for 復習; the Windows game knows nothing of it.
inline const QString kReviewFile = QStringLiteral("data\\review.json");
// The game's own too: what a save keeps that the four files of the saved game have no room for.
inline const QString kSavedGameExtrasFile = QStringLiteral("data\\savedgame.ini");

inline QStringList WrittenFiles() {
    return {kRecordFile, kRecord2File, kRecord3File, kAddedInPlayFile, kSettingsFile, kFontStyleFile, kAddedProblemsFile,
            kReviewFile, kSavedGameExtrasFile};
}

// The most of each file that is read: real files never come near these, so a huge or endless
// file costs no more than this. The record files are read to their fixed sizes.
// A file the game rewrites in part ("data\Settei.ini") is rewritten only when read to its end.
inline constexpr qint64 kMaxIniFileBytes = 1024 * 1024;
