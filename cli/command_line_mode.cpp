// The command-line mode: input, separator and messages around its output window.
#include "cli/command_line_mode.h"

#include "cli/command_line_window.h"
#include "cli/exact_lines.h"
#include "dialogue/value_feed.h"
#include "files/decimal_separator.h"
#include "files/file_texts.h"
#include "files/text_file.h"

#include <QLocale>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <vector>

namespace tebrisol {
namespace {

void Complain(const std::string& message)
{
    std::fprintf(stderr, "tebrisol: %s\n", message.c_str());
}

TextFile ReadInput(const std::string& file)
{
    if (file == "-")
        return ReadTextStream(STDIN_FILENO, QString::fromUtf8(file_texts::kStandardInputName));
    return ReadNativeTextFile(QByteArray::fromStdString(file));
}

} // namespace

Ending RunCommandLineMode(const std::string& file, bool exact)
{
    // A reader that has gone away is a failed write, answered by the exit status, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
    const TextFile input = ReadInput(file);
    if (!input.error.isEmpty()) {
        Complain(input.error.toStdString());
        return Ending::kFailed;
    }
    // As the window takes its files; here there is one.
    const std::string text = JoinFileTexts(std::vector { input.text.toStdString() });
    const std::string separator = DecimalSeparator(QLocale::system().decimalPoint());
    ExactLines exact_lines(separator);
    const CommandLineRun run
        = RunCommandLineText(text, separator, stdout, exact ? exact_lines.Hook() : AfterSolve());
    if (!run.message.empty())
        Complain(run.message);
    return run.ending;
}

} // namespace tebrisol
