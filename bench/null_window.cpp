// The do-nothing window and whole sessions through it.
#include "bench/null_window.h"

#include "bench/random_system.h"

#include <cstdio>
#include <cstdlib>

namespace tebrisol::bench {

// Any message means a prepared text was rejected; aborting stops the benchmark from timing an
// error path as if it were a solve.
void NullWindow::ShowMessage(std::string_view text)
{
    std::fprintf(stderr, "unexpected message: %.*s\n", static_cast<int>(text.size()), text.data());
    std::abort();
}

std::vector<std::string> SessionTexts(const std::vector<std::string>& values)
{
    std::vector<std::string> texts { std::to_string(kN) };
    texts.insert(texts.end(), values.begin(), values.end());
    return texts;
}

void RunSession(NullWindow& window, EntryDialogue& dialogue, const std::vector<std::string>& texts)
{
    for (const std::string& text : texts) {
        // The window keeps only a pointer to the caller's text, which stays valid for the Step()
        // that reads it through InputText().
        window.input = &text;
        dialogue.Step();
    }
    // Any nonzero Tag after the last text aborts, so an unfinished session is never timed as a
    // whole one.
    if (dialogue.Tag != 0)
        std::abort();
}

} // namespace tebrisol::bench
