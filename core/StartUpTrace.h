#pragma once

#include <QByteArray>

// Checkpoints from main to the first painted frame on the monotonic clock, printed to stderr when
// MOJIFURU_TRACE_STARTUP is set (to anything but 0 or empty). Off, a checkpoint costs one test of
// a flag read once.
void TraceStartUp(const char* checkpoint);
// Whether checkpoints are printed: for a caller that would build a checkpoint's name.
bool TracingStartUp();
// Whether the variable's value asks for the trace.
bool StartUpTraceWanted(const QByteArray& value);
