// Start-up: the command line, the application object, the main window, the message loop.
#include "app/texts/qt_translations.h"
#include "app/tfm_example.h"
#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "files/text_file.h"

#include <QApplication>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The toolkit's messages while the application object is being made.
QList<std::pair<QtMsgType, QString>> heldMessages;

// The platform plugins the toolkit did not find, quoted as its warnings name them, or "" if it
// found every one it tried (then the display is what failed).
std::string MissingPlatforms()
{
    static const QRegularExpression notFound(
        QStringLiteral("^Could not find the Qt platform plugin (\"[^\"]*\")"));
    static const QRegularExpression notLoaded(QStringLiteral("^Could not load the Qt platform"));
    QStringList missing;
    for (const auto& [type, text] : std::as_const(heldMessages)) {
        if (notLoaded.match(text).hasMatch())
            return {};
        if (const QRegularExpressionMatch match = notFound.match(text); match.hasMatch())
            missing << match.captured(1);
    }
    return missing.join(QStringLiteral(", ")).toStdString();
}

// The toolkit ends the process with a fatal message when it finds no display, or no platform
// plugin of the name asked for, and advises reinstalling; we say what is wrong and what to do
// instead, and exit without a core dump. Its warnings of the moment are noise then, and are
// only passed on once the window can open.
void StartUpMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtFatalMsg) {
        heldMessages.append({ type, text });
        return;
    }
    static const QRegularExpression available(
        QStringLiteral("Available platform plugins are: (.*)\\.\\s*$"));
    const std::string missing = MissingPlatforms();
    const QRegularExpressionMatch listed = available.match(text);
    if (!missing.empty() && listed.hasMatch()) {
        std::fputs(tebrisol::MissingPlatformText(missing, listed.captured(1).toStdString()).c_str(),
            stderr);
    } else {
        std::fputs(tebrisol::NoDisplayText().c_str(), stderr);
    }
    std::_Exit(tebrisol::ExitStatus(tebrisol::Ending::kFailed));
}

int Run(int argc, char* argv[])
{
    // Read before the application object exists, which needs a display.
    const tebrisol::CommandLine line
        = tebrisol::ParseCommandLine(std::vector<std::string>(argv, argv + argc));
    if (const std::optional<int> status = tebrisol::RunWithoutWindow(line))
        return *status;

    const QtMessageHandler toolkitHandler = qInstallMessageHandler(StartUpMessage);
    QApplication app(argc, argv);
    qInstallMessageHandler(toolkitHandler);
    for (const auto& [type, text] : std::as_const(heldMessages))
        qt_message_output(type, QMessageLogContext(), text);
    heldMessages.clear();

    // The toolkit reads a -stylesheet file whole, whatever it is, when the first widget is made:
    // /dev/zero until memory runs out, a FIFO for ever, and what it throws then cannot be caught
    // safely. Read here with the checks of a file of values, it is refused instead.
    // The toolkit keeps a -stylesheet file as this prefix and the name as given.
    constexpr QStringView kStyleSheetFile = u"file:///";
    const QString sheet = app.styleSheet();
    if (sheet.startsWith(kStyleSheetFile)) {
        const QString path = sheet.sliced(kStyleSheetFile.size());
        const tebrisol::TextFile file = tebrisol::ReadTextFile(path);
        if (!file.error.isEmpty()) {
            std::fprintf(stderr,
                "tebrisol: the style sheet %s was not read: it must be a readable regular file "
                "of UTF-8 text.\n",
                QFile::encodeName(path).constData());
            return tebrisol::ExitStatus(tebrisol::Ending::kFailed);
        }
        app.setStyleSheet(file.text);
    }

    tebrisol::InstallQtTranslations();
    // Matches tebrisol.desktop, so that desktops find the icon and the menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("tebrisol"));
    tebrisol::TfmExample fmExample;
    fmExample.show();
    // Where the user left the table, shown if it was: once the message loop runs, so that the
    // main window is mapped first, and before any file given is fed.
    QTimer::singleShot(0, &fmExample, [&fmExample] { fmExample.RememberTable(); });
    if (line.fileGiven) {
        // By its bytes: a name need not be valid UTF-8.
        const QByteArray name = QByteArray::fromStdString(line.file);
        // Once the message loop runs, so that the window is up when the values come in.
        QTimer::singleShot(
            0, &fmExample, [&fmExample, name] { fmExample.FeedNativeFiles({ name }); });
    }
    return app.exec();
}

} // namespace

int main(int argc, char* argv[])
{
    // Nothing may end the program by an uncaught exception (and an abort).
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tebrisol: %s\n", error.what());
    } catch (...) {
        std::fputs("tebrisol: unknown error\n", stderr);
    }
    return tebrisol::ExitStatus(tebrisol::Ending::kFailed);
}
