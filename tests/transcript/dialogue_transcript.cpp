// dialogue-transcript: runs the entry dialogue on input texts from stdin, one per line (only
// the line end is removed), and prints one line per window operation, in the order the
// dialogue performs them (the format is in transcript_window.h).
//
// Lines starting with @ are not typed but stand for what the window asks of the dialogue
// besides a step; no typed text could mean anything but a refusal there:
//   @take-back      taking back the last value (Ctrl+Backspace)
//   @abandon yes    dropping the system (Ctrl+Shift+Backspace), answering Yes if asked
//   @abandon no     the same, answering No
//   @reopen         reopening the system just solved (Ctrl+Backspace when nothing else is
//                   taken back)
//   @correct E C TEXT
//                   correcting the value of equation E, column C (N+1 is the free term) to
//                   TEXT, all after the one blank that follows C, as the cell's editor gives it
// The question, when there is one, is recorded as "question <text>". A malformed @correct
// line stops the driver with status 2.
//
// Usage: dialogue-transcript [--separator C] < inputs
#include "dialogue/entry_dialogue.h"
#include "tests/transcript/transcript_window.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// Runs one operation of the dialogue, recording an error that escapes it.
template <class Operation> void Record(tebrisol::TranscriptWindow& window, Operation operation)
{
    try {
        operation();
    } catch (const std::exception& e) {
        window.RecordError(e.what());
    }
}

// A whole number and the blank after it (none at the end of the line), taken off `rest`.
std::optional<int> TakeNumber(std::string_view& rest)
{
    int number = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    const auto used = static_cast<std::size_t>(end - rest.data());
    if (error != std::errc() || (used < rest.size() && rest[used] != ' '))
        return std::nullopt;
    rest.remove_prefix(std::min(used + 1, rest.size()));
    return number;
}

} // namespace

int main(int argc, char** argv)
{
    std::string separator = ".";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--separator" && i + 1 < argc && argv[i + 1][0] != '\0') {
            separator = argv[++i];
        } else {
            std::fprintf(stderr, "usage: dialogue-transcript [--separator C] < inputs\n");
            return 2;
        }
    }

    // The table is 60 KB; keep it off the stack.
    auto window = std::make_unique<tebrisol::TranscriptWindow>();
    auto dialogue = std::make_unique<tebrisol::EntryDialogue>(*window);
    dialogue->SetDecimalSeparator(separator);

    std::string input;
    std::string out;
    while (std::getline(std::cin, input)) {
        constexpr std::string_view correct = "@correct ";
        if (input == "@take-back") {
            dialogue->TakeBack();
        } else if (input == "@reopen") {
            dialogue->Reopen();
        } else if (input.starts_with(correct)) {
            std::string_view text = std::string_view(input).substr(correct.size());
            const auto equation = TakeNumber(text);
            const auto column = TakeNumber(text);
            if (!equation || !column) {
                std::fprintf(
                    stderr, "dialogue-transcript: not \"@correct E C TEXT\": %s\n", input.c_str());
                return 2;
            }
            Record(*window, [&] { dialogue->Correct({ *column, *equation }, text); });
        } else if (input == "@abandon yes" || input == "@abandon no") {
            const bool yes = input == "@abandon yes";
            dialogue->Abandon([&](std::string_view question) {
                window->RecordQuestion(question);
                return yes;
            });
        } else {
            window->SetInput(std::move(input));
            Record(*window, [&] { dialogue->Step(); });
        }
        for (const auto& line : window->TakeLines()) {
            out += line;
            out += '\n';
        }
        std::fwrite(out.data(), 1, out.size(), stdout);
        out.clear();
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
