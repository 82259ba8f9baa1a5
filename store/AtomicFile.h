#pragma once

#include <QByteArray>
#include <QString>

struct GameState;
class Desktop;

// Replaces a file beside the executable as a whole: written to a temporary file in the same
// folder, then renamed over it, so a failure or a crash leaves the previous file intact.
// A failure is reported in an error box that names the file.
bool WriteWholeFile(GameState& g, Desktop& desktop, const QString& name, const QByteArray& bytes);

// Deletes a file if it exists; a file that cannot be deleted is reported like a failed write.
bool DeleteFileIfExists(GameState& g, Desktop& desktop, const QString& name);
