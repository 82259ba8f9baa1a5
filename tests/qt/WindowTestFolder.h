#pragma once

#include <QString>

// A game folder of this test process's own: each process holds the lock on its game's folders,
// and the suite runs several at once.
QString TestGameFolder();
