// tebrisol-exact: reads one encoded system on standard input, writes its encoded exact answer on
// standard output. Run by ExactClient (exact_client.h), never by hand. It bounds itself before
// it reads anything: past its processor time the kernel stops it, and past its address space an
// allocation fails and it ends; either way the answer is cut short, which the client reports.
#include "exact/exact_solver.h"
#include "exact/exact_wire.h"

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

} // namespace

int main()
{
    if (!BoundSelf())
        return 1;
    try {
        std::string bytes;
        if (!ReadAll(STDIN_FILENO, bytes))
            return 1;
        const auto system = tebrisol::DecodeSystem(bytes);
        if (!system)
            return 1;
        bytes.clear();
        bytes.shrink_to_fit();
        return tebrisol::WriteAll(
                   STDOUT_FILENO, tebrisol::EncodeAnswer(tebrisol::SolveExactly(*system)))
            ? 0
            : 1;
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    }
}
