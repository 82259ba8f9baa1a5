#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// An idiom missed in this game and not answered correctly since.
struct RelearningIdiom {
    QString Idiom;
    int DealtSince = 0;  // other problems dealt since its latest miss
};

// How likely the player is to recall an idiom now (0 to 1), or nothing when it is not known.
using RecallOf = std::function<std::optional<double>(const QString& idiom)>;

// What dealing that teaches goes by. None of it is saved: a resumed game starts it afresh.
struct DueIdioms {
    QList<RelearningIdiom> Relearning;  // oldest miss first
    QStringList DealtThisRound;         // idioms dealt again this round, each at most once
    // Empty until the record of 復習 keeps a memory model; then the idioms met whose recall
    // has fallen are due too.
    RecallOf Recall;
};
