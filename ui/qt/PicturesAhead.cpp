#include "PicturesAhead.h"

#include <QHash>
#include <future>
#include <mutex>

#include "../../core/StartUpTrace.h"

namespace {

struct Ahead {
    std::mutex Lock;
    QHash<QString, std::shared_future<QImage>> Images;
};

Ahead& Pending() {
    static Ahead ahead;
    return ahead;
}

}  // namespace

void StartAhead(const QString& key, std::function<QImage()> make) {
    Ahead& ahead = Pending();
    const std::lock_guard<std::mutex> held(ahead.Lock);
    if (ahead.Images.contains(key)) return;
    // QImage, the image readers and a painter on an image may be used off the main thread; a
    // pixmap may not, so the image becomes one where it is taken.
    ahead.Images.insert(key, std::async(std::launch::async, [key, make = std::move(make)] {
                                 QImage image = make();
                                 if (TracingStartUp()) TraceStartUp(qPrintable(QStringLiteral("made ahead (worker) ") + key));
                                 return image;
                             }).share());
}

void DecodeAhead(const QStringList& paths) {
    for (const QString& path : paths) StartAhead(path, [path] { return QImage(path); });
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
