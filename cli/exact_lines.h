// The command line's exact answer: after each system's solve lines, its "# " lines.
#pragma once

#include "cli/command_line_window.h"
#include "exact/exact_client.h"

#include <functional>
#include <string>

namespace tebrisol {

// Computes each solved system's exact answer in the worker, waiting for it, and adds its lines
// (exact/exact_texts.h) to the command line's window. A signal that makes `stopped` true while
// it waits ends the wait at once, and the system gets no such lines. The hook lives as long as
// this object.
class ExactLines {
public:
    ExactLines(std::string separator, std::function<bool()> stopped);
    AfterSolve Hook();

private:
    std::string separator_;
    std::function<bool()> stopped_;
    ExactClient client_;
};

} // namespace tebrisol
