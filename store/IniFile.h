#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// An INI file as Windows' profile functions read and write it: code page 932 text,
// section and key names without regard to case, blanks around names and values ignored.
// Writing one key keeps every other line byte for byte, even bytes that do not decode.
// Lines are split on the raw bytes (no second byte of a code page 932 character is CR or
// LF) and decoded one by one, since a second byte can be '\', '[' or ']'.
class IniFile {
public:
    static IniFile FromBytes(const QByteArray& cp932);
    QByteArray ToBytes() const;  // new lines end in CR LF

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
    struct Line {
        QByteArray Bytes;  // as on disk, without the line end
        QByteArray End;    // "\r\n", "\n", "\r", or nothing on a last line
        QString Text;      // decoded and trimmed of ASCII blanks
    };
    static Line NewLine(const QString& text);
    void Insert(qsizetype at, const QString& text);

    // Line index of the section header, or -1.
    qsizetype FindSection(const QString& section) const;
    // Line index of the key within the section starting after `header`, or -1.
    qsizetype FindKey(qsizetype header, const QString& key) const;

    QList<Line> lines_;
};
