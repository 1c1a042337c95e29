// A window that records each operation as one transcript line; the driver and the tests use it,
// the program does not.
#pragma once

#include "dialogue/window_operations.h"

#include <string>
#include <string_view>
#include <vector>

namespace tebrisol {

// Lines, in the order of the calls:
//   prompt <text>    log <text> ("log" alone for an empty line)    caption <text>
//   clear            focus          beep          message <text> (a CR written as \r)
//   error <text>.    added by the caller for an error that escaped a step
class TranscriptWindow final : public WindowOperations {
public:
    void SetInput(std::string text) { input_ = std::move(text); }

    std::string InputText() override { return input_; }
    void ClearInput() override;
    void FocusInput() override { Record("focus"); }
    void SetPrompt(std::string_view text) override { Record("prompt", text); }
    void AppendLog(std::string_view line) override { Record("log", line); }
    void SetCaption(std::string_view text) override { Record("caption", text); }
    void Beep() override { Record("beep"); }
    void ShowMessage(std::string_view text) override;

    // "error " + the error box's text for what.
    void RecordError(std::string_view what);

    // The lines recorded since the last call, and forgets them.
    std::vector<std::string> TakeLines();

private:
    void Record(std::string_view op, std::string_view text = {});

    std::string input_;
    std::vector<std::string> lines_;
};

} // namespace tebrisol
