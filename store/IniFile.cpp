/*
 * Keeps an INI file as a list of lines, each with its raw bytes, its own line end and a decoded,
 * trimmed text. Searches look at the decoded text, while ToBytes joins the raw bytes, so a line
 * that was not written to comes back unchanged. Reading and writing share the same two steps,
 * FindSection and then FindKey from the header it found. Where a section or key stands twice, the
 * first one is used, and a key that stands only under a repeated header is not found.
 */
#include "IniFile.h"

#include "../core/ShiftJisText.h"

namespace {

// Only ASCII blanks count, as in Windows' profile functions: a full-width space is text.
QString Trim(const QString& s) {
    qsizetype begin = 0, end = s.size();
    auto blank = [&](qsizetype i) { return s[i] == QLatin1Char(' ') || s[i] == QLatin1Char('\t'); };
    while (begin < end && blank(begin)) ++begin;
    while (end > begin && blank(end - 1)) --end;
    return s.mid(begin, end - begin);
}

bool IsSectionHeader(const QString& trimmed) {
    // Text after the bracket does not matter: "[Sound] x" is a header too.
    return trimmed.startsWith(QLatin1Char('[')) && trimmed.contains(QLatin1Char(']'));
}

QString SectionName(const QString& trimmed) {
    // Needs a line that IsSectionHeader accepted. For "[ Sound ]" the bracket is at 8, so seven
    // characters are taken and trimmed to "Sound".
    return Trim(trimmed.mid(1, trimmed.indexOf(QLatin1Char(']')) - 1));
}

bool IsQuoted(const QString& v) {
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    return v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) &&
           v.back() == v.front();
}

// A value that would lose blanks or quotes when read back is written inside quotes,
// which the reader strips.
QString ValueToWrite(const QString& value) {
    // A value "a" that has its own quotes is written as ""a"", and Value strips just the outer
    // pair.
    if (value != Trim(value) || IsQuoted(value))
        return QLatin1Char('"') + value + QLatin1Char('"');
    return value;
}

}  // namespace

IniFile IniFile::FromBytes(const QByteArray& cp932) {
    IniFile ini;
    qsizetype start = 0;
    const qsizetype n = cp932.size();
    while (start < n) {
        qsizetype end = start;
        while (end < n && cp932[end] != '\r' && cp932[end] != '\n') ++end;
        qsizetype next = end;
        // CR LF is taken as one line end: in "a\r\nb" end is 1 and next is 3. Two LFs in a row
        // leave an empty line between them.
        if (next < n && cp932[next] == '\r') ++next;
        if (next < n && cp932[next] == '\n' && (next == end || cp932[end] == '\r')) ++next;
        const QByteArray bytes = cp932.mid(start, end - start);
        ini.lines_.append(Line{bytes, cp932.mid(end, next - end), Trim(DecodeCp932(bytes))});
        start = next;
    }
    return ini;
}

QByteArray IniFile::ToBytes() const {
    QByteArray bytes;
    for (const Line& line : lines_) bytes += line.Bytes + line.End;
    return bytes;
}

IniFile::Line IniFile::NewLine(const QString& text) {
    return Line{EncodeCp932(text), QByteArrayLiteral("\r\n"), Trim(text)};
}

void IniFile::Insert(qsizetype at, const QString& text) {
    // A last line without its line end gets one before anything follows it.
    if (at > 0 && lines_[at - 1].End.isEmpty()) lines_[at - 1].End = QByteArrayLiteral("\r\n");
    lines_.insert(at, NewLine(text));
}

qsizetype IniFile::FindSection(const QString& section) const {
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const QString& t = lines_[i].Text;
        if (IsSectionHeader(t) && SectionName(t).compare(Trim(section), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

qsizetype IniFile::FindKey(qsizetype header, const QString& key) const {
    for (qsizetype i = header + 1; i < lines_.size(); ++i) {
        const QString& t = lines_[i].Text;
        if (IsSectionHeader(t)) break;
        if (t.startsWith(QLatin1Char(';'))) continue;
        // The first '=' divides name and value, so "Path=a=b" has the name "Path" and the value
        // "a=b".
        const qsizetype eq = t.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        if (Trim(t.left(eq)).compare(Trim(key), Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

bool IniFile::HasKey(const QString& section, const QString& key) const {
    return Value(section, key).has_value();
}

std::optional<QString> IniFile::Value(const QString& section, const QString& key) const {
    const qsizetype header = FindSection(section);
    if (header < 0) return std::nullopt;
    const qsizetype at = FindKey(header, key);
    if (at < 0) return std::nullopt;
    const QString& line = lines_[at].Text;
    QString value = Trim(line.mid(line.indexOf(QLatin1Char('=')) + 1));
    if (IsQuoted(value)) value = value.mid(1, value.size() - 2);
    // A key with nothing after '=' gives an empty string, which is not the same as nullopt for a
    // missing key.
    return value;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& fallback) const {
    return Value(section, key).value_or(fallback);
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool fallback) const {
    const auto value = Value(section, key);
    if (!value) return fallback;
    bool ok = false;
    // Base 10 is fixed: "010" is ten, and "0x10" or an empty value gives the fallback.
    const qlonglong n = value->toLongLong(&ok, 10);
    return ok ? n != 0 : fallback;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    const QString line = key + QLatin1Char('=') + ValueToWrite(value);
    const qsizetype header = FindSection(section);
    if (header < 0) {
        // Header first, then the key, each at the end as it stands at that moment.
        Insert(lines_.size(), QLatin1Char('[') + section + QLatin1Char(']'));
        Insert(lines_.size(), line);
        return;
    }
    const qsizetype at = FindKey(header, key);
    if (at >= 0) {
        // The line keeps its own line end.
        const QByteArray end = lines_[at].End;
        // The whole line is replaced, so the name takes the caller's spelling and blanks around
        // '=' are dropped.
        lines_[at] = NewLine(line);
        lines_[at].End = end;
        return;
    }
    // After the section's last non-blank line, so blank lines between sections stay put.
    qsizetype insertAt = header + 1;
    // With the header at 0, a key at 1, a blank line at 2 and the next header at 3, insertAt
    // becomes 2. A section with nothing but blank lines gets the key right below its header.
    for (qsizetype i = header + 1; i < lines_.size() && !IsSectionHeader(lines_[i].Text); ++i)
        if (!lines_[i].Text.isEmpty()) insertAt = i + 1;
    Insert(insertAt, line);
}
