#include "ShiftJisText.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <utility>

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

std::optional<QString> DecodeCp932Exactly(const QByteArray& bytes) {
    // Stateless: a lead byte left at the end is an error, not kept for a next call that never comes.
    QStringDecoder decoder(kCodec, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

bool FitsCp932(const QString& text) {
    // The encoder substitutes what it cannot map without a word: only the way back tells.
    // U+FFFD survives the way back (as FC FC, which reads as U+FFFD) yet stands for no character.
    return !text.contains(QChar::ReplacementCharacter) && DecodeCp932(EncodeCp932(text)) == text;
}

QString FirstCharacterNotInCp932(const QString& text) {
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (!FitsCp932(character)) return character;
        i += length;
    }
    return {};
}

QString WithCp932Forms(QString text) {
    static constexpr std::pair<char16_t, char16_t> kForms[] = {
        {u'\u301C', u'\uFF5E'}, {u'\u2016', u'\u2225'}, {u'\u2212', u'\uFF0D'}, {u'\u00A2', u'\uFFE0'},
        {u'\u00A3', u'\uFFE1'}, {u'\u00AC', u'\uFFE2'}, {u'\u2014', u'\u2015'},
    };
    for (const auto& [unicode, cp932] : kForms) text.replace(QChar(unicode), QChar(cp932));
    return text;
}
