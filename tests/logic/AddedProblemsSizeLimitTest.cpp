// Only the first mebibyte of the player's list is read: a line the limit cuts is never taken.
#include <gtest/gtest.h>

#include "FakeDesktop.h"
#include "ProblemLists.h"
#include "TestFiles.h"
#include "core/AddedProblems.h"
#include "core/GameState.h"
#include "ui/StartUp.h"

namespace {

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
    const QByteArray cp932 = WindowsText(ListHeader() + kFirst + kSecond);  // ends "しめんそか" CR LF
    const QByteArray utf8 = LinuxText(ListHeader() + kFirst + kSecond, "\r");  // ends "しめんそか" CR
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AddedProblems added = ParseAddedProblems(c.bytes, c.end);
        EXPECT_EQ(added.Reading, c.readings);
        EXPECT_EQ(added.Skipped, c.skipped);
        if (!added.Meaning.isEmpty()) {
            EXPECT_EQ(added.Meaning[0], kFirst[1]) << "read in the list's own encoding";
        }
    }
}

// A list of `size` bytes: a long first header line, then the problems at its very end.
QByteArray ListOfSize(qsizetype size, const QByteArray& problems) {
    const QByteArray rest = WindowsText(AsciiListHeader().mid(1)) + problems;
    return QByteArray(size - rest.size() - 2, 'x') + "\r\n" + rest;
}

TEST(AddedProblemsSizeLimit, AtStartUpTheFileIsKnownToGoOnBeyondTheLimit) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList idioms;
        QList<SkippedGroup> skipped;
    };
    const qsizetype limit = 1024 * 1024;
    const QByteArray problem = WindowsText(kFirst);  // the reading いっせきにちょう ends with ょう CR LF
    const Case cases[] = {
        {"exactly the limit", ListOfSize(limit, problem), {kFirst[0]}, {}},
        {"exactly the limit, no line end after the reading", ListOfSize(limit, problem.chopped(2)), {kFirst[0]}, {}},
        {"the limit between two characters of the reading", ListOfSize(limit + 6, problem), {},
         {{16, SkipReason::CutBySizeLimit}}},
        {"the limit inside a character of the reading", ListOfSize(limit + 5, problem), {},
         {{16, SkipReason::CutBySizeLimit}}},
        {"the limit between CR and LF", ListOfSize(limit + 1, problem), {kFirst[0]}, {{19, SkipReason::CutBySizeLimit}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDesktop desktop;
        desktop.WriteFile(QStringLiteral("追加問題.txt"), c.bytes);
        GameState g;
        CreateMainWindow(g, desktop);
        EXPECT_EQ(g.AddedIdiom, c.idioms);
        EXPECT_EQ(g.AddedCount, c.idioms.size());
        EXPECT_EQ(g.AddedSkipped, c.skipped);
    }
}

}  // namespace
