/*
 * Reads JSON at two levels. EachMember and EachElement find where the items of one object or array
 * begin and end and hand their bytes to a callback, checking little more than brackets, quotes and
 * separators. ParsePiece reads one piece strictly and builds a JsonItem tree from it, in which
 * JsonItem::Member looks names up. A caller can therefore cut a long text into pieces and parse
 * them one by one, and a piece that passed the cutting may still turn out not to be JSON.
 */
#include "JsonPieces.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

qsizetype SkipSpace(QByteArrayView t, qsizetype i) {
    while (i < t.size() && IsSpace(t[i])) ++i;
    return i;
}

// Just past the closing quote of the string opening at `i`, or −1. A record's texts are long and
// scanned twice (the root's bounds, then each idiom's), so the quotes are found with memchr: a
// quote closes the string when the run of backslashes before it is even.
qsizetype StringEnd(QByteArrayView t, qsizetype i) {
    // `i` must be at the opening quote; the search starts one byte after it.
    const char* const end = t.data() + t.size();
    for (const char* from = t.data() + i + 1; from < end;) {
        const char* quote = static_cast<const char*>(std::memchr(from, '"', size_t(end - from)));
        if (!quote) return -1;
        const char* run = quote;
        while (run > from && run[-1] == '\\') --run;
        // In a\"b the quote has one backslash before it, so it belongs to the text and the search
        // goes on. In a\\" there are two, an escaped backslash, and the quote closes the string.
        if ((quote - run) % 2 == 0) return quote + 1 - t.data();
        from = quote + 1;
    }
    return -1;
}

// The bytes that open or close something; the rest of an object or array is passed over.
constexpr std::array<bool, 256> kOpensOrCloses = [] {
    std::array<bool, 256> table{};
    // Indexed through uchar, because a plain char may be signed and a byte from 0x80 up would then
    // give a negative index.
    for (const char c : {'"', '{', '}', '[', ']'}) table[uchar(c)] = true;
    return table;
}();

// Just past the value starting at `i`, or −1.
qsizetype ValueEnd(QByteArrayView t, qsizetype i) {
    if (i >= t.size()) return -1;
    if (t[i] == '"') return StringEnd(t, i);
    if (t[i] == '{' || t[i] == '[') {
        // The closing bracket each open level still waits for. In {"a":[1]} the list grows to } ]
        // and is emptied again from the back; the value ends when it is empty. It is a list and
        // not recursion, so deep nesting costs no stack here. What stands between the brackets is
        // not judged: {1 2} passes.
        QVarLengthArray<char, 32> closers;
        const char* const data = t.data();
        const qsizetype size = t.size();
        for (; i < size; ++i) {
            const char c = data[i];
            if (!kOpensOrCloses[uchar(c)]) continue;
            if (c == '"') {
                // A string is jumped over whole, so brackets inside it do not count.
                i = StringEnd(t, i);
                if (i < 0) return -1;
                // The loop's own ++i then lands just past the closing quote.
                --i;
            } else if (c == '{' || c == '[') {
                closers.append(c == '{' ? '}' : ']');
            } else {
                if (closers.isEmpty() || closers.back() != c) return -1;
                closers.removeLast();
                if (closers.isEmpty()) return i + 1;
            }
        }
        return -1;
    }
    // A number or a word: the piece's own parse tells whether it is one.
    const qsizetype from = i;
    while (i < t.size() && !IsSpace(t[i]) && t[i] != ',' && t[i] != ']' && t[i] != '}' && t[i] != ':') ++i;
    // An empty run means the value is missing, as in {"a":,}.
    return i > from ? i : -1;
}

