/*
 * Lays out indented JSON by writing straight into a byte buffer that is kept larger than its used
 * part; no tree is built. Whatever starts a member or a value first calls BeforeValue, which works
 * out comma, line break and indent from depth_, first_ and afterKey_. Calls must come in document
 * order, with a Key before each value inside an object and brackets closed in pairs, since nothing
 * here checks that. Texts are escaped by PutString, while keys and the bytes given to Value go out
 * as they are.
 */
#include "IndentedJson.h"

#include <QLocale>
#include <QStringEncoder>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

char HexDigit(unsigned u) { return char(u < 10 ? '0' + u : 'a' + u - 10); }

// Nothing to escape and no surrogate: UTF-8 as Qt converts it.
bool Plain(const QString& text) {
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x20 || c == u'"' || c == u'\\' || c.isSurrogate();
    });
}

}  // namespace

IndentedJson::IndentedJson(qsizetype expectedBytes) {
    // The buffer is sized, not just reserved, because data_ writes directly into its bytes; used_
    // tells how many of them count.
    out_.resize(std::max<qsizetype>(expectedBytes, 64));
    data_ = out_.data();
}

QByteArray IndentedJson::Bytes() {
    out_.truncate(used_);
    return out_;
}

void IndentedJson::MakeRoom(qsizetype length) {
    // Doubling keeps moves rare; the second size serves a piece longer than that. With 64 bytes,
    // 60 used and 200 to come, the new size is max(128, 260) = 260.
    out_.resize(std::max(2 * out_.size(), used_ + length));
    // Resizing may move the bytes, so the pointer must be taken again.
    data_ = out_.data();
}

void IndentedJson::PutEscape(char16_t u) {
    const char escape[] = {'\\', 'u', HexDigit(u >> 12), HexDigit((u >> 8) & 0xf), HexDigit((u >> 4) & 0xf),
                           HexDigit(u & 0xf)};
    Put(escape, sizeof escape);
}

// Takes code points from 0x80 up; there is no one-byte form here. U+3042 falls in the middle
// branch and gives e3 81 82.
void IndentedJson::PutUtf8(char32_t c) {
    char bytes[4];
    int n = 0;
    if (c < 0x800) {
        bytes[n++] = char(0xc0 | (c >> 6));
    } else if (c < 0x10000) {
        bytes[n++] = char(0xe0 | (c >> 12));
        bytes[n++] = char(0x80 | ((c >> 6) & 0x3f));
    } else {
        bytes[n++] = char(0xf0 | (c >> 18));
        bytes[n++] = char(0x80 | ((c >> 12) & 0x3f));
        bytes[n++] = char(0x80 | ((c >> 6) & 0x3f));
    }
    bytes[n++] = char(0x80 | (c & 0x3f));
    Put(bytes, n);
}

// `text` as a JSON string, quotes included, escaped as QJsonDocument escapes it.
void IndentedJson::PutString(const QString& text) {
    Put('"');
    // Most texts, the idioms and their meanings all: one conversion, not a character at a time.
    if (Plain(text)) {
        QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
        const qsizetype room = utf8.requiredSpace(text.size());
        // appendToBuffer does not check bounds, so the worst-case room is made first; used_ then
        // advances by what was really written.
        if (used_ + room > out_.size()) MakeRoom(room);
        used_ = utf8.appendToBuffer(data_ + used_, text) - data_;
        Put('"');
        return;
    }
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u >= 0x80) {
            if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
                PutUtf8(QChar::surrogateToUcs4(u, text[++i].unicode()));
            } else if (QChar::isSurrogate(u)) {
                // Half a pair has no UTF-8: QJsonDocument writes it as an escape, and reads it back.
                PutEscape(u);
            } else {
                PutUtf8(u);
            }
            continue;
        }
        switch (u) {
        case '"': Put("\\\""); break;
        case '\\': Put("\\\\"); break;
        case '\b': Put("\\b"); break;
        case '\f': Put("\\f"); break;
        case '\n': Put("\\n"); break;
        case '\r': Put("\\r"); break;
        case '\t': Put("\\t"); break;
        default:
            if (u < 0x20) PutEscape(u);
            else Put(char(u));
        }
    }
    Put('"');
}

void IndentedJson::Indent() {
    for (int i = 0; i < depth_; ++i) Put("    ", 4);
}

void IndentedJson::Open(char bracket) {
    BeforeValue();
    Put(bracket);
    Put('\n');
    ++depth_;
    first_ = true;
}

void IndentedJson::Close(char bracket) {
    // An empty object or array already has its line break from Open.
    if (!first_) Put('\n');
    --depth_;
    Indent();
    Put(bracket);
    first_ = false;
    if (depth_ == 0) Put('\n');
}

void IndentedJson::BeforeValue() {
    // A value after its key stays on the key's line, without comma or indent.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (depth_ == 0) return;
    if (!first_) Put(",\n");
    Indent();
    first_ = false;
}

void IndentedJson::Key(const char* key) {
    BeforeValue();
    Put('"');
    Put(key);
    Put("\": ");
    afterKey_ = true;
}

void IndentedJson::String(const QString& text) {
    BeforeValue();
    PutString(text);
    first_ = false;
}

void IndentedJson::Integer(qint64 n) {
    BeforeValue();
    // The longest qint64, sign included, takes 20 characters.
    char digits[24];
    Put(digits, std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
    first_ = false;
}

void IndentedJson::Value(const QByteArray& text) {
    BeforeValue();
    Put(text.constData(), text.size());
    first_ = false;
}

QByteArray IndentedJson::LastValue(qsizetype from) const {
    // What BeforeValue put is a comma, a line break and spaces.
    while (from < used_ && (data_[from] == ',' || data_[from] == '\n' || data_[from] == ' ')) ++from;
    // A copy of the bytes, so it stays valid when the buffer moves.
    return QByteArray(data_ + from, used_ - from);
}

void IndentedJson::Number(double d) {
    BeforeValue();
    if (std::isfinite(d)) {
        // The fewest digits that read back as the same double: 0.1 stays 0.1.
        const QByteArray text = QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
        Put(text.constData(), text.size());
    } else {
        // JSON has no form for infinities or NaN.
        Put("null");
    }
    first_ = false;
}
