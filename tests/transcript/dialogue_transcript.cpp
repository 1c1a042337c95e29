// dialogue-transcript: runs the entry dialogue on input texts from stdin, one per line (only
// the line end is removed), and prints one line per window operation, in the order the
// dialogue performs them (the format is in transcript_window.h).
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
        window->SetInput(std::move(input));
        try {
            dialogue->Step();
        } catch (const std::exception& e) {
            window->RecordError(e.what());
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
