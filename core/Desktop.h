#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "ReviewOverview.h"
#include "Views.h"

class FileSystem;

struct PixelSize {
    int Width = 0;
    int Height = 0;
};

struct ChosenFont {
    QString Family;
    quint8 Style = 0;  // FontStyle bits
    int Size = 0;      // points
};

// Everything the game needs from the desktop. The window implements it with Qt;
// tests implement it with a scripted fake.
class Desktop {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~Desktop() = default;

    virtual QString ExecutableFolder() = 0;
    // An environment variable's value; empty when it is not set.
    virtual QString EnvironmentVariable(const char* name) = 0;
    // The account's home folder from the password database; empty when there is none.
    virtual QString AccountHomeFolder() = 0;
    // The files: every read and write of the game's goes through it.
    virtual FileSystem& Files() = 0;
    virtual quint64 ClockSeed() = 0;
    virtual QDate Today() = 0;
    // The desktop clock's time, for when each row was judged.
    virtual QDateTime Now() = 0;

    // Modal boxes. "\r" in a text is a line break.
    virtual void ShowMessage(const QString& text) = 0;
    virtual void ShowError(const QString& text) = 0;
    // `defaultAnswer` is the button Enter presses: the safe one where the answer cannot be undone.
    virtual Answer AskYesNo(const QString& text, Answer defaultAnswer) = 0;
    virtual Answer AskYesNoCancel(const QString& text) = 0;

    // Starts the WAVE file at once, cutting short any effect still playing. Silent on any failure.
    virtual void PlaySound(const QString& path) = 0;
    // Hands a file or a web address to the desktop's default application.
    virtual void OpenWithShell(const QString& target) = 0;

    // The 復習 window, modal: the idioms met with their recall, the recent days and a summary, in
    // the player's typeface. `clear` runs when the player asks to clear the list, and gives what to
    // show from then on, or nothing to keep what is shown.
    virtual void ShowReview(const ReviewOverview& overview, const FontSpec& typeface,
                            const std::function<std::optional<ReviewOverview>()>& clear) = 0;

    // The platform's font dialog, opened with `current`; nothing when cancelled.
    virtual std::optional<ChosenFont> ChooseFont(const FontSpec& current) = 0;
    virtual QStringList InstalledFontFamilies() = 0;

    // Pixel size of a bitmap file, or nothing when it cannot be loaded.
    virtual std::optional<PixelSize> BitmapSize(const QString& path) = 0;
    // The main window's width with its frame.
    virtual int MainWindowOuterWidth() = 0;
};
