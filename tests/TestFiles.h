#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>

// Code page 932 through glibc's converter, which has nothing in common with the Qt/ICU codec
// the game uses: a wrong code page in the game cannot be hidden by the same mistake here.
inline QByteArray IconvConvert(const QByteArray& in, const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1)) {
        ADD_FAILURE() << "iconv cannot convert " << from << " to " << to;
        return {};
    }
    QByteArray out(in.size() * 4 + 16, '\0');
    char* inPtr = const_cast<char*>(in.constData());
    size_t inLeft = size_t(in.size());
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1))
        ADD_FAILURE() << "iconv " << from << " to " << to << " stopped: errno " << errno << " at byte "
                      << (in.size() - qsizetype(inLeft));
    iconv_close(cd);
    out.truncate(out.size() - qsizetype(outLeft));
    return out;
}

inline QByteArray ToCp932(const QString& text) { return IconvConvert(text.toUtf8(), "CP932", "UTF-8"); }
inline QString FromCp932(const QByteArray& bytes) { return QString::fromUtf8(IconvConvert(bytes, "UTF-8", "CP932")); }

// Bytes written out in a test, e.g. Bytes({0x95, 0x5C}).
inline QByteArray Bytes(std::initializer_list<unsigned char> bytes) {
    QByteArray out;
    for (unsigned char b : bytes) out += char(b);
    return out;
}

// Text as some Windows editors save it: "UTF-16LE" or "UTF-16BE" through glibc's converter, CR LF
// line ends, after the byte-order mark.
inline QByteArray Utf16Text(const QStringList& lines, const char* encoding) {
    QByteArray utf8;
    for (const QString& line : lines) utf8 += line.toUtf8() + "\r\n";
    const QByteArray mark = QByteArray(encoding) == "UTF-16LE" ? Bytes({0xFF, 0xFE}) : Bytes({0xFE, 0xFF});
    return mark + IconvConvert(utf8, encoding, "UTF-8");
}

// Text as a Windows program writes it: code page 932 with CR LF line ends.
inline QByteArray WindowsText(const QStringList& lines, const char* eol = "\r\n") {
    QByteArray bytes;
    for (const QString& line : lines) bytes += ToCp932(line) + eol;
    return bytes;
}

// Text as a Linux editor writes it: UTF-8, LF line ends.
inline QByteArray LinuxText(const QStringList& lines, const char* eol = "\n") {
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toUtf8() + eol;
    return bytes;
}


// Little-endian 32-bit integers in a file's bytes, as the Windows game stores them.
inline qint32 Int32At(const QByteArray& bytes, int offset) {
    if (offset < 0 || offset + 4 > bytes.size()) {
        ADD_FAILURE() << "no 4 bytes at offset " << offset << " of " << bytes.size();
        return 0;
    }
    return qint32(quint32(quint8(bytes[offset])) | quint32(quint8(bytes[offset + 1])) << 8 |
                  quint32(quint8(bytes[offset + 2])) << 16 | quint32(quint8(bytes[offset + 3])) << 24);
}

inline void PutInt32(QByteArray& bytes, int offset, qint32 value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = char(quint32(value) >> (8 * i));
}

// The same for an in-memory image of such a file.
template <typename Block>
qint32 Int32At(const Block& block, int offset) {
    return Int32At(QByteArray(reinterpret_cast<const char*>(block.data()), qsizetype(block.size())), offset);
}
template <typename Block>
void PutInt32(Block& block, int offset, qint32 value) {
    for (int i = 0; i < 4; ++i) block[offset + i] = quint8(quint32(value) >> (8 * i));
}
