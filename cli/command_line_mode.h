// The command-line mode, tebrisol --batch: the values of a file or of standard input solved
// without a window.
#pragma once

#include "cli/exit_status.h"

#include <string>

namespace tebrisol {

// Reads `file` ("-": standard input; "" names no file, as an unset variable in a script does)
// with the checks a file gets in the window, runs its values as the window runs a batch, with
// the decimal separator of the regional settings, and writes the lines the log would gain to
// standard output. Messages go to standard error after "tebrisol: ". Needs no display: no
// application object, no widget. kDone when every value was taken and the last system solved.
// With `exact`, each system's solve lines are followed by its exact answer's "# " lines
// (cli/exact_lines.h).
Ending RunCommandLineMode(const std::string& file, bool exact = false);

} // namespace tebrisol
