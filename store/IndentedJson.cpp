#include "IndentedJson.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

char HexDigit(unsigned u) { return char(u < 10 ? '0' + u : 'a' + u - 10); }

void AppendEscape(QByteArray& out, char16_t u) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += HexDigit((u >> shift) & 0xf);
}

void AppendUtf8(QByteArray& out, char32_t c) {
    if (c < 0x800) {
        out += char(0xc0 | (c >> 6));
    } else if (c < 0x10000) {
        out += char(0xe0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3f));
    } else {
        out += char(0xf0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3f));
        out += char(0x80 | ((c >> 6) & 0x3f));
    }
    out += char(0x80 | (c & 0x3f));
}

// Nothing to escape and no surrogate: UTF-8 as Qt converts it.
bool Plain(const QString& text) {
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x20 || c == u'"' || c == u'\\' || c.isSurrogate();
    });
}

void Indent(QByteArray& out, int depth) {
    for (int i = 0; i < depth; ++i) out.append("    ", 4);
}

}  // namespace

void AppendJsonString(QByteArray& out, const QString& text) {
    out += '"';
    // Most texts, the idioms and their meanings all: one conversion, not a character at a time.
    if (Plain(text)) {
        out += text.toUtf8();
        out += '"';
        return;
    }
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u >= 0x80) {
            if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
                AppendUtf8(out, QChar::surrogateToUcs4(u, text[++i].unicode()));
            } else if (QChar::isSurrogate(u)) {
                // Half a pair has no UTF-8: QJsonDocument writes it as an escape, and reads it back.
                AppendEscape(out, u);
            } else {
                AppendUtf8(out, u);
            }
            continue;
        }
        switch (u) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (u < 0x20) AppendEscape(out, u);
            else out += char(u);
        }
    }
    out += '"';
}

void IndentedJson::Open(char bracket) {
    BeforeValue();
    out_ += bracket;
    out_ += '\n';
    ++depth_;
    first_ = true;
}

void IndentedJson::Close(char bracket) {
    if (!first_) out_ += '\n';
    --depth_;
    Indent(out_, depth_);
    out_ += bracket;
    first_ = false;
    if (depth_ == 0) out_ += '\n';
}

void IndentedJson::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (depth_ == 0) return;
    if (!first_) out_ += ",\n";
    Indent(out_, depth_);
    first_ = false;
}

void IndentedJson::Key(const char* key) {
    BeforeValue();
    out_ += '"';
    out_ += key;
    out_ += "\": ";
    afterKey_ = true;
}

void IndentedJson::String(const QString& text) {
    BeforeValue();
    AppendJsonString(out_, text);
    first_ = false;
}

void IndentedJson::Integer(qint64 n) {
    BeforeValue();
    out_ += QByteArray::number(n);
    first_ = false;
}

void IndentedJson::Number(double d) {
    BeforeValue();
    out_ += std::isfinite(d) ? QByteArray::number(d, 'g', QLocale::FloatingPointShortest) : QByteArray("null");
    first_ = false;
}
