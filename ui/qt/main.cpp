#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "../LocalTimeZone.h"
#include "../MainWindowDesign.h"
#include "AboutWindow.h"
#include "FontMapping.h"
#include "MainWindow.h"
#include "OtherCopy.h"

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
    ReadLocalTimeZoneOnce();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("mojifuru"));
    app.setDesktopFileName(QStringLiteral("mojifuru"));
    InstallJapaneseTranslations(app);
    InstallFontSubstitutions();
    FontSpec windowFont;
    windowFont.Name = kMsPGothic;
    windowFont.Height = 13;
    app.setFont(ToQFont(windowFont));

    MainWindow mainWindow;
    const QString playerFolder = mainWindow.State().Folders.PlayerData;
    // Another copy holds the same folders: the player has been told so, and this one ends
    // whether or not the knock is answered.
    if (mainWindow.State().AnotherCopyRunning) {
        KnockOnOtherCopy(playerFolder);
        return 0;
    }
    ComesForwardOnKnock comesForward(&mainWindow, playerFolder);
    AboutWindow aboutWindow(mainWindow);
    mainWindow.SetAboutWindow(&aboutWindow);
    mainWindow.show();
    return app.exec();
}
