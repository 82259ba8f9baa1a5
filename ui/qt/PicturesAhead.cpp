#include "PicturesAhead.h"

#include <QHash>
#include <future>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "../../core/StartUpTrace.h"

namespace {

struct Ahead {
    std::mutex Lock;
    QHash<QString, std::shared_future<QImage>> Images;
    std::vector<std::future<void>> Workers;  // waited for as the program ends
};

Ahead& Pending() {
    static Ahead ahead;
    return ahead;
}

}  // namespace

void StartAhead(const QList<PictureAhead>& pictures) {
    Ahead& ahead = Pending();
    const std::lock_guard<std::mutex> held(ahead.Lock);
    auto jobs = std::make_shared<std::vector<std::pair<PictureAhead, std::promise<QImage>>>>();
    for (const PictureAhead& picture : pictures) {
        if (ahead.Images.contains(picture.Key)) continue;
        jobs->emplace_back(picture, std::promise<QImage>());
        ahead.Images.insert(picture.Key, jobs->back().second.get_future().share());
    }
    if (jobs->empty()) return;
    // QImage, the image readers and a painter on an image may be used off the main thread; a
    // pixmap may not, so the image becomes one where it is taken.
    ahead.Workers.push_back(std::async(std::launch::async, [jobs] {
        for (auto& [picture, image] : *jobs) {
            // The promise goes once kept: the image is then held by its future alone, which the
            // taker drops, and becomes a pixmap without a copy.
            std::promise<QImage> kept = std::move(image);
            kept.set_value(picture.Make());
            if (TracingStartUp()) TraceStartUp(qPrintable(QStringLiteral("made ahead (worker) ") + picture.Key));
        }
    }));
}

PictureAhead DecodedAhead(const QString& path) {
    return {path, [path] { return QImage(path); }};
}

QImage TakeAhead(const QString& key) {
    std::shared_future<QImage> image;
    {
        Ahead& ahead = Pending();
        const std::lock_guard<std::mutex> held(ahead.Lock);
        if (ahead.Images.isEmpty()) return {};
        image = ahead.Images.take(key);
    }
    return image.valid() ? image.get() : QImage();
}

QImage DecodedHereOrAhead(const QString& path) {
    QImage image = TakeAhead(path);
    return image.isNull() ? QImage(path) : image;
}

void DropWhatWasNotTaken() {
    QHash<QString, std::shared_future<QImage>> left;
    {
        Ahead& ahead = Pending();
        const std::lock_guard<std::mutex> held(ahead.Lock);
        left.swap(ahead.Images);
    }
    // Each waits for its thread as it goes.
    left.clear();
}
