// Parsing the command line and the texts it prints.
#include "cli/command_line.h"

#include "cli/command_line_mode.h"
#include "cli/exit_status.h"
#include "cli/window_keys.h"
#include "files/text_file_limit.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace tebrisol {
namespace {

// Options of the toolkit that take a value, and those that stand alone; they may also be
// written with two dashes.
constexpr std::array<std::string_view, 13> kToolkitWithValue = { "platform", "platformpluginpath",
    "platformtheme", "plugin", "qwindowgeometry", "qwindowicon", "qwindowtitle", "style",
    "stylesheet", "session", "display", "geometry", "name" };
// The counts 13 and 5 are part of the array types, so adding a name to either list means raising
// its count too, or the initializer no longer compiles.
constexpr std::array<std::string_view, 5> kToolkitAlone
    = { "reverse", "widgetcount", "nograb", "dograb", "sync" };

// Plain linear search; `auto` lets the same helper serve both option arrays, whose sizes differ.
bool Contains(const auto& list, std::string_view word)
{
    return std::find(list.begin(), list.end(), word) != list.end();
}

// The keys' column, wide enough for the longest.
constexpr std::size_t kKeysWidth = 2
    + std::max_element(
        kWindowKeys.begin(), kWindowKeys.end(), [](const WindowKey& a, const WindowKey& b) {
            // Only the length of `keys` is compared; the longest, "Ctrl+V, Shift+Insert, middle
            // button", has 35 characters, so the column is 37 wide.
            return a.keys.size() < b.keys.size();
        })->keys.size();

// The result names no file; RunWithoutWindow prints `error` and the usage to standard error and
// exits with status 2.
CommandLine UsageError(std::string error)
{
    return { CommandLine::Action::kUsageError, {}, std::move(error) };
}

} // namespace

// args[0] is the program's name, so reading starts at 1; the first -h, -v or unknown option
// decides the result, and nothing after it is read.
CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLine line;
    // Cleared by the first "--"; from then on every argument, even "-x" or another "--", is taken
    // as the FILE.
    bool options = true;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (options && arg == "--") {
            options = false;
            continue;
        }
        // A lone "-" is too short to be an option and becomes the FILE meaning standard input; an
        // empty argument also falls through and counts as a given FILE.
        if (options && arg.size() > 1 && arg.front() == '-') {
            if (arg == "-h" || arg == "--help")
                return { CommandLine::Action::kHelp, {}, {} };
            if (arg == "-v" || arg == "--version")
                return { CommandLine::Action::kVersion, {}, {} };
            if (arg == "--batch") {
                line.action = CommandLine::Action::kBatch;
                continue;
            }
            if (arg == "--exact") {
                line.exact = true;
                continue;
            }
            // One or two dashes and any "=value" are stripped: "--style=fusion" and
            // "-style=fusion" both give "style", while "---style" gives "-style" and is unknown.
            std::string_view word = arg.substr(arg.starts_with("--") ? 2 : 1);
            word = word.substr(0, word.find('='));
            if (Contains(kToolkitAlone, word))
                continue;
            if (Contains(kToolkitWithValue, word)) {
                // The ++i runs only when there is no '=': it skips the separate value, and if the
                // option was last it reaches args.size(), so "-style" alone is an error.
                if (arg.find('=') == std::string_view::npos && ++i == args.size())
                    return UsageError("option " + std::string(arg) + " needs a value");
                continue;
            }
            return UsageError("unknown option " + std::string(arg));
        }
        // A second FILE is refused even when the first was empty, since fileGiven, not the text,
        // records it.
        if (line.fileGiven)
            return UsageError("only one FILE may be given");
        line.file = arg;
        line.fileGiven = true;
    }
    // Checked after the loop, so "--exact --batch" and "--batch --exact" are both accepted.
    if (line.exact && line.action != CommandLine::Action::kBatch)
        return UsageError("--exact needs --batch");
    return line;
}

