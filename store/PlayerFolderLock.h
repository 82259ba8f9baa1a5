#pragma once

struct GameState;

// One copy of the game to a player: a lock on each of the player's folders, held from
// start-up to exit (until g.FolderLocks goes). False, holding nothing, when another copy holds
// one. A folder that cannot be locked at all (a file system without locks) is played without.
bool LockPlayerFolders(GameState& g);
