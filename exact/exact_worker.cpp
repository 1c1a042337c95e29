// tebrisol-exact: receives on standard input, a local socket, the descriptor of a file holding one
// encoded system, and writes its encoded exact answer on standard output. Run by ExactClient
// (exact_client.h), never by hand, and started ahead of need, so it bounds itself before it waits:
// past its processor time the kernel stops it, and past its address space an allocation fails
// and it ends; either way the answer is cut short, which the client reports.
#include "exact/exact_solver.h"
#include "exact/exact_wire.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <new>
#include <string>

namespace {

constexpr rlim_t kProcessorSeconds = 2;
constexpr rlim_t kAddressSpaceBytes = rlim_t(1) << 30;
// Exit status for an allocation refused at the bound.
constexpr int kOutOfMemory = 3;

bool Limit(int resource, rlim_t soft, rlim_t hard)
{
    const rlimit limit { soft, hard };
    return setrlimit(resource, &limit) == 0;
}

bool BoundSelf()
{
    // SIGXCPU at the soft limit; the hard one, a second later, is SIGKILL. No core file either way.
    bool bound
        = Limit(RLIMIT_CORE, 0, 0) && Limit(RLIMIT_CPU, kProcessorSeconds, kProcessorSeconds + 1);
#if !defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer reserves terabytes of address space at start-up; its builds go without.
    bound = bound && Limit(RLIMIT_AS, kAddressSpaceBytes, kAddressSpaceBytes);
#endif
    return bound;
}

bool ReadAll(int fd, std::string& bytes)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

// A fresh process's allocator hands large blocks back to the system as soon as they are freed,
// and the solve's many large temporaries then cost page faults every time: they stay instead.
void KeepFreedMemory()
{
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
}

// Solving a small system while it waits brings FLINT's code and tables in, so that the real one
// does not pay for them: a fresh process solves its first system markedly slower.
void WarmUp()
{
    tebrisol::TypedSystem system;
    system.n = 4;
    system.program = tebrisol::SolveOutcome::kUndefined;
    for (int p = 0; p < 20; ++p)
        system.values.push_back(std::to_string((p * 37) % 19 - 9) + ".12345");
    tebrisol::SolveExactly(system);
}

} // namespace

int main()
{
    if (!BoundSelf())
        return 1;
    try {
        KeepFreedMemory();
        WarmUp();
        const int input = tebrisol::ReceiveDescriptor(STDIN_FILENO);
        std::string bytes;
        if (input < 0 || !ReadAll(input, bytes))
            return 1;
        close(input);
        const auto system = tebrisol::DecodeSystem(bytes);
        if (!system)
            return 1;
        bytes.clear();
        bytes.shrink_to_fit();
        const bool written = tebrisol::WriteAll(
            STDOUT_FILENO, tebrisol::EncodeAnswer(tebrisol::SolveExactly(*system)));
        // The client waits for the end of the pipe: it comes now, not after freeing everything.
        _exit(written && close(STDOUT_FILENO) == 0 ? 0 : 1);
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    }
}
