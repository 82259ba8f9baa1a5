#include "MenuCommands.h"

#include "../core/AddedProblems.h"
#include "../core/BaseDirFiles.h"
#include "../core/Desktop.h"
#include "../core/GameState.h"

void OpenAddedProblemsFile(GameState& g, Desktop& desktop) { desktop.OpenWithShell(ResolvePath(g.BaseDir, kAddedProblemsFile)); }

void OpenHelpText(GameState& g, Desktop& desktop) { desktop.OpenWithShell(ResolvePath(g.BaseDir, kAboutTheGameFile)); }
