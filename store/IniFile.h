#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// An INI file as Windows' profile functions read and write it: code page 932 text,
// section and key names without regard to case, blanks around names and values ignored,
// and every other line (other sections, keys, comments) kept as it stands when one key
// is written. The whole file is decoded before it is split into lines, because the
// second byte of a code page 932 character can be '\', '[' or ']'.
class IniFile {
public:
    static IniFile FromBytes(const QByteArray& cp932);
    QByteArray ToBytes() const;  // code page 932, CR LF line ends

    bool HasKey(const QString& section, const QString& key) const;
    std::optional<QString> Value(const QString& section, const QString& key) const;
    QString ReadString(const QString& section, const QString& key, const QString& fallback) const;
    // An integer: 0 is false, any other true; a value that is no integer gives the fallback.
    bool ReadBool(const QString& section, const QString& key, bool fallback) const;

    // Creates the section and the key when they do not exist yet.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteBool(const QString& section, const QString& key, bool value) {
        WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
    }

private:
    // Line index of the section header, or -1.
    qsizetype FindSection(const QString& section) const;
    // Line index of the key within the section starting after `header`, or -1.
    qsizetype FindKey(qsizetype header, const QString& key) const;

    QStringList lines_;
};
