#pragma once

// Reads the machine's time zone once for the whole run. Without TZ, glibc checks the zone
// file's status at every conversion of a local time, and the game converts the clock's time at
// every judgement: the same zone, named once, keeps the same days. A zone the player changes
// while the game runs counts from the next start.
void ReadLocalTimeZoneOnce();
