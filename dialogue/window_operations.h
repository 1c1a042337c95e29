// The window operations the entry dialogue acts through; the Qt window and the test fakes implement
// them.
#pragma once

#include <string>
#include <string_view>

namespace tebrisol {

// Every text crossing this seam is UTF-8. The dialogue calls these in a fixed order, and
// the transcript format records that order, so an implementation must not reorder or merge them.
class WindowOperations {
public:
    virtual ~WindowOperations() = default;

    // The text of the input field, exactly as typed.
    virtual std::string InputText() = 0;
    // Empties the input field (the dialogue never sets any other text).
    virtual void ClearInput() = 0;
    // Gives the input field the keyboard focus.
    virtual void FocusInput() = 0;
    // Sets the prompt label beside the input field.
    virtual void SetPrompt(std::string_view text) = 0;
    // Appends one line at the end of the log; an empty text appends an empty line.
    virtual void AppendLog(std::string_view line) = 0;
    // Sets the window caption.
    virtual void SetCaption(std::string_view text) = 0;
    // The default message beep.
    virtual void Beep() = 0;
    // Shows the simple modal message box and returns when the user closes it.
    // A carriage return in the text starts a new line.
    virtual void ShowMessage(std::string_view text) = 0;
};

} // namespace tebrisol
