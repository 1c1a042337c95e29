// Start-up: the command line, the application object, the main window, the message loop.
#include "app/batch_mode.h"
#include "app/command_line.h"
#include "app/tfm_example.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    // Read before the application object exists, which needs a display.
    const tebrisol::CommandLine line
        = tebrisol::ParseCommandLine(std::vector<std::string>(argv, argv + argc));
    switch (line.action) {
    case tebrisol::CommandLine::Action::kHelp:
        std::fputs(tebrisol::UsageText().c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    case tebrisol::CommandLine::Action::kVersion:
        std::fputs(tebrisol::VersionText().c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    case tebrisol::CommandLine::Action::kUsageError:
        std::fprintf(stderr, "tebrisol: %s\n%s", line.error.c_str(), tebrisol::UsageText().c_str());
        return 2;
    case tebrisol::CommandLine::Action::kBatch:
        return tebrisol::RunBatchMode(line.file);
    case tebrisol::CommandLine::Action::kRun:
        break;
    }

    QApplication app(argc, argv);
    // Matches tebrisol.desktop, so that desktops find the icon and the menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("tebrisol"));
    tebrisol::TfmExample fmExample;
    fmExample.show();
    if (!line.file.empty()) {
        const QString path = QFile::decodeName(QByteArray::fromStdString(line.file));
        // Once the message loop runs, so that the window is up when the values come in.
        QTimer::singleShot(0, &fmExample, [&fmExample, path] { fmExample.FeedFile(path); });
    }
    return app.exec();
}
