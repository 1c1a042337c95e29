// The command-line mode's window: the log's lines written to a stream, the rest of the window
// left out; and a text of values, as it comes, run through it.
#pragma once

#include "cli/exit_status.h"
#include "dialogue/entered_system.h"
#include "dialogue/value_stream.h"
#include "dialogue/window_operations.h"

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace tebrisol {

// Writes each log line, ended by LF, to `out`: held in large pieces, and written out whole as
// soon as a system has been solved (when the caption returns to the title), so that a pipe or
// a terminal gets each answer as soon as it exists. Keeps the text of the last message box for
// the caller. The prompt, the input field and the beep mean nothing outside a window and do
// nothing. A write that a signal interrupts goes on to its end, so every line written is
// whole; once a write has failed nothing more is written.
class CommandLineWindow final : public WindowOperations {
public:
    explicit CommandLineWindow(std::FILE* out);

    std::string InputText() override { return {}; }
    void ClearInput() override { }
    void FocusInput() override { }
    void SetPrompt(std::string_view) override { }
    void AppendLog(std::string_view line) override;
    void SetCaption(std::string_view text) override;
    void Beep() override { }
    void ShowMessage(std::string_view text) override { message_ = text; }

    // Writes out what is held back; false once any write has failed.
    bool Flush();
    bool Failed() const { return failed_; }
    // The text of the last message box; empty if none was shown.
    const std::string& Message() const { return message_; }

private:
    int fd_;
    std::string held_;
    std::string message_;
    bool failed_ = false;
};

// How a run ended, and what standard error should say.
struct CommandLineRun {
    Ending ending = Ending::kDone;
    std::string message; // one line, without its end; empty for none
    std::size_t line = 0; // the input line the message is about; 0 for the input as a whole
    bool readFailed = false; // the message is the reader's, and names the input itself
    bool stopped = false; // `stop` said so
};

// Called after each system's solve lines with the system and the window, to which it may add
// lines of its own; they go out with the system's.
using AfterSolve = std::function<void(const EnteredSystem& system, CommandLineWindow& window)>;

// Runs the values of `text`, as it comes (split as a batch is, with `separator` as the decimal
// separator), through a fresh dialogue whose log lines go to `out`, each system's as soon as
// it is solved (with what `after_solve` adds), and flushes it. kDone: every value was taken and
// no system is left half entered. kFailed with a message: a refused value (the box's text on
// one line) or an overflow in a solve (the error box's text), each with its line; values that
// ran out inside a system (how many are missing); or text that could not be read on (the
// reader's message). kFailed with no message: `out` could not be written; the run stops soon
// after the write that failed. `stop`, asked between values and while waiting for input, ends
// the run after the lines of the values taken so far (stopped).
CommandLineRun RunCommandLine(TextPieces& text, std::string separator, std::FILE* out,
    const std::function<bool()>& stop = {}, const AfterSolve& after_solve = {});

// The same for a whole text in memory, handed over in pieces of `pieceBytes` (0: one piece).
CommandLineRun RunCommandLineText(
    std::string_view text, std::string separator, std::FILE* out, std::size_t pieceBytes = 0);

} // namespace tebrisol
