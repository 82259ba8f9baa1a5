#include "TextEncoding.h"

#include <QStringDecoder>

#include "ShiftJisText.h"

namespace {

// Code page 932 text read as UTF-8 breaks on nearly every character: the built-in problems give
// about one valid sequence for four invalid ones, and none of them one for one. A UTF-8 list hurt
// by a stray byte or two stays almost all valid. So UTF-8 wins by a wide margin only, and a few
// bad bytes cost their own lines, not the whole list.
constexpr qsizetype kValidPerInvalid = 4;

qsizetype UnitBytes(TextEncoding encoding) {
    return encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE ? 2 : 1;
}

char16_t UnitAt(const QByteArray& bytes, qsizetype i, TextEncoding encoding) {
    const char16_t first = uchar(bytes[i]);
    switch (encoding) {
        case TextEncoding::Utf16LE: return char16_t(first | uchar(bytes[i + 1]) << 8);
        case TextEncoding::Utf16BE: return char16_t(first << 8 | uchar(bytes[i + 1]));
        default: return first;
    }
}

bool IsLineEnd(char16_t unit) { return unit == u'\r' || unit == u'\n'; }

}  // namespace

std::optional<ByteOrderMark> ByteOrderMarkOf(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return ByteOrderMark{TextEncoding::Utf8, 3};
    if (bytes.startsWith("\xFF\xFE")) return ByteOrderMark{TextEncoding::Utf16LE, 2};
    if (bytes.startsWith("\xFE\xFF")) return ByteOrderMark{TextEncoding::Utf16BE, 2};
    return std::nullopt;
}

TextEncoding GuessEncoding(const QList<QByteArray>& lines) {
    qsizetype valid = 0, invalid = 0;
    for (const QByteArray& line : lines) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder(line);
        for (const QChar c : text) {
            if (c == QChar::ReplacementCharacter) ++invalid;
            else if (c.unicode() >= 0x80) ++valid;
        }
    }
    // Plain ASCII reads the same either way; the Windows way it is.
    return valid > 0 && valid >= kValidPerInvalid * invalid ? TextEncoding::Utf8 : TextEncoding::Cp932;
}

QList<QByteArray> SplitLines(const QByteArray& bytes, TextEncoding encoding) {
    QList<QByteArray> lines;
    const qsizetype width = UnitBytes(encoding);
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i + width <= n; i += width) {
        const char16_t unit = UnitAt(bytes, i, encoding);
        if (!IsLineEnd(unit)) continue;
        lines.append(bytes.mid(start, i - start));
        if (unit == u'\r' && i + 2 * width <= n && UnitAt(bytes, i + width, encoding) == u'\n') i += width;
        start = i + width;
    }
    if (start < n) lines.append(bytes.mid(start));
    return lines;
}

bool EndsWithLineEnd(const QByteArray& bytes, TextEncoding encoding) {
    const qsizetype width = UnitBytes(encoding);
    return bytes.size() % width == 0 && bytes.size() >= width && IsLineEnd(UnitAt(bytes, bytes.size() - width, encoding));
}

std::optional<QString> DecodeLine(const QByteArray& line, TextEncoding encoding) {
    if (encoding == TextEncoding::Cp932) return DecodeCp932Exactly(line);
    // Qt's UTF-16 decoder passes a lone surrogate, and an odd byte at the end becomes U+FFFD
    // with no error: neither is text.
    if (line.size() % UnitBytes(encoding) != 0) return std::nullopt;
    const auto qtEncoding = encoding == TextEncoding::Utf8      ? QStringDecoder::Utf8
                            : encoding == TextEncoding::Utf16LE ? QStringDecoder::Utf16LE
                                                                : QStringDecoder::Utf16BE;
    QStringDecoder decoder(qtEncoding, QStringDecoder::Flag::Stateless);
    const QString text = decoder(line);
    if (decoder.hasError() || !QStringView(text).isValidUtf16()) return std::nullopt;
    return WithCp932Forms(text);
}
