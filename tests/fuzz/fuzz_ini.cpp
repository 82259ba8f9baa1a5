// The INI reader and writer, on any bytes: reads what it can, and a value written into any
// file reads back unchanged.
#include <cstdint>

#include "FuzzDesktop.h"
#include "core/ShiftJisText.h"
#include "store/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    IniFile ini = IniFile::FromBytes(bytes);
    (void)ini.ReadBool(QStringLiteral("Sound"), QStringLiteral("Settei"), true);
    (void)ini.ReadString(QStringLiteral("Font"), QStringLiteral("Name"), QString());
    (void)ini.HasKey(QStringLiteral("TuikaMondai0"), QStringLiteral("Jukugo"));

    // A value taken from the input itself: one line of text that code page 932 can hold.
    QString value = DecodeCp932(bytes.left(64));
    value.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    if (value.contains(QChar(0xFFFD)) || DecodeCp932(EncodeCp932(value)) != value) return 0;
    ini.WriteString(QStringLiteral("TuikaMondai4"), QStringLiteral("Imi"), value);
    const IniFile reread = IniFile::FromBytes(ini.ToBytes());
    FUZZ_EXPECT(reread.Value(QStringLiteral("tuikamondai4"), QStringLiteral("IMI")) == value);
    return 0;
}
