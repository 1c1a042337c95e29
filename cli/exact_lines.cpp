// The exact answer's lines after each solve of the command line.
#include "cli/exact_lines.h"

#include "exact/exact_texts.h"

#include <utility>

namespace tebrisol {

ExactLines::ExactLines(std::string separator, std::function<bool()> stopped)
    : separator_(std::move(separator))
    , stopped_(std::move(stopped))
{ }

AfterSolve ExactLines::Hook()
{
    return [this](const EnteredSystem& system, CommandLineWindow& window) {
        const ExactAnswer& answer = client_.Compute(TypedSystemOf(system, separator_), stopped_);
        if (stopped_())
            return;
        for (const std::string& line : exact_texts::CommandLineLines(answer))
            window.AppendLog(line);
    };
}

} // namespace tebrisol
