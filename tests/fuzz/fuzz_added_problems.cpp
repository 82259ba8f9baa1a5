// "追加問題.txt" of any bytes: only whole, valid groups become problems; every other group with
// something written in it is named once, by its idiom's line.
#include <cstdint>

#include "FuzzDesktop.h"
#include "core/AddedProblems.h"
#include "core/ShiftJisText.h"

// Parses the same bytes as a whole file and as one cut by the size limit, and traps if either
// result breaks a rule below.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const ReadEnd end : {ReadEnd::WholeFile, ReadEnd::CutBySizeLimit}) {
        const AddedProblems added = ParseAddedProblems(bytes, end);
        // The loop indexes all three lists with one i, so their lengths must agree first.
        FUZZ_EXPECT(added.Idiom.size() == added.Meaning.size() && added.Idiom.size() == added.Reading.size());
        for (qsizetype i = 0; i < added.Idiom.size(); ++i) {
            FUZZ_EXPECT(added.Idiom[i].size() == 4);
            FUZZ_EXPECT(!added.Meaning[i].isEmpty() && !added.Reading[i].isEmpty());
            FUZZ_EXPECT(FitsCp932(added.Idiom[i] + added.Meaning[i] + added.Reading[i]));
        }
        int previous = kAddedProblemsHeaderLines;
        for (const SkippedGroup& group : added.Skipped) {
            // Groups take three lines: with H header lines, idioms stand on H+1, H+4, H+7.
            // Strictly rising lines mean no group is named twice.
            FUZZ_EXPECT(group.Line > previous && (group.Line - kAddedProblemsHeaderLines - 1) % 3 == 0);
            previous = group.Line;
        }
        // Lines rise, so a cut group can only come last. A cut read must name one, even for empty
        // input; a whole read must not end with one.
        const bool cutNamed = !added.Skipped.isEmpty() && added.Skipped.last().Reason == SkipReason::CutBySizeLimit;
        FUZZ_EXPECT(cutNamed == (end == ReadEnd::CutBySizeLimit));
    }
    return 0;
}
