#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <vector>

#include "core/Desktop.h"
#include "core/FileSystem.h"

// A scripted desktop: answers come from a queue, boxes and sounds are recorded, and a
// temporary folder stands in for the executable's folder.
class FakeDesktop : public Desktop {
public:
    FakeDesktop();

    // The executable's folder and files in it, named as the game names them ("data\x").
    QString Folder() const { return folder_.isEmpty() ? dir_.path() : folder_; }
    // Another game's folder instead of a fresh one: a second start-up over the same files.
    void UseFolder(const QString& folder) { folder_ = folder; }
    QString PathOf(const QString& name) const;
    void WriteFile(const QString& name, const QByteArray& bytes);
    QByteArray ReadFile(const QString& name) const;
    bool Exists(const QString& name) const;
    // The data folder the build lays out beside the game.
    void MakeDataFolder() const;
    // A bitmap file's header, all a size query reads.
    void WriteBitmap(const QString& name, int width, int height);
    // The three result pictures in the data folder.
    void WriteResultBitmaps();

    QString ExecutableFolder() override { return executableFolder.isEmpty() ? Folder() : executableFolder; }
    QString EnvironmentVariable(const char* name) override { return environment.value(QString::fromLatin1(name)); }
    QString AccountHomeFolder() override { return accountHome; }
    FileSystem& Files() override { return fileSystem ? *fileSystem : PosixFileSystem(); }
    quint64 ClockSeed() override { return seed; }
    QDate Today() override { return today; }
    void ShowMessage(const QString& text) override {
        BoxOpen();
        messages.push_back(text);
    }
    void ShowError(const QString& text) override {
        BoxOpen();
        errors.push_back(text);
    }
    QDateTime Now() override { return now; }
    Answer AskYesNo(const QString& text, Answer defaultAnswer) override {
        questionDefaults.push_back(defaultAnswer);
        return Answer_(text);
    }
    Answer AskYesNoCancel(const QString& text) override { return Answer_(text); }
    void PlaySound(const QString& path) override { sounds.push_back(path); }
    void OpenWithShell(const QString& target) override { opened.push_back(target); }
    std::optional<ChosenFont> ChooseFont(const FontSpec& current) override;
    void ShowReview(const ReviewOverview& overview, const FontSpec& typeface,
                    const std::function<std::optional<ReviewOverview>()>& clear) override;
    QStringList InstalledFontFamilies() override { return installedFonts; }
    std::optional<PixelSize> BitmapSize(const QString& path) override;
    int MainWindowOuterWidth() override { return outerWidth; }

    quint64 seed = 1;
    QDate today{2026, 12, 15};
    QDateTime now{QDate(2026, 12, 15), QTime(20, 30)};
    // An executable elsewhere than the folder (an installed game), and the environment it sees.
    QString executableFolder;
    QMap<QString, QString> environment;
    QString accountHome;
    // Another file system than the real one (a simulated disk).
    FileSystem* fileSystem = nullptr;
    std::deque<Answer> answers;
    // Answers questions once the queue is empty; without it such a question fails the test.
    std::function<Answer()> answerWhenUnscripted;
    std::deque<std::optional<ChosenFont>> fontChoices;
    QStringList installedFonts{QStringLiteral("IPAPMincho"), QStringLiteral("IPAPGothic"),
                               QStringLiteral("DejaVu Sans")};
    int outerWidth = 843;

    // Runs while each box or dialog is open, as the window's event loop does beneath a modal box.
    std::function<void()> whileBoxOpen;

    std::vector<QString> messages, errors, questions, sounds, opened;
    // The default button of each yes-or-no question, in turn.
    std::vector<Answer> questionDefaults;
    std::vector<FontSpec> fontDialogOpenedWith;
    // Each 復習 window: what it showed (again after the player cleared it) and its typeface.
    struct ReviewShown {
        std::vector<ReviewOverview> Shown;
        FontSpec Typeface;
    };
    std::vector<ReviewShown> reviews;
    // Whether the player presses the clear button in each 復習 window, in turn; never by default.
    std::deque<bool> reviewClears;

private:
    Answer Answer_(const QString& text);
    void BoxOpen() {
        if (whileBoxOpen) whileBoxOpen();
    }

    QTemporaryDir dir_;
    QString folder_;
};
