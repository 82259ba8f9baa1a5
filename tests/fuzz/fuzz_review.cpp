// The 復習 record's reader, on any bytes: takes what is whole of a record of the game's, or nothing, and
// what it takes is written back to the same record.
#include <cstdint>

#include "FuzzDesktop.h"
#include "core/ReviewOverview.h"
#include "store/ReviewFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto record = DecodeReview(bytes, QDateTime(QDate(2026, 12, 15), QTime(20, 30)));
    if (!record) return 0;
    // As written: whether it must be written (a time read as now) is no part of the file.
    std::optional<ReviewRecord> again = DecodeReview(EncodeReview(*record), QDateTime());
    if (again) again->Changed = record->Changed;
    FUZZ_EXPECT(again == record);
    const ReviewOverview overview = OverviewOf(*record, QDateTime(QDate(2026, 12, 15), QTime(12, 0)));
    FUZZ_EXPECT(overview.Rows.size() <= record->Entries.size() && overview.Chart.size() == kChartDays);
    for (const ReviewRow& row : overview.Rows) FUZZ_EXPECT(!row.Recall || (*row.Recall >= 0 && *row.Recall <= 1));
    return 0;
}
