#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

#include "SkippedGroup.h"

struct GameState;

inline const QString kAddedProblemsFile = QStringLiteral("追加問題.txt");
inline constexpr int kAddedProblemsHeaderLines = 15;
// About ten thousand problems; the rest of a larger file is not read.
inline constexpr qint64 kMaxAddedProblemsBytes = 1024 * 1024;
// A meaning or reading longer than this could never be shown beside the pit: the rest is cut.
inline constexpr qsizetype kMaxProblemTextLength = 200;

struct AddedProblems {
    QStringList Idiom, Meaning, Reading;
    // The groups not taken, in file order; groups with nothing written in them are no mistake.
    QList<SkippedGroup> Skipped;
};

// Whether the bytes are the whole file or stop at the size limit with more of it unread.
enum class ReadEnd { WholeFile, CutBySizeLimit };

// The valid three-line groups (idiom, meaning, reading) after the header, in file order.
AddedProblems ParseAddedProblems(const QByteArray& fileBytes, ReadEnd end = ReadEnd::WholeFile);

// Reads "追加問題.txt" beside the executable into the problem bank.
void LoadAddedProblems(GameState& g);
