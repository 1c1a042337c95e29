// The command-line mode's window and a whole text of values through it.
#include "cli/command_line_window.h"

#include "dialogue/entry_dialogue.h"
#include "dialogue/texts.h"
#include "dialogue/value_feed.h"

#include <algorithm>
#include <utility>

namespace tebrisol {
namespace {

// A million values make some 50 MB of lines: written in pieces, not a line at a time.
constexpr std::size_t kPieceBytes = 1 << 16;

} // namespace

CommandLineWindow::CommandLineWindow(std::FILE* out)
    : out_(out)
{
    held_.reserve(kPieceBytes + 256);
}

void CommandLineWindow::AppendLog(std::string_view line)
{
    held_.append(line).push_back('\n');
    if (held_.size() >= kPieceBytes)
        Flush();
}

bool CommandLineWindow::Flush()
{
    if (!failed_ && !held_.empty())
        failed_ = std::fwrite(held_.data(), 1, held_.size(), out_) != held_.size()
            || std::fflush(out_) != 0;
    held_.clear();
    return !failed_;
}

CommandLineRun RunCommandLineText(
    std::string_view text, std::string separator, std::FILE* out, const AfterSolve& after_solve)
{
    CommandLineWindow window(out);
    EntryDialogue dialogue(window);
    if (after_solve)
        dialogue.SetSolvedHook([&] { after_solve(dialogue.Entered(), window); });
    const std::vector<std::string_view> values = SplitValues(text, separator);
    dialogue.SetDecimalSeparator(std::move(separator));

    const FeedOutcome outcome = FeedValues(
        dialogue, values, [&window](std::size_t, std::size_t) { return !window.Failed(); });
    if (!window.Flush())
        return { Ending::kFailed, {} };
    CommandLineRun run;
    if (outcome.end == FeedOutcome::End::kRefused) {
        run.message = window.Message();
        std::replace(run.message.begin(), run.message.end(), '\r', '\n');
    } else {
        run.message = FeedEndMessage(outcome);
    }
    if (run.message.empty() && ValuesMissing(dialogue) > 0)
        run.message = texts::BatchIncomplete(ValuesMissing(dialogue));
    run.ending = run.message.empty() ? Ending::kDone : Ending::kFailed;
    return run;
}

} // namespace tebrisol
