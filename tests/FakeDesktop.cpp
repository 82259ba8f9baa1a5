/*
 * Backs the scripted desktop with real files in a folder and with queues that tests fill
 * beforehand. Each box or dialog first runs the open-box hook, then records what it was given,
 * then takes its answer from the front of its queue. A question or font dialog with nothing queued
 * falls back to answerWhenUnscripted, or else fails the test.
 */
#include "FakeDesktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

// EXPECT rather than ASSERT, which returns from the function and so cannot be used in a
// constructor.
FakeDesktop::FakeDesktop() { EXPECT_TRUE(dir_.isValid()); }

// "data\Font.dat" becomes "data/Font.dat" below the folder; the copy is needed because replace
// changes its string in place.
QString FakeDesktop::PathOf(const QString& name) const {
    return Folder() + QLatin1Char('/') + QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

void FakeDesktop::WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = PathOf(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// A missing file and an empty one both give empty bytes; Exists tells them apart.
QByteArray FakeDesktop::ReadFile(const QString& name) const {
    QFile file(PathOf(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void FakeDesktop::MakeDataFolder() const { QDir().mkpath(PathOf(QStringLiteral("data"))); }

void FakeDesktop::WriteBitmap(const QString& name, int width, int height) {
    QByteArray header("BM");
    header += QByteArray(16, '\0');
    // Width lands at offset 18 and height at 22, low byte first, where BitmapSize reads them: 480
    // is E0 01 00 00.
    for (int v : {width, height})
        for (int i = 0; i < 4; ++i) header += char(quint32(v) >> (8 * i));
    WriteFile(name, header);
}

void FakeDesktop::WriteResultBitmaps() {
    for (const char* name : {"data\\GameOver.bmp", "data\\StageClear.bmp", "data\\GameClear.bmp"})
        WriteBitmap(QString::fromLatin1(name), 480, 124);
}

bool FakeDesktop::Exists(const QString& name) const { return QFileInfo::exists(PathOf(name)); }

std::optional<ChosenFont> FakeDesktop::ChooseFont(const FontSpec& current) {
    BoxOpen();
    fontDialogOpenedWith.push_back(current);
    if (fontChoices.empty() && answerWhenUnscripted) {
        if (answerWhenUnscripted() != Answer::Yes) return std::nullopt;
        return ChosenFont{QStringLiteral("IPAPGothic"), FontStyle::Bold, 12};
    }
    if (fontChoices.empty()) {
        ADD_FAILURE() << "font dialog opened with no scripted choice";
        return std::nullopt;
    }
    // A queued nullopt is a scripted cancel, unlike an empty queue.
    std::optional<ChosenFont> choice = std::move(fontChoices.front());
    fontChoices.pop_front();
    return choice;
}

// Reads the size from the bitmap's header, as a real loader would see it.
std::optional<PixelSize> FakeDesktop::BitmapSize(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray h = file.read(26);
    if (h.size() < 26 || !h.startsWith("BM")) return std::nullopt;
    auto le32 = [&](int at) {
        // Through quint8 first, since a signed char of 0x80 or more would spread its sign over the
        // higher bytes.
        return qint32(quint8(h[at]) | quint8(h[at + 1]) << 8 | quint8(h[at + 2]) << 16 | quint32(quint8(h[at + 3])) << 24);
    };
    // A bitmap stored top row first has a negative height, so -124 counts as 124.
    return PixelSize{le32(18), std::abs(le32(22))};
}

void FakeDesktop::ShowReview(const ReviewOverview& overview, const FontSpec& typeface,
                             const std::function<std::optional<ReviewOverview>()>& clear) {
    BoxOpen();
    reviews.push_back({{overview}, typeface});
    // Each window uses up one entry, even a false one; an empty queue means no press.
    const bool clears = !reviewClears.empty() && reviewClears.front();
    if (!reviewClears.empty()) reviewClears.pop_front();
    if (!clears) return;
    if (const auto shown = clear()) reviews.back().Shown.push_back(*shown);
}

Desktop::Answer FakeDesktop::Answer_(const QString& text) {
    BoxOpen();
    questions.push_back(text);
    if (answers.empty() && answerWhenUnscripted) return answerWhenUnscripted();
    // Cancel lets the calling code run on after the failure is noted.
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return Answer::Cancel;
    }
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}
