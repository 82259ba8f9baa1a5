/*
 * Names the files of a saved game once, for the code that reads and writes them.
 */
#pragma once

#include <QString>

inline const QString kRecordFile = QStringLiteral("data\\record.dat");
inline const QString kRecord2File = QStringLiteral("data\\record2.dat");
inline const QString kRecord3File = QStringLiteral("data\\record3.dat");
inline const QString kAddedInPlayFile = QStringLiteral("data\\TuikaMondai.ini");
