#pragma once

#include <QString>

struct GameState;
struct DueIdioms;

// Dealing that teaches: before the designed draw, a due idiom is dealt again; in a game started
// over a backlog (Backlog), at most one deal in kDealsPerDueDeal. Due are an idiom missed in this
// game and not answered correctly since, once four other problems have been dealt after the miss,
// and an idiom met whose predicted recall is below the player's due line (DueRecallLine).
// Relearning ones come first, oldest miss first, then the lowest recall. Never an idiom in play
// (or one of its group), one dealt again this round, or one the bank does not hold.
// The problem number to deal, or −1 when none is due.
int DueProblem(const GameState& g);

// A game started or resumed: whether more than kBacklogDueIdioms idioms are due, by the
// dealing's own recall and line.
void CountBacklog(GameState& g);

// Every deal, due or designed: the idioms waiting to be relearnt count it.
void CountDeal(DueIdioms& due, const QString& idiom);
// A due deal, after CountDeal: not again this round, and the share is spent.
void NoteDueDeal(DueIdioms& due, const QString& idiom);
// A row judged: a miss starts the idiom's relearning step anew, a correct row ends it.
void CountJudgementForDealing(DueIdioms& due, const QString& idiom, bool correct);
// A round set up; a new game forgets the misses of the last.
void StartDueRound(DueIdioms& due, bool newGame);
