/*
 * Carries out the game's requests to the desktop through Qt: message boxes, font choice, the
 * review window, sounds, opening files and facts about the system. Whatever opens a modal window
 * first calls beforeModal_, then blocks in its own event loop until the player answers, with the
 * result turned into the game's own types. The parent window is fetched through window_ at each
 * use rather than stored.
 */
#include "QtDesktop.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QFontDatabase>
#include <QFontDialog>
#include <QImageReader>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QUrl>
#include <pwd.h>
#include <unistd.h>
#include <vector>
#include <QWidget>

#include "../../core/StartUpTrace.h"
#include "../MainWindowDesign.h"
#include "FontMapping.h"
#include "ReviewWindow.h"

namespace {

// The pairs go first; otherwise "\r\n" would end up as two line breaks. "a\r\nb\rc" becomes
// "a\nb\nc".
QString BoxText(const QString& text) {
    QString t = text;
    return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

Desktop::Answer ToAnswer(int button) {
    switch (button) {
        case QMessageBox::Yes: return Desktop::Answer::Yes;
        case QMessageBox::No: return Desktop::Answer::No;
        default: return Desktop::Answer::Cancel;
    }
}

}  // namespace

QtDesktop::QtDesktop(std::function<QWidget*()> window, std::function<void()> beforeModal, QString executableFolder)
    : window_(std::move(window)), beforeModal_(std::move(beforeModal)), executableFolder_(std::move(executableFolder)) {}

QString QtDesktop::ExecutableFolder() {
    return executableFolder_.isEmpty() ? QCoreApplication::applicationDirPath() : executableFolder_;
}

// Reads the account database, not the HOME variable. A missing entry is reported as success with a
// null result, hence the separate test of found. The folder name points into the local buffer, so
// it is converted before returning; on failure the result is empty.
QString QtDesktop::AccountHomeFolder() {
    struct passwd entry{};
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) return {};
    return QFile::decodeName(found->pw_dir);
}

quint64 QtDesktop::ClockSeed() {
    // The random part keeps two starts within the same millisecond from sharing a seed.
    return quint64(QDateTime::currentMSecsSinceEpoch()) ^ QRandomGenerator::system()->generate64();
}

void QtDesktop::ShowMessage(const QString& text) {
    beforeModal_();
    QMessageBox box(QMessageBox::NoIcon, kWindowCaption, BoxText(text), QMessageBox::Ok, window_());
    // Otherwise Qt guesses the format, and text that looks like HTML would be rendered as markup
    // instead of shown as written.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void QtDesktop::ShowError(const QString& text) {
    beforeModal_();
    QMessageBox box(QMessageBox::Critical, kWindowCaption, BoxText(text), QMessageBox::Ok, window_());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

Desktop::Answer QtDesktop::AskYesNo(const QString& text, Answer defaultAnswer) {
    beforeModal_();
    QMessageBox box(QMessageBox::Question, kWindowCaption, BoxText(text),
                    QMessageBox::Yes | QMessageBox::No, window_());
    box.setTextFormat(Qt::PlainText);
    // Any default other than No, Cancel included, selects Yes.
    box.setDefaultButton(defaultAnswer == Answer::No ? QMessageBox::No : QMessageBox::Yes);
    // Closing the box counts as No.
    box.setEscapeButton(QMessageBox::No);
    return ToAnswer(box.exec());
}

Desktop::Answer QtDesktop::AskYesNoCancel(const QString& text) {
    beforeModal_();
    QMessageBox box(QMessageBox::Question, kWindowCaption, BoxText(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, window_());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    // Escape or closing the box gives Cancel, so the caller can tell it from a deliberate No.
    box.setEscapeButton(QMessageBox::Cancel);
    return ToAnswer(box.exec());
}

void QtDesktop::PlaySound(const QString& path) { sound_.Play(path); }

void QtDesktop::OpenWithShell(const QString& target) {
    // Only these two prefixes, in either letter case, make a web address. Everything else is taken
    // as a file path, so characters such as # or % in a file name keep their literal meaning.
    const QUrl url = target.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
                             target.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive)
                         ? QUrl(target)
                         : QUrl::fromLocalFile(target);
    QDesktopServices::openUrl(url);
}

void QtDesktop::ShowReview(const ReviewOverview& overview, const FontSpec& typeface,
                           const std::function<std::optional<ReviewOverview>()>& clear) {
    beforeModal_();
    // For the end-to-end test, which cannot read the window: what it lists, one idiom a line.
    if (const QString log = qEnvironmentVariable("MOJIFURU_TEST_REVIEW_LOG"); !log.isEmpty()) {
        // Appended, with "--" closing each showing, so several showings can be told apart. The
        // file is closed before the window blocks, and one that cannot be opened does not stop the
        // window.
        QFile file(log);
        if (file.open(QIODevice::Append)) {
            for (const ReviewRow& row : overview.Rows) file.write(row.Entry.Idiom.toUtf8() + '\n');
            file.write("--\n");
        }
    }
    ReviewWindow window(window_(), overview, typeface, clear);
    window.exec();
}

std::optional<ChosenFont> QtDesktop::ChooseFont(const FontSpec& current) {
    beforeModal_();
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, ToQFont(current), window_());
    // Cancelling gives no value, which differs from accepting the current font again.
    if (!ok) return std::nullopt;
    ChosenFont result;
    result.Family = chosen.family();
    // A font sized in pixels reports a point size of -1, so it is converted at 96 dots per inch:
    // 16 pixels give 12 points, and 15 give 11 because the division drops the fraction.
    result.Size = chosen.pointSize() > 0 ? chosen.pointSize() : chosen.pixelSize() * 72 / 96;
    result.Style = (chosen.bold() ? FontStyle::Bold : 0) | (chosen.italic() ? FontStyle::Italic : 0) |
                   (chosen.underline() ? FontStyle::Underline : 0) |
                   (chosen.strikeOut() ? FontStyle::StrikeOut : 0);
    return result;
}

QStringList QtDesktop::InstalledFontFamilies() {
    TraceStartUp("listing installed font families");
    QStringList families = QFontDatabase::families();
    TraceStartUp("installed font families listed");
    return families;
}

std::optional<PixelSize> QtDesktop::BitmapSize(const QString& path) {
    QImageReader reader(path);
    // Decodes the whole picture rather than trusting the size in its header, so a file whose read
    // fails yields no size.
    const QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    return PixelSize{image.width(), image.height()};
}

// Includes the frame the window system draws, which width() would leave out.
int QtDesktop::MainWindowOuterWidth() { return window_()->frameGeometry().width(); }
