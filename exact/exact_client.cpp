// The worker process: started, read from, killed and reaped.
#include "exact/exact_client.h"

#include "exact/exact_wire.h"

#include <sys/socket.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <future>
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
    TakeSpawned();
    End(reserve_);
    ReapAnswered(true);
}

void ExactClient::TakeSpawned()
{
    if (!spawning_.valid())
        return;
    Process spawned = spawning_.get();
    End(reserve_);
    reserve_ = spawned;
}

void ExactClient::ReapAnswered(bool block)
{
    if (answered_ <= 0)
        return;
    pid_t reaped;
    while ((reaped = waitpid(answered_, nullptr, block ? 0 : WNOHANG)) < 0 && errno == EINTR) { }
    if (reaped != 0)
        answered_ = -1;
}

bool ExactClient::ReapAnswered()
{
    ReapAnswered(false);
    return answered_ <= 0;
}

ExactClient::Process ExactClient::Spawn() const
{
    Process process;
    int sockets[2];
    int out[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        return process;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(sockets[0]);
        close(sockets[1]);
        return process;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, sockets[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // What FLINT or GMP says as they give up at the bound is not the user's business.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Nothing else of ours reaches the worker, whether or not it is close-on-exec.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    std::string path = worker_;
    char* const argv[] = { path.data(), nullptr };
    pid_t pid = -1;
    const int error = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(sockets[1]);
    close(out[1]);
    if (error != 0) {
        close(sockets[0]);
        close(out[0]);
        return process;
    }
    fcntl(out[0], F_SETFL, fcntl(out[0], F_GETFL) | O_NONBLOCK);
    return { pid, sockets[0], out[0] };
}

void ExactClient::End(Process& process)
{
    if (process.pid <= 0)
        return;
    kill(process.pid, SIGKILL);
    while (waitpid(process.pid, nullptr, 0) < 0 && errno == EINTR) { }
    close(process.socket);
    close(process.pipe);
    process = {};
}

bool ExactClient::Start(const TypedSystem& system)
{
    Abandon();
    ReapAnswered(true);
    received_.clear();
    answer_ = Failed(ExactKind::kFailed, system.program);
    const int input = SystemFile(system);
    if (input < 0)
        return false;
    TakeSpawned();
    Process process = std::exchange(reserve_, {});
    if (process.pid <= 0)
        process = Spawn();
    const bool sent = process.pid > 0 && SendDescriptor(process.socket, input);
    close(input);
    if (!sent) {
        End(process);
        return false;
    }
    close(process.socket);
    pid_ = process.pid;
    pipe_ = process.pipe;
    // The next one starts up while this one computes: from a thread of its own, since starting a
    // process holds its caller until the program is loaded, which on a busy machine takes long.
    spawning_ = std::async(std::launch::async, [this] { return Spawn(); });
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
    const SolveOutcome program = answer_.program;
    if (std::optional<ExactAnswer> answer = DecodeAnswer(received_)) {
        answer_ = std::move(*answer);
        // It has answered and is ending; reaped now if it has ended, else by the next call.
        answered_ = std::exchange(pid_, -1);
        ReapAnswered(false);
    } else {
        // Cut short: whether it was stopped at its bound, the status says.
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) { }
        pid_ = -1;
        const bool bound
            = WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == kOutOfMemory);
        answer_ = Failed(bound ? ExactKind::kTooLong : ExactKind::kFailed, program);
    }
    received_.clear();
    received_.shrink_to_fit();
}

const ExactAnswer& ExactClient::Wait(const std::function<bool()>& stopped)
{
    // Looked at every 50 ms: the signal may be taken by another thread, and leave poll() be.
    const int timeout = stopped ? 50 : -1;
    while (!ReadAvailable()) {
        pollfd watched { pipe_, POLLIN, 0 };
        while (poll(&watched, 1, timeout) <= 0) {
            if (stopped && stopped()) {
                Abandon();
                answer_ = ExactAnswer {};
                return answer_;
            }
        }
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

const ExactAnswer& ExactClient::Compute(
    const TypedSystem& system, const std::function<bool()>& stopped)
{
    Start(system);
    return Wait(stopped);
}

} // namespace tebrisol
