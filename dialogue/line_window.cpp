// The batch mode's window and a whole text of values through it.
#include "dialogue/line_window.h"

#include "dialogue/batch_entry.h"
#include "dialogue/entry_dialogue.h"
#include "dialogue/texts.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace tebrisol {
namespace {

// A million values make some 50 MB of lines: written in pieces, not a line at a time.
constexpr std::size_t kPieceBytes = 1 << 16;

} // namespace

LineWindow::LineWindow(std::FILE* out)
    : out_(out)
{
    held_.reserve(kPieceBytes + 256);
}

void LineWindow::AppendLog(std::string_view line)
{
    held_.append(line).push_back('\n');
    if (held_.size() >= kPieceBytes)
        Flush();
}

bool LineWindow::Flush()
{
    if (!failed_ && !held_.empty())
        failed_ = std::fwrite(held_.data(), 1, held_.size(), out_) != held_.size()
            || std::fflush(out_) != 0;
    held_.clear();
    return !failed_;
}

TextRun RunText(
    std::string_view text, std::string separator, std::FILE* out, const AfterSolve& after_solve)
{
    LineWindow window(out);
    EntryDialogue dialogue(window);
    if (after_solve)
        dialogue.SetSolvedHook([&] { after_solve(dialogue.Entered(), window); });
    const std::vector<std::string_view> values = SplitValues(text, separator);
    dialogue.SetDecimalSeparator(std::move(separator));

    TextRun run;
    BatchOutcome outcome;
    // As in the window, an error that is not the user's input still ends the run in words.
    try {
        outcome = RunBatch(
            dialogue, values, [&window](std::size_t, std::size_t) { return !window.Failed(); });
    } catch (const std::exception& error) {
        run.message = texts::ErrorBoxText(error.what());
    }
    if (!window.Flush())
        return { 1, {} };
    switch (outcome.end) {
    case BatchOutcome::End::kRefused:
        run.message = window.Message();
        std::replace(run.message.begin(), run.message.end(), '\r', '\n');
        break;
    case BatchOutcome::End::kOverflow:
        run.message = texts::BatchErrorText(outcome.error, outcome.left);
        break;
    case BatchOutcome::End::kAll:
    case BatchOutcome::End::kCancelled:
        if (run.message.empty() && ValuesMissing(dialogue) > 0)
            run.message = texts::BatchIncomplete(ValuesMissing(dialogue));
        break;
    }
    run.status = run.message.empty() ? 0 : 1;
    return run;
}

} // namespace tebrisol
