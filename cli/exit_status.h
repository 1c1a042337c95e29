// How a run of the program ends, and the exit status of each ending: decided here alone.
#pragma once

namespace tebrisol {

enum class Ending {
    kDone, // what was asked was done: every value taken, --help or --version printed
    kFailed, // a value refused, a solve overflowed, values ended inside a system, the input or
             // the output failed, or no window could open
    kUsageError, // the command line itself is wrong
};

//   kDone -> 0;  kFailed -> 1;  kUsageError -> 2
constexpr int ExitStatus(Ending ending)
{
    switch (ending) {
    case Ending::kDone:
        return 0;
    case Ending::kFailed:
        break;
    case Ending::kUsageError:
        return 2;
    }
    return 1;
}

} // namespace tebrisol
