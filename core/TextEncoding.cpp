#include "TextEncoding.h"

#include <QStringDecoder>

#include "ShiftJisText.h"

namespace {

// Code page 932 text read as UTF-8 breaks on nearly every character: the built-in problems give
// about one valid sequence for four invalid ones, and none of them one for one. A UTF-8 list hurt
// by a stray byte or two stays almost all valid. So UTF-8 wins by a wide margin only, and a few
// bad bytes cost their own lines, not the whole list.
constexpr qsizetype kValidPerInvalid = 4;

}  // namespace

TextEncoding GuessEncoding(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    qsizetype valid = 0, invalid = 0;
    for (const QChar c : text) {
        if (c == QChar::ReplacementCharacter) ++invalid;
        else if (c.unicode() >= 0x80) ++valid;
    }
    // Plain ASCII reads the same either way; the Windows way it is.
    return valid > 0 && valid >= kValidPerInvalid * invalid ? TextEncoding::Utf8 : TextEncoding::Cp932;
}

std::optional<QString> DecodeLine(const QByteArray& line, TextEncoding encoding) {
    if (encoding == TextEncoding::Cp932) return DecodeCp932Exactly(line);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(line);
    if (decoder.hasError()) return std::nullopt;
    return WithCp932Forms(text);
}
