// Start-up: the application object, the main window, the message loop.
#include "app/tfm_example.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Matches tebrisol.desktop, so that desktops find the icon and the menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("tebrisol"));
    tebrisol::TfmExample fmExample;
    fmExample.show();
    return app.exec();
}
