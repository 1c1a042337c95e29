// Holds the window's output back while a batch runs, and passes it straight through otherwise.
#include "app/batch_entry/held_back_output.h"

#include "app/texts/utf8.h"
#include "app/window/log_view.h"

#include <QWidget>

namespace tebrisol {
namespace {

// Held-back log text goes into the log in pieces of about this many bytes.
constexpr std::size_t kLogPieceBytes = 1 << 20;

} // namespace

HeldBackOutput::HeldBackOutput(WindowOperations& screen, QWidget& window)
    : screen_(screen)
    , window_(window)
{ }

void HeldBackOutput::Hold(LogView& log, std::function<void()> shown)
{
    // Setting log_ is what makes Holding() true, so every operation below buffers from here on;
    // the window stops repainting until Show(true) turns its updates back on.
    log_ = &log;
    shown_ = std::move(shown);
    window_.setUpdatesEnabled(false);
}

void HeldBackOutput::Release()
{
    // Show(true) writes through log_, so it has to run before log_ is reset and Holding() turns
    // false.
    Show(true);
    log_ = nullptr;
    shown_ = nullptr;
}

std::string HeldBackOutput::InputText()
{
    return screen_.InputText();
}

void HeldBackOutput::ClearInput()
{
    // A batch empties the field once, when it starts.
    if (!Holding())
        screen_.ClearInput();
}

void HeldBackOutput::FocusInput()
{
    if (Holding())
        focus_ = true;
    else
        screen_.FocusInput();
}

void HeldBackOutput::SetPrompt(std::string_view text)
{
    if (Holding())
        prompt_ = text;
    else
        screen_.SetPrompt(text);
}

void HeldBackOutput::AppendLog(std::string_view line)
{
    if (!Holding()) {
        screen_.AppendLog(line);
        return;
    }
    // The listener hears each line at once, before it is buffered.
    if (heard_)
        heard_(line);
    lines_.append(line).push_back('\n');
    // A partial flush keeps the buffer bounded without scrolling or repainting; with 100-byte
    // lines plus '\n', the 10382nd line crosses 1 << 20 bytes and all buffered lines go to the
    // log.
    if (lines_.size() >= kLogPieceBytes)
        Show(false);
}

void HeldBackOutput::SetCaption(std::string_view text)
{
    if (Holding())
        caption_ = text;
    else
        screen_.SetCaption(text);
}

void HeldBackOutput::Beep()
{
    // Everything held goes on screen first and updates come back on, so the beep follows what was
    // taken.
    if (Holding())
        Show(true);
    screen_.Beep();
}

void HeldBackOutput::BeepAlone()
{
    screen_.Beep();
}

void HeldBackOutput::ShowMessage(std::string_view text)
{
    if (Holding())
        Show(true);
    screen_.ShowMessage(text);
}

void HeldBackOutput::Show(bool whole)
{
    if (!lines_.empty()) {
        log_->InsertLines(FromUtf8(lines_));
        lines_.clear();
    }
    if (!whole)
        return;
    // The caller's callback runs before prompt, caption, scrolling and updates are set.
    if (shown_)
        shown_();
    if (prompt_) {
        screen_.SetPrompt(*prompt_);
        prompt_.reset();
    }
    if (caption_) {
        screen_.SetCaption(*caption_);
        caption_.reset();
    }
    log_->ShowEnd();
    window_.setUpdatesEnabled(true);
    // Focus is given last, after updates are back on, and only if FocusInput() was asked for while
    // holding.
    if (focus_) {
        screen_.FocusInput();
        focus_ = false;
    }
}

} // namespace tebrisol
