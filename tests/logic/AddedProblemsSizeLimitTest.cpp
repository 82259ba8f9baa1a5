// Only the first mebibyte of the player's list is read: a line the limit cuts is never taken.
#include <gtest/gtest.h>

#include "FakeDesktop.h"
#include "ProblemLists.h"
#include "TestFiles.h"
#include "core/AddedProblems.h"
#include "core/GameState.h"
#include "ui/StartUp.h"

namespace {

// Idiom, meaning, reading: the order of a group's lines in the file, so index 2 is the reading
// that most cuts fall in.
const QStringList kFirst{"一石二鳥", "一つの事で二つの得", "いっせきにちょう"};
const QStringList kSecond{"四面楚歌", "周りが敵ばかり", "しめんそか"};

TEST(AddedProblemsSizeLimit, TheGroupOfALineCutByTheLimitIsNotTaken) {
    struct Case {
        const char* name;
        QByteArray bytes;
        ReadEnd end;
        QStringList readings;
        QList<SkippedGroup> skipped;
    };
    // The last reading takes two bytes a character here, so chopping 2 + 4 drops CR LF and そか and
    // leaves しめん, while 2 + 3 leaves half of そ.
    const QByteArray cp932 = WindowsText(ListHeader() + kFirst + kSecond);  // ends "しめんそか" CR LF
    // Three bytes a character and one for the line end: chopping 1 + 2 leaves the first byte of か,
    // and 1 + 3 drops it whole.
    const QByteArray utf8 = LinuxText(ListHeader() + kFirst + kSecond, "\r");  // ends "しめんそか" CR
    const QByteArray utf16le = Utf16Text(ListHeader() + kFirst + kSecond, "UTF-16LE");  // ends か 0D 00 0A 00
    // Chopping 3 leaves only the 00 of the CR, so the line end is not there yet and the group is
    // lost; chopping 2 leaves 00 0D, a whole CR, and the group is kept.
    const QByteArray utf16be = Utf16Text(ListHeader() + kFirst + kSecond, "UTF-16BE");  // ends か 00 0D 00 0A
    const QStringList both{kFirst[2], kSecond[2]};
    using enum ReadEnd;
    const Case cases[] = {
        {"code page 932, between two characters of the last reading", cp932.chopped(2 + 4), CutBySizeLimit,
         {kFirst[2]}, {{19, SkipReason::CutBySizeLimit}}},
        {"the same bytes as a whole file", cp932.chopped(2 + 4), WholeFile, {kFirst[2], "しめん"}, {}},
        {"code page 932, inside a character of the last reading", cp932.chopped(2 + 3), CutBySizeLimit, {kFirst[2]},
         {{19, SkipReason::CutBySizeLimit}}},
        {"right after a line end: every group read is whole", cp932, CutBySizeLimit, both,
         {{22, SkipReason::CutBySizeLimit}}},
        {"between CR and LF", cp932.chopped(1), CutBySizeLimit, both, {{22, SkipReason::CutBySizeLimit}}},
        {"inside the next group's idiom", cp932 + ToCp932("日進"), CutBySizeLimit, both,
         {{22, SkipReason::CutBySizeLimit}}},
        {"inside the header", cp932.left(37), CutBySizeLimit, {}, {{16, SkipReason::CutBySizeLimit}}},
        {"UTF-8 with CR line ends, inside a character of the last reading", utf8.chopped(1 + 2), CutBySizeLimit,
         {kFirst[2]}, {{19, SkipReason::CutBySizeLimit}}},
        {"UTF-8 with CR line ends, between two characters of the last reading", utf8.chopped(1 + 3), CutBySizeLimit,
         {kFirst[2]}, {{19, SkipReason::CutBySizeLimit}}},
        {"UTF-8 with CR line ends, inside a character of a meaning", utf8.left(utf8.indexOf("敵") + 1), CutBySizeLimit,
         {kFirst[2]}, {{19, SkipReason::CutBySizeLimit}}},
        {"UTF-16LE, between two characters of the last reading", utf16le.chopped(4 + 2), CutBySizeLimit, {kFirst[2]},
         {{19, SkipReason::CutBySizeLimit}}},
        {"UTF-16LE, inside the last character of the last reading", utf16le.chopped(4 + 1), CutBySizeLimit,
         {kFirst[2]}, {{19, SkipReason::CutBySizeLimit}}},
        {"UTF-16LE, inside the last line end's LF", utf16le.chopped(1), CutBySizeLimit, both,
         {{22, SkipReason::CutBySizeLimit}}},
        {"UTF-16BE, inside the last line end's CR", utf16be.chopped(3), CutBySizeLimit, {kFirst[2]},
         {{19, SkipReason::CutBySizeLimit}}},
        {"UTF-16BE, between CR and LF", utf16be.chopped(2), CutBySizeLimit, both, {{22, SkipReason::CutBySizeLimit}}},
        {"UTF-16BE, the same bytes as a whole file", utf16be.chopped(3), WholeFile, {kFirst[2]},
         {{19, SkipReason::Unreadable}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AddedProblems added = ParseAddedProblems(c.bytes, c.end);
        EXPECT_EQ(added.Reading, c.readings);
        EXPECT_EQ(added.Skipped, c.skipped);
        // The cut inside the header gives no problem, so there is no first meaning to compare.
        if (!added.Meaning.isEmpty()) {
            EXPECT_EQ(added.Meaning[0], kFirst[1]) << "read in the list's own encoding";
        }
    }
}

// A list of `size` bytes: a long first header line, then the problems at its very end.
QByteArray ListOfSize(qsizetype size, const QByteArray& problems) {
    // The first header line is left out here because the long line of x takes its place, keeping
    // the header at 15 lines.
    const QByteArray rest = WindowsText(AsciiListHeader().mid(1)) + problems;
    // The 2 is the CR LF after the filler, so the parts add up to exactly `size`.
    return QByteArray(size - rest.size() - 2, 'x') + "\r\n" + rest;
}

// The same in UTF-16LE after its byte-order mark; the size is even, as every such file's is.
QByteArray Utf16ListOfSize(qsizetype size, const QStringList& problems) {
    // mid(2) drops the byte-order mark that Utf16Text puts in front; the mark belongs at the start
    // of the file only.
    const QByteArray rest = Utf16Text(AsciiListHeader().mid(1) + problems, "UTF-16LE").mid(2);
    // Filled two bytes at a time up to the 4 bytes of the line end and the rest. An odd size would
    // come out one byte too long.
    QByteArray bytes = Bytes({0xFF, 0xFE});
    while (bytes.size() < size - rest.size() - 4) bytes += QByteArray("x\0", 2);
    return bytes + Bytes({0x0D, 0x00, 0x0A, 0x00}) + rest;
}

// Goes through start-up, where the parser must be told whether more follows the limit. A file of
// exactly the limit is whole, even without a last line end, while one byte more makes it cut.
TEST(AddedProblemsSizeLimit, AtStartUpTheFileIsKnownToGoOnBeyondTheLimit) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList idioms;
        QList<SkippedGroup> skipped;
    };
    const qsizetype limit = 1024 * 1024;
    const QByteArray problem = WindowsText(kFirst);  // the reading いっせきにちょう ends with ょう CR LF
    // A size of limit + n leaves the last n bytes unread. In code page 932, 6 are ょう CR LF, 5
    // split ょ, and 1 is the LF alone. In UTF-16, 6 are う CR LF and 2 are the LF.
    const Case cases[] = {
        {"exactly the limit", ListOfSize(limit, problem), {kFirst[0]}, {}},
        {"exactly the limit, no line end after the reading", ListOfSize(limit, problem.chopped(2)), {kFirst[0]}, {}},
        {"the limit between two characters of the reading", ListOfSize(limit + 6, problem), {},
         {{16, SkipReason::CutBySizeLimit}}},
        {"the limit inside a character of the reading", ListOfSize(limit + 5, problem), {},
         {{16, SkipReason::CutBySizeLimit}}},
        {"the limit between CR and LF", ListOfSize(limit + 1, problem), {kFirst[0]}, {{19, SkipReason::CutBySizeLimit}}},
        // The reading いっせきにちょう ends with ょ う CR LF, two bytes each.
        {"UTF-16, exactly the limit", Utf16ListOfSize(limit, kFirst), {kFirst[0]}, {}},
        {"UTF-16, the limit between two characters of the reading", Utf16ListOfSize(limit + 6, kFirst), {},
         {{16, SkipReason::CutBySizeLimit}}},
        {"UTF-16, the limit between CR and LF", Utf16ListOfSize(limit + 2, kFirst), {kFirst[0]},
         {{19, SkipReason::CutBySizeLimit}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDesktop desktop;
        desktop.WriteFile(QStringLiteral("追加問題.txt"), c.bytes);
        GameState g;
        CreateMainWindow(g, desktop);
        EXPECT_EQ(g.AddedIdiom, c.idioms);
        // The count is kept apart from the list and must agree with it.
        EXPECT_EQ(g.AddedCount, c.idioms.size());
        EXPECT_EQ(g.AddedSkipped, c.skipped);
    }
}

}  // namespace