// `item` reads one item at `i` and returns just past it, or −1.
bool EachItem(QByteArrayView t, char open, char close, const std::function<qsizetype(qsizetype)>& item) {
    qsizetype i = SkipSpace(t, 0);
    if (i >= t.size() || t[i] != open) return false;
    i = SkipSpace(t, i + 1);
    // After the closing bracket nothing but blanks may follow, here and below.
    if (i < t.size() && t[i] == close) return SkipSpace(t, i + 1) == t.size();
    for (;;) {
        i = item(i);
        // Items before the failing one have already been handed over, so a caller must not take
        // them as proof that the whole text is sound.
        if (i < 0) return false;
        i = SkipSpace(t, i);
        if (i >= t.size()) return false;
        if (t[i] == close) return SkipSpace(t, i + 1) == t.size();
        if (t[i] != ',') return false;
        // After a comma an item must follow: in [1,] the next call to `item` stands on the bracket
        // and fails.
        i = SkipSpace(t, i + 1);
    }
}

}  // namespace

bool EachMember(QByteArrayView text, const std::function<bool(QByteArrayView, QByteArrayView)>& each) {
    return EachItem(text, '{', '}', [&](qsizetype i) -> qsizetype {
        // `i` can equal the size here, when the text breaks off after a comma.
        if (i >= text.size() || text[i] != '"') return -1;
        const qsizetype keyEnd = StringEnd(text, i);
        if (keyEnd < 0) return -1;
        qsizetype at = SkipSpace(text, keyEnd);
        if (at >= text.size() || text[at] != ':') return -1;
        at = SkipSpace(text, at + 1);
        const qsizetype end = ValueEnd(text, at);
        // The key is handed over with its quotes and with escapes undecoded, the value without the
        // blanks around it. A callback that returns false ends the walk, and the result is then
        // the same false as for malformed text.
        if (end < 0 || !each(text.sliced(i, keyEnd - i), text.sliced(at, end - at))) return -1;
        return end;
    });
}

bool EachElement(QByteArrayView text, const std::function<bool(QByteArrayView)>& each) {
    return EachItem(text, '[', ']', [&](qsizetype i) -> qsizetype {
        const qsizetype end = ValueEnd(text, i);
        if (end < 0 || !each(text.sliced(i, end - i))) return -1;
        return end;
    });
}

const JsonItem& JsonItem::Member(QLatin1StringView key) const {
    // One shared empty item, so the reference returned stays valid and a further Member call on it
    // finds nothing again.
    static const JsonItem kMissing;
    if (Type != Kind::Members) return kMissing;
    const QByteArrayView bytes(key.data(), key.size());
    // Searched from the back: when a name is given twice, the last one counts. A name written with
    // a backslash is compared in its decoded form, the others byte for byte.
    for (auto it = Items.rbegin(); it != Items.rend(); ++it)
        if (it->EscapedName.isNull() ? it->RawName == bytes : it->EscapedName == key) return *it;
    return kMissing;
}

namespace {

// Deeper than anything the record holds, and well inside the stack.
constexpr int kMaxDepth = 256;

// Recursive descent over one piece. A reader starts at at_ and leaves it just past what it took.
// Once a value, string or number fails, the whole parse is given up, so at_ is not wound back.
class PieceParser {
public:
    explicit PieceParser(QByteArrayView t) : t_(t) {}

    JsonPiece Parse() {
        JsonPiece piece;
        Space();
        const bool parsed = Value(piece.Value, 0);
        Space();
        // Bytes left after the value, as in "1 2", make the piece NotJson. That outcome goes
        // before NotUtf8, which is reported only when the syntax held to the end.
        if (!parsed || at_ != t_.size()) piece.Result = JsonPiece::Outcome::NotJson;
        else piece.Result = notUtf8_ ? JsonPiece::Outcome::NotUtf8 : JsonPiece::Outcome::Parsed;
        return piece;
    }

private:
    QByteArrayView t_;
    qsizetype at_ = 0;
    bool notUtf8_ = false;

