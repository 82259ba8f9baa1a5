// The read limit of the 復習 record: a first-version record of as many idioms as fill the limit
// (short ones, as versions before the cap could have left), read as start-up reads it. Not Google Benchmark:
// the figure that matters is the process's peak memory, which only a fresh process shows.
//
//   bench_review_read_limit write FILE   lays the record
//   bench_review_read_limit read FILE    reads it (a fresh process): CPU time and peak memory
#include <QDateTime>
#include <QFile>
#include <cstdio>
#include <sys/resource.h>

#include "store/ReviewFile.h"
#include "ui/LocalTimeZone.h"

namespace {

QByteArray Entry(int i, int meaningBytes) {
    return QStringLiteral("{\"idiom\":\"熟語%1\",\"reading\":\"\",\"meaning\":\"%2\",\"misses\":%3,\"hits\":3,"
                          "\"lastMiss\":\"2026-11-%4\"}")
        .arg(i, 6, 10, QLatin1Char('0'))
        .arg(QString(meaningBytes, QLatin1Char('x')))
        .arg(i % 3)
        .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
        .toUtf8();
}

QByteArray RecordAtTheLimit() {
    const QByteArray head = "{\"kind\":\"mojifuru review\",\"version\":1,\"idioms\":[", tail = "]}";
    // As many as fit, their meanings padded so that the whole comes to the limit.
    const int idioms = int((kMaxReviewFileBytes - head.size() - tail.size()) / (Entry(0, 0).size() + 1));
    const qint64 room = kMaxReviewFileBytes - head.size() - tail.size() - qint64(idioms) * (Entry(0, 0).size() + 1) + 1;
    QByteArray file = head;
    file.reserve(kMaxReviewFileBytes);
    for (int i = 0; i < idioms; ++i) file += (i ? "," : "") + Entry(i, int(room / idioms + (i < room % idioms ? 1 : 0)));
    return file + tail;
}

double CpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

long PeakKiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    ReadLocalTimeZoneOnce();
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s write|read FILE\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (QByteArray(argv[1]) == "write") {
        const QByteArray bytes = RecordAtTheLimit();
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return 1;
        std::printf("bytes=%lld\n", static_cast<long long>(bytes.size()));
        return 0;
    }
    const long before = PeakKiB();
    const double start = CpuMs();
    if (!file.open(QIODevice::ReadOnly)) return 1;
    const QByteArray bytes = file.read(kMaxReviewFileBytes + 1);
    const ReviewReading reading = ReadReview(bytes, QDateTime(QDate(2026, 12, 18), QTime(20, 0)));
    const double cpu = CpuMs() - start;
    if (reading.Result != ReviewReading::Outcome::Read || reading.Record.Entries.size() != kMaxReviewIdioms) {
        std::fprintf(stderr, "not read and cut: %d idioms kept\n", int(reading.Record.Entries.size()));
        return 1;
    }
    std::printf("bytes=%lld idioms=%d cpu_ms=%.0f peak_mib=%.1f before_mib=%.1f\n", static_cast<long long>(bytes.size()),
                int(reading.Record.Entries.size()) + reading.Cut, cpu, PeakKiB() / 1024.0, before / 1024.0);
    return 0;
}
