#pragma once

#include <QString>

#include "core/ProblemRange.h"

// The school level of a built-in idiom's kanji (the game itself gives them none); 小学校 for
// any other idiom.
KanjiClass BuiltinKanjiClass(const QString& idiom);
