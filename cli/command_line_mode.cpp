// The command-line mode: input, separator, signals and messages around its output window.
#include "cli/command_line_mode.h"

#include "cli/command_line_window.h"
#include "cli/exact_lines.h"
#include "files/decimal_separator.h"
#include "files/file_texts.h"
#include "files/text_stream.h"

#include <QLocale>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>

namespace tebrisol {
namespace {

// The signal that asked the run to stop, 0 while none has.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void NoteStop(int signal)
{
    stopSignal = signal;
}

// SIGINT and SIGTERM end the run in order, after the lines being written; without SA_RESTART,
// a read that waits for input returns at once.
void StopOnSignals()
{
    struct sigaction action { };
    action.sa_handler = NoteStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void Complain(const std::string& message)
{
    std::fprintf(stderr, "tebrisol: %s\n", message.c_str());
}

bool IsStandardInput(const std::string& file)
{
    return file == "-";
}

std::unique_ptr<TextStream> OpenInput(const std::string& file, QString& refused)
{
    if (IsStandardInput(file))
        return TextStream::FromDescriptor(
            STDIN_FILENO, QString::fromUtf8(file_texts::kStandardInputName), refused);
    return TextStream::OpenFile(QByteArray::fromStdString(file), refused);
}

} // namespace

Ending RunCommandLineMode(const std::string& file, bool exact)
{
    // A reader that has gone away is a failed write, answered by the exit status, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
    StopOnSignals();
    QString refused;
    const std::unique_ptr<TextStream> input = OpenInput(file, refused);
    if (!input) {
        Complain(refused.toStdString());
        return Ending::kFailed;
    }
    const std::string separator = DecimalSeparator(QLocale::system().decimalPoint());
    const auto stopped = [] { return stopSignal != 0; };
    ExactLines exact_lines(separator, stopped);
    const CommandLineRun run = RunCommandLine(
        *input, separator, stdout, stopped, exact ? exact_lines.Hook() : AfterSolve());
    if (run.stopped)
        return stopSignal == SIGTERM ? Ending::kTerminated : Ending::kInterrupted;
    if (run.message.empty())
        return run.ending;
    // As compilers say where: FILE:LINE: for a value, FILE: for the input as a whole.
    const std::string shown = IsStandardInput(file) ? "-" : file;
    if (run.readFailed)
        Complain(run.message);
    else if (run.line > 0)
        Complain(shown + ":" + std::to_string(run.line) + ": " + run.message);
    else
        Complain(shown + ": " + run.message);
    return run.ending;
}

} // namespace tebrisol
