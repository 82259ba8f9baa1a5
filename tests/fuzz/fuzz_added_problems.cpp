// "追加問題.txt" of any bytes: only whole, valid groups become problems.
#include <cstdint>

#include "FuzzDesktop.h"
#include "core/AddedProblems.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const AddedProblems added = ParseAddedProblems(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    FUZZ_EXPECT(added.Idiom.size() == added.Meaning.size() && added.Idiom.size() == added.Reading.size());
    for (qsizetype i = 0; i < added.Idiom.size(); ++i) {
        FUZZ_EXPECT(added.Idiom[i].size() == 4);
        FUZZ_EXPECT(!added.Meaning[i].isEmpty() && !added.Reading[i].isEmpty());
    }
    return 0;
}
