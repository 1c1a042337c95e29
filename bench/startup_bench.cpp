// Start-up, measured from outside: the time from starting a program to its window being mapped
// on the X display, and its peak resident memory at that moment. The program itself is run
// unchanged, with no flag or variable of ours.
//
// Usage: startup_bench [--summary=PATH] RUNS PROGRAM FLOOR
// (DISPLAY names an otherwise empty X server)
// Runs PROGRAM and FLOOR alternately, RUNS times each after one warm-up run of each, and
// prints the medians of both beside each other.
#include "bench/figure_summary.h"
#include "bench/paired_samples.h"

#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace tebrisol::bench {

namespace {

struct Start {
    double ms = 0;
    double peak_mb = 0;
};

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "startup_bench: %s\n", what.c_str());
    std::exit(1);
}

// Starts the program and waits for the first top-level window it maps. With no window
// manager on the display, a top-level window is a child of the root, so its map reaches a
// client that watches the root's substructure.
Start TimeStart(const char* program)
{
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x))
        Fail("cannot open the display");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_request_check(x, xcb_change_window_attributes_checked(x, root, XCB_CW_EVENT_MASK, &mask));

    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        Fail("fork failed");
    if (pid == 0) {
        // The X platform, whatever the caller's environment says; the programs' own chatter
        // (no XDG_RUNTIME_DIR as root) would only bury the figures.
        unsetenv("QT_QPA_PLATFORM");
        if (std::freopen("/dev/null", "w", stderr) == nullptr)
            _exit(126);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }

    Start start;
    bool mapped = false;
    while (!mapped) {
        pollfd fd { xcb_get_file_descriptor(x), POLLIN, 0 };
        if (poll(&fd, 1, 10000) <= 0)
            Fail(std::string(program) + " mapped no window within 10 s");
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY
                && !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect)
                mapped = true;
            std::free(event);
        }
        if (xcb_connection_has_error(x))
            Fail("lost the display");
    }
    start.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                   .count();
    start.peak_mb = StatusKb(pid, "VmHWM") / 1024.0;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(x);
    return start;
}

} // namespace

} // namespace tebrisol::bench

int main(int argc, char** argv)
{
    using namespace tebrisol::bench;
    const std::string summary_path = TakeSummaryPath(argc, argv);
    if (argc != 4 || std::atoi(argv[1]) < 1) {
        std::fprintf(stderr, "usage: startup_bench [--summary=PATH] RUNS PROGRAM FLOOR\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const char* program = argv[2];
    const char* floor = argv[3];

    // The warm-up runs bring both programs and the libraries into the page cache.
    TimeStart(program);
    TimeStart(floor);
    std::vector<double> ms[2];
    std::vector<double> mb[2];
    std::printf("%5s %28s %28s\n", "run", "program ms / peak MB", "floor ms / peak MB");
    for (int r = 1; r <= runs; ++r) {
        // Alternating which goes first cancels any advantage of following the other.
        const bool program_first = r % 2 == 1;
        const char* order[2] = { program, floor };
        const int first = program_first ? 0 : 1;
        Start s[2];
        s[first] = TimeStart(order[first]);
        s[1 - first] = TimeStart(order[1 - first]);
        for (int i = 0; i < 2; ++i) {
            ms[i].push_back(s[i].ms);
            mb[i].push_back(s[i].peak_mb);
        }
        std::printf(
            "%5d %19.1f / %6.1f %19.1f / %6.1f\n", r, s[0].ms, s[0].peak_mb, s[1].ms, s[1].peak_mb);
    }

    const std::string median = " (median of " + std::to_string(runs) + ")";
    Publish({ .name = "Start-up of tebrisol on Xvfb, process start to window mapped" + median,
        .value = Median(ms[0]),
        .baseline_name = "(bare Qt 6 window of the same controls)",
        .baseline = Median(ms[1]),
        .unit = "ms",
        .max_ratio = 1.2 });
    Publish({ .name = "Peak resident memory of tebrisol when mapped (VmHWM)" + median,
        .value = Median(mb[0]),
        .baseline_name = "(bare Qt 6 window of the same controls)",
        .baseline = Median(mb[1]),
        .unit = "MB",
        .max_ratio = 1.2 });
    return PrintSummary("Tebrisol start-up", summary_path) ? 0 : 1;
}