    bool More() const { return at_ < t_.size(); }
    // Call only after More() said yes. Unsigned, so that bytes from 0x80 up compare above ASCII.
    uchar Peek() const { return uchar(t_[at_]); }
    void Space() {
        while (More() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++at_;
    }
    bool Take(char c) {
        if (!More() || Peek() != uchar(c)) return false;
        ++at_;
        return true;
    }
    bool Word(QByteArrayView word) {
        // What follows the word is not looked at: in "truex" the x fails later, where a comma, a
        // bracket or the end is expected.
        if (!t_.sliced(at_).startsWith(word)) return false;
        at_ += word.size();
        return true;
    }

    bool Value(JsonItem& v, int depth) {
        // Each level of nesting is a recursive call, so this bound is what limits the stack. The
        // outermost value has depth 0.
        if (!More() || depth > kMaxDepth) return false;
        switch (Peek()) {
            case '"': v.Type = JsonItem::Kind::Text; return String(&v.Text);
            case '{': v.Type = JsonItem::Kind::Members; return Object(v, depth);
            case '[': v.Type = JsonItem::Kind::List; return Array(v, depth);
            case 't': v.Type = JsonItem::Kind::Boolean; v.Truth = true; return Word("true");
            case 'f': v.Type = JsonItem::Kind::Boolean; return Word("false");
            case 'n': v.Type = JsonItem::Kind::Null; return Word("null");
            default: v.Type = JsonItem::Kind::Number; return Number(v.Number);
        }
    }

    // Room for an idiom's members, or its judgements, from the start: growing the list moved
    // every item parsed so far, a tenth of reading the record.
    static constexpr size_t kItemsAhead = 16;

    bool Object(JsonItem& v, int depth) {
        ++at_;
        v.Items.reserve(kItemsAhead);
        Space();
        if (Take('}')) return true;
        for (;;) {
            // The reference holds through the nested Value call, since that grows the member's own
            // Items and not this list.
            JsonItem& member = v.Items.emplace_back();
            Space();
            if (!More() || Peek() != '"') return false;
            const qsizetype from = at_ + 1;
            // The first pass only checks the name and finds its end, without building a QString.
            if (!String(nullptr)) return false;
            // at_ is past the closing quote: with "ab" opening at 5, from is 6 and at_ is 9, which
            // gives a length of 2.
            member.RawName = t_.sliced(from, at_ - 1 - from);
            if (member.RawName.contains('\\')) {
                // Back to the opening quote to read the name again, this time decoded. The same
                // bytes have just passed, so the result needs no check.
                at_ = from - 1;
                String(&member.EscapedName);
            }
            Space();
            if (!Take(':')) return false;
            Space();
            if (!Value(member, depth + 1)) return false;
            Space();
            if (Take('}')) return true;
            if (!Take(',')) return false;
        }
    }

    bool Array(JsonItem& v, int depth) {
        ++at_;
        v.Items.reserve(kItemsAhead);
        Space();
        if (Take(']')) return true;
        for (;;) {
            Space();
            // A bracket right after a comma is no value, so [1,] fails here.
            if (!Value(v.Items.emplace_back(), depth + 1)) return false;
            Space();
            if (Take(']')) return true;
            if (!Take(',')) return false;
        }
    }

    bool Digits() {
        const qsizetype from = at_;
        while (More() && Peek() >= '0' && Peek() <= '9') ++at_;
        return at_ > from;
    }

    bool Number(double& n) {
        const qsizetype from = at_;
        Take('-');
        if (Take('0')) {
            // A leading zero stands alone or before a point or exponent: 0 and 0.5 pass, 01 does
            // not.
            if (More() && Peek() >= '0' && Peek() <= '9') return false;
        } else if (!Digits()) {
            return false;
        }
        // The shape is checked by hand because from_chars alone would also accept forms JSON
        // lacks, such as "inf" or ".5".
        if (Take('.') && !Digits()) return false;
        if (More() && (Peek() == 'e' || Peek() == 'E')) {
            ++at_;
            if (!Take('+')) Take('-');
            if (!Digits()) return false;
        }
        // A number no double holds (1e999) is not taken: it is no number the game writes.
        const auto [end, error] = std::from_chars(t_.data() + from, t_.data() + at_, n);
        return error == std::errc() && end == t_.data() + at_;
    }

    // The length of the UTF-8 sequence at `at_` when it is one, else 0.
    int Utf8Length() const {
        const uchar lead = Peek();
        int length;
        char32_t code;
        if (lead >= 0xC2 && lead <= 0xDF) length = 2, code = lead & 0x1F;
        else if (lead >= 0xE0 && lead <= 0xEF) length = 3, code = lead & 0x0F;
        else if (lead >= 0xF0 && lead <= 0xF4) length = 4, code = lead & 0x07;
        else return 0;
        // A sequence cut off by the end of the piece does not count.
        if (at_ + length > t_.size()) return 0;
        for (int i = 1; i < length; ++i) {
            const uchar c = uchar(t_[at_ + i]);
            if ((c & 0xC0) != 0x80) return 0;
            // Six bits from each following byte: e3 81 82 goes 0x3, 0xC1, 0x3042.
            code = code << 6 | (c & 0x3F);
        }
        // Three or four bytes for a code that fits in fewer. Two-byte cases are already ruled out
        // by the lowest lead, 0xC2.
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        // Also refused are surrogates and codes past the end of Unicode: f4 90 80 80 would be
        // 0x110000.
        if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
        return length;
    }

    int Hex4() {
        if (at_ + 4 > t_.size()) return -1;
        int n = 0;
        for (int i = 0; i < 4; ++i) {
            const uchar c = uchar(t_[at_ + i]);
            const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0) return -1;
            n = n * 16 + d;
        }
        // Moves on only when all four digits were good; the result is then 0 to 0xFFFF, so -1
        // cannot be mistaken for a unit.
        at_ += 4;
        return n;
    }