std::optional<int> RunWithoutWindow(const CommandLine& line)
{
    // Every action but kRun ends the program here with a status; kRun breaks out to nullopt so the
    // caller opens the window.
    switch (line.action) {
    case CommandLine::Action::kHelp:
        std::fputs(UsageText().c_str(), stdout);
        // If the flush fails the help was not fully written, so the status becomes 1 rather than
        // 0.
        return ExitStatus(std::fflush(stdout) == 0 ? Ending::kDone : Ending::kFailed);
    case CommandLine::Action::kVersion:
        std::fputs(VersionText().c_str(), stdout);
        return ExitStatus(std::fflush(stdout) == 0 ? Ending::kDone : Ending::kFailed);
    case CommandLine::Action::kUsageError:
        // The error line comes first, then the whole usage, both on standard error.
        std::fprintf(stderr, "tebrisol: %s\n%s", line.error.c_str(), UsageText().c_str());
        return ExitStatus(Ending::kUsageError);
    case CommandLine::Action::kBatch:
        return ExitStatus(
            RunCommandLineMode(line.fileGiven ? line.file : std::string("-"), line.exact));
    case CommandLine::Action::kRun:
        break;
    }
    return std::nullopt;
}

std::string UsageText()
{
    // The size limit is spliced in from kMaxTextFileMiB, so the help always states the limit the
    // window uses.
    std::string text
        = "Usage: tebrisol [OPTION]... [FILE]\n"
          "       tebrisol --batch [--exact] [FILE]\n"
          "Solves systems of linear equations by Gauss-Jordan elimination, in a window, or\n"
          "with --batch without one.\n"
          "\n"
          "With FILE, the values in it are taken as if each had been typed and confirmed:\n"
          "a count of equations, then every coefficient and free term, equation by\n"
          "equation. Values are separated by blanks, tabs, line breaks, ';' and ','\n"
          "(unless ',' is the decimal separator). The file is UTF-8 text, or UTF-16 with a\n"
          "byte-order mark; the window takes one of at most "
        + std::to_string(kMaxTextFileMiB)
        + " MiB.\n"
          "\n"
          "  -h, --help     print this help and exit\n"
          "  -v, --version  print the version and exit\n"
          "      --batch    solve without a window or a display: take the values of FILE,\n"
          "                 or of standard input when FILE is '-' or absent, as they come,\n"
          "                 of any size, and print to standard output the lines the log\n"
          "                 would gain (UTF-8, LF), each system's as soon as it is solved\n"
          "      --exact    with --batch: after each system's results, its exact answer\n"
          "                 (fractions, no solution or infinitely many) and a check of\n"
          "                 every printed digit, in lines that begin with '# '; the\n"
          "                 answer is given up after 2 s of processor time or 1 GB\n"
          "\n"
          "Exit status with --batch:\n"
          "  0    every value was taken, and the last system solved or found undefined\n"
          "  1    a value was refused or a solve overflowed ('tebrisol: FILE:LINE: ...'),\n"
          "       the values ended inside a system ('tebrisol: FILE: ...'), or the input\n"
          "       could not be taken (its message); or the output could not be written\n"
          "  2    a usage error\n"
          "  130  SIGINT, 143 SIGTERM: stopped after the lines being written\n"
          "\n"
          "Example: printf '2  1 1 3  1 -1 1\\n' | tebrisol --batch | grep '^X('\n"
          "\n"
          "Keys:\n";
    for (const WindowKey& key : kWindowKeys) {
        text.append("  ").append(key.keys);
        // Each key is padded to kKeysWidth so the uses line up: "Esc" is 3 long, so it gets 37 − 3
        // = 34 spaces after the two-space indent.
        text.append(kKeysWidth - key.keys.size(), ' ').append(key.use).push_back('\n');
    }
    return text + "\nSee tebrisol(1).\n";
}

std::string NoDisplayText()
{
    // Names both display variables and the two ways to go on: a virtual display, or the batch
    // mode.
    return "tebrisol: cannot open the window: there is no display (DISPLAY or WAYLAND_DISPLAY),\n"
           "or the one named does not answer.\n"
           "To run the window on a virtual display:   xvfb-run -a tebrisol [FILE]\n"
           "To solve the values in a file without one: tebrisol --batch FILE\n";
}

std::string MissingPlatformText(const std::string& missing, const std::string& available)
{
    // `missing` and `available` are inserted as given; any quotes around the names come from the
    // caller.
    return "tebrisol: cannot open the window: there is no platform plugin " + missing
        + " (QT_QPA_PLATFORM or -platform).\nThe platforms there are: " + available + ".\n";
}

std::string VersionText()
{
    // TEBRISOL_VERSION is joined to the adjacent literals at compile time, so it must expand to a
    // string literal.
    return "tebrisol " TEBRISOL_VERSION "\n";
}

} // namespace tebrisol
