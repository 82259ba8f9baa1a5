#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Text and INI files are code page 932 on disk, as Windows programs write them.
QString DecodeCp932(const QByteArray& bytes);
QByteArray EncodeCp932(const QString& text);
// Nothing when the bytes are not code page 932 text: a lead byte without its second byte,
// a byte or a pair the code page does not define.
std::optional<QString> DecodeCp932Exactly(const QByteArray& bytes);
// Whether code page 932 holds every character of the text.
bool FitsCp932(const QString& text);
// The first character (a whole code point) that code page 932 does not hold; empty when it holds all.
QString FirstCharacterNotInCp932(const QString& text);

// Unicode has two characters for some of code page 932's (〜 U+301C and ～ U+FF5E for 0x8160):
// text typed on Linux takes the one code page 932 holds, as Windows converts it.
QString WithCp932Forms(QString text);
