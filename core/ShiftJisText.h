#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Text and INI files are code page 932 on disk, as Windows programs write them.
QString DecodeCp932(const QByteArray& bytes);
QByteArray EncodeCp932(const QString& text);
// Whether code page 932 holds every character of the text.
bool FitsCp932(const QString& text);

// Splits raw bytes at CR, LF or CR LF. Safe before decoding: no code page 932 trail byte
// is a CR or LF. A line end at the very end makes no extra empty line.
QList<QByteArray> SplitLines(const QByteArray& bytes);
