// The command-line mode's window: the log's lines written to a stream, the rest of the window
// left out; and a whole text of values run through it.
#pragma once

#include "cli/exit_status.h"
#include "dialogue/entered_system.h"
#include "dialogue/window_operations.h"

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace tebrisol {

// Writes each log line, ended by LF, to `out`, in large pieces, and keeps the text of the last
// message box for the caller. The prompt, the caption, the input field and the beep mean
// nothing outside a window and do nothing. Once a write has failed nothing more is written.
class CommandLineWindow final : public WindowOperations {
public:
    explicit CommandLineWindow(std::FILE* out);

    std::string InputText() override { return {}; }
    void ClearInput() override { }
    void FocusInput() override { }
    void SetPrompt(std::string_view) override { }
    void AppendLog(std::string_view line) override;
    void SetCaption(std::string_view) override { }
    void Beep() override { }
    void ShowMessage(std::string_view text) override { message_ = text; }

    // Writes out what is held back; false once any write has failed.
    bool Flush();
    bool Failed() const { return failed_; }
    // The text of the last message box; empty if none was shown.
    const std::string& Message() const { return message_; }

private:
    std::FILE* out_;
    std::string held_;
    std::string message_;
    bool failed_ = false;
};

// How a run of a whole text ended, and what standard error should say.
struct CommandLineRun {
    Ending ending = Ending::kDone;
    std::string message; // lines separated by '\n', none at the end; empty for none
};

// Runs the values of `text` (split as a batch is, with `separator` as the decimal separator)
// through a fresh dialogue whose log lines go to `out`, and flushes it. kDone: every value was
// taken and no system is left half entered. kFailed with a message: a refused value (the box's
// text, a line break for each carriage return), an overflow in a solve (the error box's text),
// or values that ran out inside a system (how many are missing). kFailed with no message: `out`
// could not be written; the run stops soon after the write that failed. `after_solve`, when
// given, is called after each system's solve lines with the system and the window, to which it
// may add lines of its own.
using AfterSolve = std::function<void(const EnteredSystem& system, CommandLineWindow& window)>;
CommandLineRun RunCommandLineText(std::string_view text, std::string separator, std::FILE* out,
    const AfterSolve& after_solve = {});

} // namespace tebrisol
