/*
 * Loads the player's settings at start-up and stores each menu change as it is made. A change
 * first takes effect in GameState; then WithSetting reads the settings file afresh and alters one
 * key, and WriteTogether writes the result. When the file cannot be read, the change therefore
 * still holds for the running game. ApplySettings works in the other direction, and falls back to
 * a default or the present state for what is missing or out of range.
 */
#include "Settings.h"

#include "../core/BaseDirFiles.h"
#include "../core/Desktop.h"
#include "../core/FileSystem.h"
#include "../core/GameState.h"
#include "../core/HeldBoxes.h"
#include "IniFile.h"
#include "UnreadableFiles.h"
#include "../core/GameFileNames.h"
#include "WriteTogether.h"

namespace {

// The 54 labels that carry the player's typeface: balls, meanings and readings.
template <typename F>
void ForEachSlotLabel(GameState& g, F&& f) {
    for (int s = 0; s < kSlots; ++s) {
        for (int k = 0; k < kChars; ++k) f(g.BallLabel[s][k]);
        f(g.MeaningLabel[s]);
        f(g.ReadingLabel[s]);
        // The 復習 sign takes the typeface as well.
        f(g.ReviewSign[s]);
    }
}

// The settings file with one key changed, the rest of it as it stands. Nothing, and the
// player told, when the file cannot be read to its end: it is never rewritten from a part.
std::optional<QByteArray> WithSetting(GameState& g, Desktop& desktop, const QString& section, const QString& key,
                                      const QString& value) {
    const QString path = GameFilePath(g, kSettingsFile);
    QByteArray bytes;
    // With no file yet, the bytes stay empty and the result holds just this one setting.
    const bool there = !path.isEmpty() && g.Files->Stat(path).Type != FileSystem::Kind::Missing;
    // One byte more than the limit is asked for, so that a file too large shows itself: exactly
    // kMaxIniFileBytes passes, one more is refused.
    if (there && (g.Files->Read(path, kMaxIniFileBytes + 1, bytes) != 0 || bytes.size() > kMaxIniFileBytes)) {
        ShowErrorBox(g, desktop,
                     QStringLiteral("設定ファイルが大きすぎるか読めないため、書き換えませんでした。\r%1\r"
                                    "この変更はゲームを終えるまで有効ですが、次に起動したときには元に戻ります。")
                         .arg(path));
        return std::nullopt;
    }
    IniFile ini = IniFile::FromBytes(bytes);
    ini.WriteString(section, key, value);
    return ini.ToBytes();
}

// A switch of the settings menu: its new state stored at once.
void StoreSwitch(GameState& g, Desktop& desktop, const QString& section, const QString& key, bool on) {
    const auto settings = WithSetting(g, desktop, section, key, on ? QStringLiteral("1") : QStringLiteral("0"));
    if (settings) WriteTogether(g, desktop, {{kSettingsFile, *settings}});
}

// In sections of their own, which other copies of the game pass over.
const QString kDealingSection = QStringLiteral("Review"), kDealWeakKey = QStringLiteral("DealWeakIdioms");
const QString kBankSection = QStringLiteral("Problems"), kRangeKey = QStringLiteral("Range");

// The menu's four range items, one checked.
void CheckRangeItem(GameState& g) {
    // Shows g.Range, the player's choice, which can differ from RangeInPlay, the range the current
    // game was dealt from.
    g.RangeBasicItem.Checked = g.Range == ProblemRange::Basic;
    g.RangeElementaryItem.Checked = g.Range == ProblemRange::Elementary;
    g.RangeJuniorHighItem.Checked = g.Range == ProblemRange::JuniorHigh;
    g.RangeAllItem.Checked = g.Range == ProblemRange::All;
}

}  // namespace

void ApplyStoredSettings(GameState& g, Desktop& desktop) {
    const auto settings = ReadAtStartUp(g, kSettingsFile, kMaxIniFileBytes);
    const auto fontStyle = ReadAtStartUp(g, kFontStyleFile, 1);
    ApplySettings(g, desktop, settings, fontStyle);
}

