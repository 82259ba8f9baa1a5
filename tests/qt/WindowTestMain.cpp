#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "WindowTestFolder.h"
#include "ui/qt/FontMapping.h"

QString TestGameFolder() {
    static QTemporaryDir folder;
    return folder.path();
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Offscreen, on a screen larger than the window (the plugin's own screen is 800 × 800).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + OFFSCREEN_SCREEN_CONFIG);
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    return RUN_ALL_TESTS();
}
