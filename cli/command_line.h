// cli/: the command line and what it runs without a window: the options and their texts, the
// command-line mode (tebrisol --batch) and its output window, and the exit status of every way
// the program ends. No Widgets and no display: Qt Core for files and the locale, no more.
//
// The program's command line: its own options, read before the toolkit starts, so that --help
// and --version work without a display.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tebrisol {

struct CommandLine {
    enum class Action {
        kRun, // start the window (and feed `file`, if one is given)
        kBatch, // solve the values of `file` (standard input if none is given) without a window
        kHelp, // print the usage to standard output, exit 0
        kVersion, // print the version to standard output, exit 0
        kUsageError, // print `error` and the usage to standard error, exit 2
    };
    Action action = Action::kRun;
    std::string file;
    std::string error;
    bool exact = false; // --exact: the exact answer after each system (with kBatch only)
    bool fileGiven = false; // a FILE was named, even an empty one: it names no file then
};

// tebrisol [-h | --help] [-v | --version] [--batch [--exact]] [--] [FILE]
// The toolkit's own options (-platform NAME, -style NAME, -reverse and the like) are left for
// it; "--" ends the options, so a FILE may start with "-".
//   {"tebrisol"} -> kRun;  {"tebrisol", "a.txt"} -> kRun, file "a.txt"
//   {"tebrisol", "--batch"} -> kBatch;  {"tebrisol", "--batch", "-"} -> kBatch, file "-"
//   {"tebrisol", "--batch", "--exact"} -> kBatch, exact;  {"tebrisol", "--exact"} -> kUsageError
//   {"tebrisol", "--version"} -> kVersion;  {"tebrisol", "-x"} -> kUsageError
//   {"tebrisol", "a", "b"} -> kUsageError (one file at most)
//   {"tebrisol", "--batch", ""} -> kBatch, file "" given: a missing file, not standard input
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// Does what the command line asks for without a window: prints the help, the version or the
// usage error, or runs the command-line mode. Returns the exit status, or nothing when the
// window is to start (kRun).
std::optional<int> RunWithoutWindow(const CommandLine& line);

// "Usage: tebrisol [OPTION]... [FILE]" and what each does.
std::string UsageText();
// "tebrisol 1.0.0"
std::string VersionText();
// What standard error says when no window can open: no display, or one that does not answer;
// it names the commands that work without one.
std::string NoDisplayText();
// What standard error says when the platform plugins asked for (QT_QPA_PLATFORM or -platform)
// are not installed: `missing` names them, `available` the ones the toolkit lists.
//   ("\"bogus\"", "offscreen, xcb") -> "...there is no platform plugin \"bogus\"..."
std::string MissingPlatformText(const std::string& missing, const std::string& available);

} // namespace tebrisol
