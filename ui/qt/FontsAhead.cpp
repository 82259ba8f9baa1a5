#include "FontsAhead.h"

#include <QFontDatabase>
#include <fontconfig/fontconfig.h>

#include "../../core/StartUpTrace.h"

std::future<void> ReadFontConfigurationAhead() {
    return std::async(std::launch::async, [] {
        FcInit();
        TraceStartUp("font configuration read (worker)");
    });
}

std::future<void> ListInstalledFontsAhead() {
    return std::async(std::launch::async, [] {
        // Any question fills Qt's database of fonts, under its own lock.
        QFontDatabase::hasFamily(QStringLiteral("IPAPGothic"));
        TraceStartUp("installed fonts listed (worker)");
    });
}
