// A window that does nothing, and whole sessions typed into any window.
#pragma once

#include "dialogue/entry_dialogue.h"
#include "dialogue/window_operations.h"

#include <string>
#include <string_view>
#include <vector>

namespace tebrisol::bench {

// Hands over the prepared input text and ignores everything else.
class NullWindow final : public WindowOperations {
public:
    const std::string* input = nullptr;

    std::string InputText() override { return *input; }
    void ClearInput() override { }
    void FocusInput() override { }
    void SetPrompt(std::string_view) override { }
    void AppendLog(std::string_view) override { }
    void SetCaption(std::string_view) override { }
    void Beep() override { }
    // Every prepared text is valid, so a message means the benchmark is broken: aborts.
    void ShowMessage(std::string_view text) override;
};

// The count of equations and then every value of the system: one session's input texts.
std::vector<std::string> SessionTexts(const std::vector<std::string>& values);

// Types every text into the window, one Step() each; aborts unless the session ends solved
// and back at the count prompt.
void RunSession(NullWindow& window, EntryDialogue& dialogue, const std::vector<std::string>& texts);

} // namespace tebrisol::bench
