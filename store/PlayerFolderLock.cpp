/*
 * Gathers a lock on each player folder in one shared object whose destructor unlocks them, handed
 * to the game state only once no folder proved busy.
 */
#include "PlayerFolderLock.h"

#include <cerrno>
#include <vector>

#include "../core/FileSystem.h"
#include "../core/GameState.h"

namespace {

struct HeldLocks {
    // Must outlive the last owner of the locks, whose destructor calls it.
    FileSystem* Files = nullptr;
    std::vector<FileSystem::Handle> Held;
    ~HeldLocks() {
        for (FileSystem::Handle lock : Held) Files->Unlock(lock);
    }
};

}  // namespace

bool LockPlayerFolders(GameState& g) {
    auto locks = std::make_shared<HeldLocks>();
    locks->Files = g.Files;
    for (const QString& folder : PlayerFolders(g.Folders)) {
        // Installed, the player's folders may not be there yet; beside the executable they are.
        if (g.Folders.Installed) MakeFolderPath(*g.Files, folder);
        FileSystem::Handle lock = -1;
        const int err = g.Files->LockFolder(folder, lock);
        // If the second folder is busy, dropping `locks` here unlocks the first.
        if (err == EWOULDBLOCK) return false;
        if (err == 0) locks->Held.push_back(lock);
    }
    g.FolderLocks = locks;
    return true;
}