void ApplySettings(GameState& g, Desktop& desktop, const std::optional<QByteArray>& settings,
                   const std::optional<QByteArray>& fontStyle) {
    // Without a settings file the style byte is ignored too, and nothing changes.
    if (!settings) return;
    const IniFile ini = IniFile::FromBytes(*settings);

    const QString fontSection = QStringLiteral("Font"), nameKey = QStringLiteral("Name");
    if (ini.HasKey(fontSection, nameKey)) {
        const QString name = ini.ReadString(fontSection, nameKey, kMsPMincho);
        // Only a family installed under exactly this name, letter case included.
        if (desktop.InstalledFontFamilies().contains(name, Qt::CaseSensitive)) {
            ForEachSlotLabel(g, [&](LabelView& l) { l.Font.Name = name; });
            // The style goes with the typeface, so it is applied only when the named one was
            // accepted. An empty style file means no styles, and bits outside FontStyle::All are
            // masked off.
            if (fontStyle) {
                const quint8 bits = fontStyle->isEmpty() ? 0 : quint8(fontStyle->at(0)) & FontStyle::All;
                ForEachSlotLabel(g, [&](LabelView& l) { l.Font.Style = bits; });
            }
        }
    }

    const QString soundSection = QStringLiteral("Sound"), soundKey = QStringLiteral("Settei");
    // A missing key leaves the sound as it is, unlike the two settings below, which then go back
    // to their defaults.
    if (ini.HasKey(soundSection, soundKey)) {
        g.SoundOn = ini.ReadBool(soundSection, soundKey, true);
        g.SoundItem.Checked = g.SoundOn;
    }
    g.DealWeakIdioms = g.DealWeakItem.Checked = ini.ReadBool(kDealingSection, kDealWeakKey, false);
    // Anything but one of the four ranges is the game as it was.
    bool number = false;
    // toInt gives 0 for text that is no number, so its success has to be tested too: "abc" and "7"
    // both end as Basic.
    const int range = ini.ReadString(kBankSection, kRangeKey, QStringLiteral("0")).toInt(&number);
    g.Range = number && range >= 0 && range <= 3 ? ProblemRange(range) : ProblemRange::Basic;
    CheckRangeItem(g);
}

void ChooseTypeface(GameState& g, Desktop& desktop) {
    const auto chosen = ChooseFont(g, desktop, g.FontDialogFont);
    if (!chosen) return;
    g.FontDialogFont.Name = chosen->Family;
    g.FontDialogFont.Style = chosen->Style & FontStyle::All;
    // The size is kept for the dialog's font alone; the labels take only name and style.
    if (chosen->Size > 0) g.FontDialogFont.SetSize(chosen->Size);
    ForEachSlotLabel(g, [&](LabelView& l) {
        l.Font.Name = g.FontDialogFont.Name;
        l.Font.Style = g.FontDialogFont.Style;
    });
    const auto settings = WithSetting(g, desktop, QStringLiteral("Font"), QStringLiteral("Name"), g.FontDialogFont.Name);
    if (!settings) return;
    // Name and style are written as one set, because ApplySettings puts the stored style on
    // whatever name it finds stored.
    WriteTogether(g, desktop, {{kSettingsFile, *settings}, {kFontStyleFile, QByteArray(1, char(g.FontDialogFont.Style))}});
}

void ToggleSound(GameState& g, Desktop& desktop) {
    g.SoundItem.Checked = !g.SoundItem.Checked;
    g.SoundOn = g.SoundItem.Checked;
    StoreSwitch(g, desktop, QStringLiteral("Sound"), QStringLiteral("Settei"), g.SoundOn);
}

// Changes g.Range but not RangeInPlay, so the game in play goes on with the range it was dealt
// from.
void ChooseProblemRange(GameState& g, Desktop& desktop, ProblemRange range) {
    g.Range = range;
    CheckRangeItem(g);
    const auto settings = WithSetting(g, desktop, kBankSection, kRangeKey, QString::number(int(range)));
    if (settings) WriteTogether(g, desktop, {{kSettingsFile, *settings}});
}

void ToggleDealWeakIdioms(GameState& g, Desktop& desktop) {
    g.DealWeakItem.Checked = !g.DealWeakItem.Checked;
    g.DealWeakIdioms = g.DealWeakItem.Checked;
    StoreSwitch(g, desktop, kDealingSection, kDealWeakKey, g.DealWeakIdioms);
}
