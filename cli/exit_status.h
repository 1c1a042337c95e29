// How a run of the program ends, and the exit status of each ending: decided here alone.
#pragma once

namespace tebrisol {

enum class Ending {
    kDone, // what was asked was done: every value taken, --help or --version printed
    kFailed, // a value refused, a solve overflowed, values ended inside a system, the input or
             // the output failed, or no window could open
    kUsageError, // the command line itself is wrong
    kInterrupted, // SIGINT stopped the command-line mode
    kTerminated, // SIGTERM stopped it
};

// As a shell reports a death by the signal, though these end in order: 128 and its number.
//   kDone -> 0;  kFailed -> 1;  kUsageError -> 2;  kInterrupted -> 130;  kTerminated -> 143
constexpr int ExitStatus(Ending ending)
{
    switch (ending) {
    case Ending::kDone:
        return 0;
    case Ending::kFailed:
        break;
    case Ending::kUsageError:
        return 2;
    case Ending::kInterrupted:
        return 128 + 2;
    case Ending::kTerminated:
        return 128 + 15;
    }
    return 1;
}

} // namespace tebrisol
