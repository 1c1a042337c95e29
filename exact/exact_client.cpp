// The worker process: started, read from, killed and reaped.
#include "exact/exact_client.h"

#include "exact/exact_wire.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <utility>

extern char** environ;

namespace tebrisol {
namespace {

// The worker's exit status for an allocation refused at its bound (exact_worker.cpp).
constexpr int kOutOfMemory = 3;

// The system in an anonymous file, read from its start: the worker's standard input.
int SystemFile(const TypedSystem& system)
{
    const int fd = memfd_create("tebrisol-exact-system", MFD_CLOEXEC);
    if (fd < 0)
        return -1;
    if (!WriteAll(fd, EncodeSystem(system)) || lseek(fd, 0, SEEK_SET) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

ExactAnswer Failed(ExactKind kind, SolveOutcome program)
{
    ExactAnswer answer;
    answer.kind = kind;
    answer.program = program;
    return answer;
}

} // namespace

std::string ExactClient::DefaultWorker()
{
    char path[PATH_MAX];
    const ssize_t size = readlink("/proc/self/exe", path, sizeof path - 1);
    if (size <= 0)
        return TEBRISOL_EXACT_WORKER;
    std::string folder(path, static_cast<std::size_t>(size));
    folder.erase(folder.rfind('/') + 1);
    return folder + TEBRISOL_EXACT_WORKER;
}

ExactClient::ExactClient(std::string worker)
    : worker_(std::move(worker))
{ }

ExactClient::~ExactClient()
{
    Abandon();
}

bool ExactClient::Start(const TypedSystem& system)
{
    Abandon();
    received_.clear();
    answer_ = Failed(ExactKind::kFailed, system.program);
    const int input = SystemFile(system);
    int out[2];
    if (input < 0)
        return false;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(input);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // What FLINT or GMP says as they give up at the bound is not the user's business.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Nothing else of ours reaches the worker, whether or not it is close-on-exec.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    char* const argv[] = { worker_.data(), nullptr };
    pid_t pid = -1;
    const int error = posix_spawn(&pid, worker_.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input);
    close(out[1]);
    if (error != 0) {
        close(out[0]);
        return false;
    }
    pid_ = pid;
    pipe_ = out[0];
    fcntl(pipe_, F_SETFL, fcntl(pipe_, F_GETFL) | O_NONBLOCK);
    return true;
}

bool ExactClient::ReadAvailable()
{
    if (!Running())
        return true;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(pipe_, buffer, sizeof buffer);
        if (got > 0) {
            received_.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return false;
        // The end of the answer, or of the worker.
        Finish();
        return true;
    }
}

void ExactClient::Finish()
{
    close(pipe_);
    pipe_ = -1;
    int status = 0;
    // Its standard output is closed: the worker has ended, or is ending.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) { }
    pid_ = -1;
    const SolveOutcome program = answer_.program;
    if (std::optional<ExactAnswer> answer = DecodeAnswer(received_)) {
        answer_ = std::move(*answer);
    } else if (WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == kOutOfMemory)) {
        answer_ = Failed(ExactKind::kTooLong, program);
    } else {
        answer_ = Failed(ExactKind::kFailed, program);
    }
    received_.clear();
    received_.shrink_to_fit();
}

const ExactAnswer& ExactClient::Wait()
{
    while (!ReadAvailable()) {
        pollfd watched { pipe_, POLLIN, 0 };
        while (poll(&watched, 1, -1) < 0 && errno == EINTR) { }
    }
    return answer_;
}

void ExactClient::Abandon()
{
    if (!Running())
        return;
    kill(pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) { }
    close(pipe_);
    pipe_ = -1;
    pid_ = -1;
    received_.clear();
}

const ExactAnswer& ExactClient::Compute(const TypedSystem& system)
{
    Start(system);
    return Wait();
}

} // namespace tebrisol
