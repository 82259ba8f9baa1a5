/*
 * Maps the typefaces the game is designed with to installed ones, from a single table.
 * InstallFontSubstitutions registers the pairs with Qt for fonts asked for by their designed name,
 * while ToQFont replaces the name itself as it turns a FontSpec into a QFont.
 */
#include "FontMapping.h"

#include <QStringList>

namespace {

struct Substitute {
    const char16_t* Designed;
    const char* Installed;
};

constexpr Substitute kSubstitutes[] = {
    {u"ＭＳ Ｐ明朝", "IPAPMincho"},
    {u"ＭＳ Ｐゴシック", "IPAPGothic"},
    {u"ＭＳ 明朝", "IPAMincho"},
    {u"ＭＳ ゴシック", "IPAGothic"},
};

}  // namespace

void InstallFontSubstitutions() {
    for (const Substitute& s : kSubstitutes)
        QFont::insertSubstitutions(QString::fromUtf16(s.Designed),
                                   {QString::fromLatin1(s.Installed), QStringLiteral("IPAPGothic")});
}

QFont ToQFont(const FontSpec& fontSpec) {
    QString family = fontSpec.Name;
    // A name outside the table passes through unchanged, so a typeface that is installed is used
    // as it is.
    for (const Substitute& s : kSubstitutes)
        if (family == QString::fromUtf16(s.Designed)) family = QString::fromLatin1(s.Installed);
    QFont font;
    // A Japanese face behind every family, so no character is ever drawn as an empty box.
    font.setFamilies({family, QStringLiteral("IPAPGothic"), QStringLiteral("IPAPMincho")});
    // Qt refuses a pixel size of 0 or less, so a height of 0 becomes 1.
    font.setPixelSize(qMax(1, fontSpec.PixelHeight()));
    font.setBold(fontSpec.Style & FontStyle::Bold);
    font.setItalic(fontSpec.Style & FontStyle::Italic);
    font.setUnderline(fontSpec.Style & FontStyle::Underline);
    font.setStrikeOut(fontSpec.Style & FontStyle::StrikeOut);
    return font;
}
