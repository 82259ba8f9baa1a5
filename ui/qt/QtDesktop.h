#pragma once

#include <functional>

#include "../../core/Desktop.h"
#include "../../core/FileSystem.h"
#include "SoundPlayer.h"

class QWidget;

// The desktop as Qt and SDL2_mixer give it.
class QtDesktop : public Desktop {
public:
    // `beforeModal` runs before every modal box, so that timers started or stopped by the
    // handler take effect before the box runs its own event loop.
    // `executableFolder` stands in for the executable's own when not empty.
    QtDesktop(std::function<QWidget*()> window, std::function<void()> beforeModal, QString executableFolder = {});

    QString ExecutableFolder() override;
    QString EnvironmentVariable(const char* name) override { return qEnvironmentVariable(name); }
    QString AccountHomeFolder() override;
    QDate Today() override { return QDate::currentDate(); }
    FileSystem& Files() override { return PosixFileSystem(); }
    quint64 ClockSeed() override;
    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;
    QDateTime Now() override { return QDateTime::currentDateTime(); }
    Answer AskYesNo(const QString& text, Answer defaultAnswer) override;
    Answer AskYesNoCancel(const QString& text) override;
    void PlaySound(const QString& path) override;
    void OpenWithShell(const QString& target) override;
    std::optional<ChosenFont> ChooseFont(const FontSpec& current) override;
    void ShowReview(const ReviewOverview& overview, const FontSpec& typeface,
                    const std::function<std::optional<ReviewOverview>()>& clear) override;
    QStringList InstalledFontFamilies() override;
    std::optional<PixelSize> BitmapSize(const QString& path) override;
    int MainWindowOuterWidth() override;

    // Nothing will play a new effect until the player acts: the audio device may go.
    void SoundsIdle() { sound_.CloseWhenSilent(); }

private:
    std::function<QWidget*()> window_;
    std::function<void()> beforeModal_;
    QString executableFolder_;
    SoundPlayer sound_;
};
