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
    return trimmed.startsWith(QLatin1Char('[')) && trimmed.contains(QLatin1Char(']'));
}

QString SectionName(const QString& trimmed) {
    return Trim(trimmed.mid(1, trimmed.indexOf(QLatin1Char(']')) - 1));
}

bool IsQuoted(const QString& v) {
    return v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) &&
           v.back() == v.front();
}

// A value that would lose blanks or quotes when read back is written inside quotes,
// which the reader strips.
QString ValueToWrite(const QString& value) {
    if (value != Trim(value) || IsQuoted(value))
        return QLatin1Char('"') + value + QLatin1Char('"');
    return value;
}

}  // namespace

IniFile IniFile::FromBytes(const QByteArray& cp932) {
    IniFile ini;
    QString text = DecodeCp932(cp932);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    ini.lines_ = text.split(QLatin1Char('\n'));
    if (!ini.lines_.isEmpty() && ini.lines_.back().isEmpty()) ini.lines_.removeLast();
    return ini;
}

QByteArray IniFile::ToBytes() const {
    QString text;
    for (const QString& line : lines_) text += line + QStringLiteral("\r\n");
    return EncodeCp932(text);
}

qsizetype IniFile::FindSection(const QString& section) const {
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const QString t = Trim(lines_[i]);
        if (IsSectionHeader(t) && SectionName(t).compare(Trim(section), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

qsizetype IniFile::FindKey(qsizetype header, const QString& key) const {
    for (qsizetype i = header + 1; i < lines_.size(); ++i) {
        const QString t = Trim(lines_[i]);
        if (IsSectionHeader(t)) break;
        if (t.startsWith(QLatin1Char(';'))) continue;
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
    const QString& line = lines_[at];
    QString value = Trim(line.mid(line.indexOf(QLatin1Char('=')) + 1));
    if (IsQuoted(value)) value = value.mid(1, value.size() - 2);
    return value;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& fallback) const {
    return Value(section, key).value_or(fallback);
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool fallback) const {
    const auto value = Value(section, key);
    if (!value) return fallback;
    bool ok = false;
    const qlonglong n = value->toLongLong(&ok, 10);
    return ok ? n != 0 : fallback;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    const QString line = key + QLatin1Char('=') + ValueToWrite(value);
    const qsizetype header = FindSection(section);
    if (header < 0) {
        lines_.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines_.append(line);
        return;
    }
    const qsizetype at = FindKey(header, key);
    if (at >= 0) {
        lines_[at] = line;
        return;
    }
    // After the section's last non-blank line, so blank lines between sections stay put.
    qsizetype insertAt = header + 1;
    for (qsizetype i = header + 1; i < lines_.size() && !IsSectionHeader(Trim(lines_[i])); ++i)
        if (!Trim(lines_[i]).isEmpty()) insertAt = i + 1;
    lines_.insert(insertAt, line);
}
