// The batch mode: input, separator and messages around the dialogue's line window.
#include "app/batch_mode.h"

#include "app/desktop_settings.h"
#include "app/text_file.h"
#include "app/window_texts.h"
#include "dialogue/line_window.h"

#include <QLocale>

#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace tebrisol {
namespace {

void Complain(const std::string& message)
{
    std::fprintf(stderr, "tebrisol: %s\n", message.c_str());
}

TextFile ReadInput(const std::string& file)
{
    if (file == "-")
        return ReadTextStream(STDIN_FILENO, QString::fromUtf8(window_texts::kStandardInputName));
    return ReadNativeTextFile(QByteArray::fromStdString(file));
}

} // namespace

int RunBatchMode(const std::string& file)
{
    // A reader that has gone away is a failed write, answered by the exit status, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
    const TextFile input = ReadInput(file);
    if (!input.error.isEmpty()) {
        Complain(input.error.toStdString());
        return 1;
    }
    // As the window takes a file: its text and a line break.
    const QByteArray utf8 = (input.text + u'\n').toUtf8();
    const TextRun run = RunText({ utf8.constData(), std::size_t(utf8.size()) },
        DecimalSeparator(QLocale::system().decimalPoint()), stdout);
    if (!run.message.empty())
        Complain(run.message);
    return run.status;
}

} // namespace tebrisol
