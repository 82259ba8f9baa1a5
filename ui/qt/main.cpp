#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <malloc.h>

#include "../../core/StartUpTrace.h"
#include "../LocalTimeZone.h"
#include "../MainWindowDesign.h"
#include "AboutWindow.h"
#include "FontsAhead.h"
#include "FontMapping.h"
#include "MainWindow.h"
#include "OtherCopy.h"
#include "FirstFramePictures.h"

namespace {

// Japanese texts on the standard buttons (はい, いいえ, キャンセル) and dialogs.
void InstallJapaneseTranslations(QApplication& app) {
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
}

}  // namespace

int main(int argc, char** argv) {
    TraceStartUp("main");
    // The workers below would each take a heap of their own (glibc gives a thread its own arena),
    // and keep its pages after they end: about 1.5 MB of the peak. The game's few threads share one.
    mallopt(M_ARENA_MAX, 1);
    const auto fontConfiguration = ReadFontConfigurationAhead();
    ReadLocalTimeZoneOnce();
    QApplication app(argc, argv);
    TraceStartUp("application and platform plugin");
    const auto installedFonts = ListInstalledFontsAhead();
    StartFirstFramePictures(app.devicePixelRatio() > 1 ? 2 : 1);
    app.setApplicationName(QStringLiteral("mojifuru"));
    app.setDesktopFileName(QStringLiteral("mojifuru"));
    InstallJapaneseTranslations(app);
    TraceStartUp("translations");
    InstallFontSubstitutions();
    FontSpec windowFont;
    windowFont.Name = kMsPGothic;
    windowFont.Height = 13;
    app.setFont(ToQFont(windowFont));
    TraceStartUp("window font");

    MainWindow mainWindow;
    TraceStartUp("main window made");
    const QString playerFolder = mainWindow.State().Folders.PlayerData;
    // Another copy holds the same folders: the player has been told so, and this one ends
    // whether or not the knock is answered.
    if (mainWindow.State().AnotherCopyRunning) {
        KnockOnOtherCopy(playerFolder);
        return 0;
    }
    ComesForwardOnKnock comesForward(&mainWindow, playerFolder);
    TraceStartUp("listening for a knock");
    AboutWindow aboutWindow(mainWindow);
    mainWindow.SetAboutWindow(&aboutWindow);
    mainWindow.show();
    TraceStartUp("shown");
    return app.exec();
}
