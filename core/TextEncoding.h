#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// A text file the player writes: code page 932 from a Windows editor, UTF-8 from a Linux one.
enum class TextEncoding { Cp932, Utf8 };

// The encoding of a whole text, told from its bytes.
TextEncoding GuessEncoding(const QByteArray& bytes);

// One line, with code page 932's forms of the characters typed on Linux (see WithCp932Forms);
// nothing when its bytes are not valid text in the encoding.
std::optional<QString> DecodeLine(const QByteArray& line, TextEncoding encoding);