    // Bytes that are not UTF-8 are passed over, and the piece marked. Into `text` unless null.
    bool String(QString* text) {
        ++at_;
        // First byte not yet copied. Plain bytes pile up between run and at_ and are converted in
        // one go, so flush must come before at_ passes an escape or a bad byte, and run must be
        // set again after it.
        qsizetype run = at_;
        const auto flush = [&] {
            if (text) *text += QString::fromUtf8(t_.sliced(run, at_ - run));
        };
        const auto put = [&](QChar c) {
            if (text) *text += c;
        };
        while (More()) {
            const uchar c = Peek();
            if (c == '"') {
                flush();
                ++at_;
                return true;
            }
            // A raw control character, a line break included, must be escaped inside a string.
            if (c < 0x20) return false;
            if (c < 0x80) {
                if (c != '\\') {
                    ++at_;
                    continue;
                }
                flush();
                ++at_;
                if (!More()) return false;
                const uchar e = Peek();
                ++at_;
                switch (e) {
                    case '"': put(u'"'); break;
                    case '\\': put(u'\\'); break;
                    case '/': put(u'/'); break;
                    case 'b': put(u'\b'); break;
                    case 'f': put(u'\f'); break;
                    case 'n': put(u'\n'); break;
                    case 'r': put(u'\r'); break;
                    case 't': put(u'\t'); break;
                    case 'u': {
                        const int unit = Hex4();
                        if (unit < 0) return false;
                        // One UTF-16 unit for each escape: the two halves of a pair written as two
                        // escapes join simply by standing side by side, and a lone half is kept as
                        // it is.
                        put(QChar(char16_t(unit)));
                        break;
                    }
                    default: return false;
                }
                run = at_;
                continue;
            }
            const int length = Utf8Length();
            if (length > 0) {
                at_ += length;
                continue;
            }
            flush();
            // Reading goes on, so that a syntax error further along is still found. Just one byte
            // is skipped and the next is tried afresh: in e3 41 the "A" is kept.
            notUtf8_ = true;
            ++at_;
            run = at_;
        }
        // The piece ended before the closing quote.
        return false;
    }
};

}  // namespace

JsonPiece ParsePiece(QByteArrayView piece) { return PieceParser(piece).Parse(); }
