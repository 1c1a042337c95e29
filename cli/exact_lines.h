// The command line's exact answer: after each system's solve lines, its "# " lines.
#pragma once

#include "cli/command_line_window.h"
#include "exact/exact_client.h"

#include <string>

namespace tebrisol {

// Computes each solved system's exact answer in the worker, waiting for it, and adds its lines
// (exact/exact_texts.h) to the command line's window. The hook lives as long as this object.
class ExactLines {
public:
    explicit ExactLines(std::string separator);
    AfterSolve Hook();

private:
    std::string separator_;
    ExactClient client_;
};

} // namespace tebrisol
