#include "ShiftJisText.h"

#include <QStringDecoder>
#include <QStringEncoder>

// Qt's ICU-backed "Shift_JIS" codec maps the code page 932 extensions (NEC and IBM rows,
// 0x8160 as U+FF5E) the way Windows does.
static constexpr const char* kCodec = "Shift_JIS";

QString DecodeCp932(const QByteArray& bytes) {
    QStringDecoder decoder(kCodec);
    return decoder(bytes);
}

QByteArray EncodeCp932(const QString& text) {
    QStringEncoder encoder(kCodec);
    return encoder(text);
}

bool FitsCp932(const QString& text) {
    // The encoder substitutes what it cannot map without a word: only the way back tells.
    return DecodeCp932(EncodeCp932(text)) == text;
}

QList<QByteArray> SplitLines(const QByteArray& bytes) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        lines.append(bytes.mid(start, i - start));
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.append(bytes.mid(start));
    return lines;
}
