// The command line's exact answer: after each system's solve lines, its "# " lines.
#pragma once

#include "dialogue/line_window.h"
#include "exact/exact_client.h"

#include <string>

namespace tebrisol {

// Computes each solved system's exact answer in the worker, waiting for it, and adds its lines
// (exact_texts.h) to the line window. The hook lives as long as this object.
class ExactLines {
public:
    explicit ExactLines(std::string separator);
    AfterSolve Hook();

private:
    std::string separator_;
    ExactClient client_;
};

} // namespace tebrisol
