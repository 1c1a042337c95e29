// dialogue-transcript: runs the entry dialogue on input texts from stdin, one per line (only
// the line end is removed), and prints one line per window operation, in the order the
// dialogue performs them (the format is in transcript_window.h).
//
// Three lines are not typed but stand for what the window asks of the dialogue besides a step;
// no typed text could mean anything but a refusal there:
//   @take-back      taking back the last value (Ctrl+Backspace)
//   @abandon yes    dropping the system (Ctrl+Shift+Backspace), answering Yes if asked
//   @abandon no     the same, answering No
// The question, when there is one, is recorded as "question <text>".
//
// Usage: dialogue-transcript [--separator C] < inputs
#include "dialogue/entry_dialogue.h"
#include "tests/transcript/transcript_window.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

namespace {

void Step(tebrisol::EntryDialogue& dialogue, tebrisol::TranscriptWindow& window)
{
    try {
        dialogue.Step();
    } catch (const std::exception& e) {
        window.RecordError(e.what());
    }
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
        if (input == "@take-back") {
            dialogue->TakeBack();
        } else if (input == "@abandon yes" || input == "@abandon no") {
            const bool yes = input == "@abandon yes";
            dialogue->Abandon([&](std::string_view question) {
                window->RecordQuestion(question);
                return yes;
            });
        } else {
            window->SetInput(std::move(input));
            Step(*dialogue, *window);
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
