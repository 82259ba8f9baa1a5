#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// A text file the player writes: code page 932 from a Windows editor, UTF-8 from a Linux one,
// UTF-16 with a byte-order mark from some Windows editors.
enum class TextEncoding { Cp932, Utf8, Utf16LE, Utf16BE };

// The encoding a byte-order mark at the start of the bytes names, and the mark's length.
struct ByteOrderMark {
    TextEncoding Encoding;
    qsizetype Size;
};
std::optional<ByteOrderMark> ByteOrderMarkOf(const QByteArray& bytes);

// Code page 932 or UTF-8, told from the bytes of the lines.
TextEncoding GuessEncoding(const QList<QByteArray>& lines);

// Splits raw bytes at CR, LF or CR LF, read in the encoding's code units: safe before decoding,
// as no byte of a longer character in code page 932 or UTF-8 is a CR or LF. A line end at the
// very end makes no extra empty line; an odd byte left at the end of UTF-16 stays in the last line.
QList<QByteArray> SplitLines(const QByteArray& bytes, TextEncoding encoding = TextEncoding::Cp932);

// Whether the bytes end with a whole line end in the encoding's code units.
bool EndsWithLineEnd(const QByteArray& bytes, TextEncoding encoding);

// One line, with code page 932's forms of the characters typed on Linux (see WithCp932Forms);
// nothing when its bytes are not valid text in the encoding.
std::optional<QString> DecodeLine(const QByteArray& line, TextEncoding encoding);
