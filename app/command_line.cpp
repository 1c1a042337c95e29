// Parsing the command line and the texts it prints.
#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tebrisol {
namespace {

// Options of the toolkit that take a value, and those that stand alone; they may also be
// written with two dashes.
constexpr std::array<std::string_view, 13> kToolkitWithValue = { "platform", "platformpluginpath",
    "platformtheme", "plugin", "qwindowgeometry", "qwindowicon", "qwindowtitle", "style",
    "stylesheet", "session", "display", "geometry", "name" };
constexpr std::array<std::string_view, 5> kToolkitAlone
    = { "reverse", "widgetcount", "nograb", "dograb", "sync" };

// Compares whole words only, so the caller first cuts an option down to its name: "-style=fusion"
// is looked up as "style".
bool Contains(const auto& list, std::string_view word)
{
    return std::find(list.begin(), list.end(), word) != list.end();
}

// An error result carries no file; the caller prints the message with the usage text.
CommandLine UsageError(std::string error)
{
    return { CommandLine::Action::kUsageError, {}, std::move(error) };
}

} // namespace

// args[0], the program's own path, is skipped. Arguments are read left to right and the first of
// -h, -v or an error returns at once: "-x -h" is an error, "-h -x" prints help. --batch only marks
// the action, so a FILE may still follow it.
CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLine line;
    // After "--", every argument is a file name, even one starting with '-'.
    bool options = true;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (options && arg == "--") {
            options = false;
            continue;
        }
        // A lone "-" is no option (size must be over 1), so it is taken as the file.
        if (options && arg.size() > 1 && arg.front() == '-') {
            if (arg == "-h" || arg == "--help")
                return { CommandLine::Action::kHelp, {}, {} };
            if (arg == "-v" || arg == "--version")
                return { CommandLine::Action::kVersion, {}, {} };
            if (arg == "--batch") {
                line.action = CommandLine::Action::kBatch;
                continue;
            }
            // "--style=fusion" becomes "style=fusion" and then "style"; one dash and two are
            // treated alike.
            std::string_view word = arg.substr(arg.starts_with("--") ? 2 : 1);
            word = word.substr(0, word.find('='));
            if (Contains(kToolkitAlone, word))
                continue;
            if (Contains(kToolkitWithValue, word)) {
                // Without '=' the value is the next argument, which is skipped; ++i runs only
                // then. "-style" as the last argument gives "option -style needs a value".
                if (arg.find('=') == std::string_view::npos && ++i == args.size())
                    return UsageError("option " + std::string(arg) + " needs a value");
                continue;
            }
            return UsageError("unknown option " + std::string(arg));
        }
        // A second plain argument is refused rather than replacing the first.
        if (!line.file.empty())
            return UsageError("only one FILE may be given");
        line.file = arg;
    }
    return line;
}

std::string UsageText()
{
    return "Usage: tebrisol [OPTION]... [FILE]\n"
           "Solves systems of linear equations by Gauss-Jordan elimination, in a window.\n"
           "\n"
           "With FILE, the values in it are taken as if each had been typed and confirmed:\n"
           "a count of equations, then every coefficient and free term, equation by equation.\n"
           "Values are separated by blanks, tabs, line breaks, ';' and ',' (unless ',' is the\n"
           "decimal separator). The file is UTF-8 text of at most 16 MiB.\n"
           "\n"
           "  -h, --help     print this help and exit\n"
           "  -v, --version  print the version and exit\n"
           "\n"
           "Keys: Enter takes a value; Ctrl+V pastes many values at once; Ctrl+O opens a file\n"
           "of values; Ctrl+S saves the log; Alt+C closes. See tebrisol(1).\n";
}

std::string VersionText()
{
    // TEBRISOL_VERSION must be a string literal, since it is joined to the others at compile time.
    return "tebrisol " TEBRISOL_VERSION "\n";
}

} // namespace tebrisol
