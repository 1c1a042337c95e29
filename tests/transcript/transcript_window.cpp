// Transcript lines for the window operations.
#include "tests/transcript/transcript_window.h"

#include "dialogue/texts.h"

namespace tebrisol {

void TranscriptWindow::ClearInput()
{
    input_.clear();
    Record("clear");
}

void TranscriptWindow::ShowMessage(std::string_view text)
{
    std::string escaped;
    for (char c : text) {
        // A CR becomes a backslash and an r, as the header's line format gives it.
        if (c == '\r')
            escaped += "\\r";
        else
            escaped += c;
    }
    Record("message", escaped);
}

void TranscriptWindow::RecordError(std::string_view what)
{
    Record("error", texts::ErrorBoxText(what));
}

std::vector<std::string> TranscriptWindow::TakeLines()
{
    std::vector<std::string> taken;
    // Swapping hands the lines over and leaves lines_ empty, so the next call returns only newer
    // ones.
    taken.swap(lines_);
    return taken;
}

void TranscriptWindow::Record(std::string_view op, std::string_view text)
{
    std::string line(op);
    // An operation without text is recorded as its name alone, with no trailing blank.
    if (!text.empty()) {
        line += ' ';
        line += text;
    }
    lines_.push_back(std::move(line));
}

} // namespace tebrisol
