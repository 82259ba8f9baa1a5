#pragma once

#include <QList>
#include <QString>

#include "../core/SkippedGroup.h"

struct GameState;
class Desktop;

// What the player is told about the groups of their problem list that were left out.
QString LeftOutProblemsMessage(const QList<SkippedGroup>& skipped);

// Tells it once, when groups were left out; a list read whole says nothing.
void TellLeftOutProblems(GameState& g, Desktop& desktop);
