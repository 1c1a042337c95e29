// The command-line mode's window and a text of values through it.
#include "cli/command_line_window.h"

#include "dialogue/entry_dialogue.h"
#include "dialogue/texts.h"
#include "dialogue/value_feed.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace tebrisol {
namespace {

// A system of 100 makes some 600 KB of lines: written in pieces, not a line at a time.
constexpr std::size_t kPieceBytes = 1 << 16;

// A whole text in memory, given a piece at a time.
class MemoryText final : public TextPieces {
public:
    MemoryText(std::string_view text, std::size_t pieceBytes)
        : text_(text)
        , pieceBytes_(pieceBytes == 0 ? text.size() : pieceBytes)
    { }

    Read Next(std::string& piece) override
    {
        if (at_ == text_.size())
            return Read::kEnd;
        const std::size_t size = std::min(pieceBytes_, text_.size() - at_);
        piece.assign(text_.substr(at_, size));
        at_ += size;
        return Read::kPiece;
    }

private:
    std::string_view text_;
    std::size_t pieceBytes_;
    std::size_t at_ = 0;
};

} // namespace

CommandLineWindow::CommandLineWindow(std::FILE* out)
    : fd_(fileno(out))
{
    held_.reserve(kPieceBytes + 256);
}

void CommandLineWindow::AppendLog(std::string_view line)
{
    held_.append(line).push_back('\n');
    if (held_.size() >= kPieceBytes)
        Flush();
}

void CommandLineWindow::SetCaption(std::string_view text)
{
    // Back to the title: a system has been solved (or has overflowed), and its lines are whole.
    if (text == texts::kTitle)
        Flush();
}

bool CommandLineWindow::Flush()
{
    for (std::size_t done = 0; !failed_ && done < held_.size();) {
        const ssize_t wrote = ::write(fd_, held_.data() + done, held_.size() - done);
        if (wrote > 0)
            done += static_cast<std::size_t>(wrote);
        else if (wrote == 0 || errno != EINTR)
            failed_ = true;
    }
    held_.clear();
    return !failed_;
}

CommandLineRun RunCommandLine(TextPieces& text, std::string separator, std::FILE* out,
    const std::function<bool()>& stop, const AfterSolve& after_solve)
{
    const auto stopped = [&stop] { return stop && stop(); };
    StreamValues values(text, separator, stopped);
    CommandLineWindow window(out);
    EntryDialogue dialogue(window);
    // Its lines go out with the system's, as soon as they are there too.
    if (after_solve)
        dialogue.SetSolvedHook([&] {
            after_solve(dialogue.Entered(), window);
            window.Flush();
        });
    dialogue.SetDecimalSeparator(std::move(separator));

    const FeedOutcome outcome = FeedValues(
        dialogue, values, [&](std::size_t, std::size_t) { return !window.Failed() && !stopped(); });
    CommandLineRun run;
    run.stopped = stopped();
    if (!window.Flush() && !run.stopped)
        return { Ending::kFailed, {}, 0, false, false };
    if (run.stopped)
        return run;
    if (outcome.end == FeedOutcome::End::kRefused) {
        run.message = window.Message();
        std::replace(run.message.begin(), run.message.end(), '\r', ' ');
        run.line = values.Line();
    } else if (outcome.end == FeedOutcome::End::kOverflow
        || outcome.end == FeedOutcome::End::kFailed) {
        run.message = FeedEndMessage(outcome);
        run.line = values.Line();
    } else if (values.Ended() == TextPieces::Read::kError) {
        run.message = text.Problem();
        run.readFailed = true;
    } else if (ValuesMissing(dialogue) > 0) {
        run.message = texts::BatchIncomplete(ValuesMissing(dialogue));
    }
    run.ending = run.message.empty() && !run.readFailed ? Ending::kDone : Ending::kFailed;
    return run;
}

CommandLineRun RunCommandLineText(
    std::string_view text, std::string separator, std::FILE* out, std::size_t pieceBytes)
{
    MemoryText pieces(text, pieceBytes);
    return RunCommandLine(pieces, std::move(separator), out);
}

} // namespace tebrisol
