#include "MenuCommands.h"

#include "../core/AddedProblems.h"
#include "../core/BaseDirFiles.h"
#include "../core/Desktop.h"
#include "../core/GameState.h"
#include "../store/WriteTogether.h"

void OpenAddedProblemsFile(GameState& g, Desktop& desktop) {
    // Installed, the player edits a copy of their own, made from the shipped one when first needed.
    if (g.Folders.Installed && !FileExists(*g.Files, g.Folders.PlayerData, kAddedProblemsFile)) {
        const auto shipped = ReadFileBytes(*g.Files, g.Folders.Shipped, kAddedProblemsFile, kMaxAddedProblemsBytes);
        if (!WriteTogether(g, desktop, {{kAddedProblemsFile, shipped.value_or(QByteArray())}})) return;
    }
    desktop.OpenWithShell(GameFilePath(g, kAddedProblemsFile));
}

void OpenHelpText(GameState& g, Desktop& desktop) { desktop.OpenWithShell(GameFilePath(g, kAboutTheGameFile)); }
