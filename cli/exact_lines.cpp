// The exact answer's lines after each solve of the command line.
#include "cli/exact_lines.h"

#include "exact/exact_texts.h"

#include <utility>

namespace tebrisol {

ExactLines::ExactLines(std::string separator)
    : separator_(std::move(separator))
{ }

AfterSolve ExactLines::Hook()
{
    return [this](const EnteredSystem& system, CommandLineWindow& window) {
        const ExactAnswer& answer = client_.Compute(TypedSystemOf(system, separator_));
        for (const std::string& line : exact_texts::CommandLineLines(answer))
            window.AppendLog(line);
    };
}

} // namespace tebrisol
