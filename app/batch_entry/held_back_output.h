// The window operations the dialogue talks to: straight through to the window, except while a
// batch runs, when the window's own updates are held back until it ends.
#pragma once

#include "dialogue/window_operations.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace tebrisol {

class LogView;

// While held, the log is appended in large pieces and never scrolled, the input field is not
// emptied, and the prompt, the caption and the focus are set once, when the output is shown.
// A beep or a message box shows everything first: the user sees all taken so far behind it.
class HeldBackOutput : public WindowOperations {
public:
    // `screen` does each operation at once in `window`.
    HeldBackOutput(WindowOperations& screen, QWidget& window);

    // Holds the output back until Release(), the log's lines for `log`; `shown` runs each time
    // what is held goes on screen whole (before a box, and at the end).
    void Hold(LogView& log, std::function<void()> shown);
    // Puts on screen what is held back and passes everything straight through again.
    void Release();
    bool Holding() const { return log_ != nullptr; }
    // Told each line as the dialogue gives it while holding, long before the log shows it.
    void OnHeldLine(std::function<void(std::string_view line)> heard) { heard_ = std::move(heard); }

    // Always straight through.
    std::string InputText() override;
    // Dropped while holding: a batch empties the field once, when it starts.
    void ClearInput() override;
    // Held, and then shown in this order.
    void AppendLog(std::string_view line) override;
    void SetPrompt(std::string_view text) override;
    void SetCaption(std::string_view text) override;
    void FocusInput() override;
    // Show all that is held first.
    void Beep() override;
    void ShowMessage(std::string_view text) override;
    // Straight through, showing nothing held: a key refused while busy, no step's beep.
    void BeepAlone();

private:
    // Puts on screen what is held back; `whole` also sets the rest and scrolls the log.
    void Show(bool whole);

    WindowOperations& screen_;
    QWidget& window_;
    LogView* log_ = nullptr; // while holding
    std::function<void()> shown_;
    std::function<void(std::string_view)> heard_;
    std::string lines_; // lines, each ended by '\n'
    std::optional<std::string> prompt_;
    std::optional<std::string> caption_;
    bool focus_ = false;
};

} // namespace tebrisol
