#pragma once

#include "core/Desktop.h"
#include "core/FileSystem.h"

// A desktop that answers every question with No and has no files: fuzzed bytes are handed
// to the readers directly.
class FuzzDesktop : public Desktop {
public:
    QString EnvironmentVariable(const char*) override { return {}; }
    QString AccountHomeFolder() override { return {}; }
    FileSystem& Files() override { return PosixFileSystem(); }
    QString ExecutableFolder() override { return QStringLiteral("/nonexistent/mojifuru-fuzz"); }
    quint64 ClockSeed() override { return 1; }
    QDate Today() override { return QDate(2026, 12, 15); }
    void ShowMessage(const QString&) override {}
    void ShowError(const QString&) override {}
    QDateTime Now() override { return QDateTime(QDate(2026, 12, 15), QTime(12, 0)); }
    Answer AskYesNo(const QString&, Answer) override { return Answer::No; }
    Answer AskYesNoCancel(const QString&) override { return Answer::No; }
    void PlaySound(const QString&) override {}
    void OpenWithShell(const QString&) override {}
    std::optional<ChosenFont> ChooseFont(const FontSpec&) override { return std::nullopt; }
    void ShowReview(const ReviewOverview&, const FontSpec&, const std::function<std::optional<ReviewOverview>()>&) override {}
    QStringList InstalledFontFamilies() override { return {QStringLiteral("IPAPGothic"), QStringLiteral("IPAPMincho")}; }
    std::optional<PixelSize> BitmapSize(const QString&) override { return PixelSize{480, 124}; }
    int MainWindowOuterWidth() override { return 843; }
};

// Stops the fuzzer on a broken promise of the code under test.
#define FUZZ_EXPECT(condition) \
    do {                       \
        if (!(condition)) __builtin_trap(); \
    } while (0)
