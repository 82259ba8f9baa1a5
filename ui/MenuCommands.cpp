#include "MenuCommands.h"

#include "../core/AddedProblems.h"
#include "../core/BaseDirFiles.h"
#include "../core/Desktop.h"
#include "../core/GameState.h"

void A1Click(GameState& g, Desktop& desktop) { desktop.OpenWithShell(ResolvePath(g.BaseDir, kAddedProblemsFile)); }

void Help2Click(GameState& g, Desktop& desktop) { desktop.OpenWithShell(ResolvePath(g.BaseDir, kAboutTheGameFile)); }
