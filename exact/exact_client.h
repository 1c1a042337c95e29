// Runs the exact answer in the worker process, tebrisol-exact, so that no computation can cost
// the program more than its bound: at most 2 s of processor time and 1 GB of address space.
#pragma once

#include "exact/exact_answer.h"

#include <sys/types.h>

#include <functional>
#include <future>
#include <string>

namespace tebrisol {

// One computation at a time. Start() hands the system to a worker (as an anonymous file sent over
// a socket, so it never blocks) and returns at once; the answer comes back through a pipe, read
// without blocking by ReadAvailable() whenever Descriptor() is readable (a QSocketNotifier in the
// window), or by Wait(), which blocks (the command line). Abandon(), a new Start() and the
// destructor kill the worker and reap it: none is left running, and no zombie.
//
// Starting a process and loading FLINT costs more than solving a school system, so each Start()
// also starts the next worker, to wait in reserve, bounded and idle, while this one computes; the
// destructor ends it. The first Start() starts its own worker there and then. A worker that has
// answered is reaped as soon as it has ended, at the latest by the next Start() or the destructor.
//
// The answer is kTooLong when the worker was stopped at its bound (its answer cut short), and
// kFailed when it could not be started or answered nothing sensible.
class ExactClient {
public:
    // The worker beside the running program: ../libexec/tebrisol/tebrisol-exact from the folder
    // of /proc/self/exe, both in the build tree and installed (/usr/bin, /usr/libexec/tebrisol).
    static std::string DefaultWorker();

    explicit ExactClient(std::string worker = DefaultWorker());
    ~ExactClient();
    ExactClient(const ExactClient&) = delete;
    ExactClient& operator=(const ExactClient&) = delete;

    // Abandons any computation under way and starts one for `system`. False when the worker
    // could not be started; the answer is kFailed then, and Running() false.
    bool Start(const TypedSystem& system);
    bool Running() const { return pid_ > 0; }
    // The pipe to watch for reading while Running(); -1 otherwise.
    int Descriptor() const { return pipe_; }
    // Reads what the worker has written so far, never blocking. True once the computation has
    // ended (the answer is then complete, or kTooLong or kFailed) and the worker is reaped.
    bool ReadAvailable();
    // Blocks until the computation has ended; returns the answer. A signal that makes
    // `stopped` true meanwhile abandons it instead (the answer is then kFailed).
    const ExactAnswer& Wait(const std::function<bool()>& stopped = {});
    // Kills and reaps the worker; the answer stays as it was (kFailed, unless one had come).
    void Abandon();
    // Reaps the worker that has answered once it has ended, never blocking; true when no such
    // worker is left. A window calls it again a moment later while it is false, so that no
    // ended worker stays behind as a zombie until the next computation.
    bool ReapAnswered();

    // The last computation's answer, once it has ended.
    const ExactAnswer& Answer() const { return answer_; }

    // Start() then Wait().
    const ExactAnswer& Compute(
        const TypedSystem& system, const std::function<bool()>& stopped = {});

private:
    // A started worker: its process, the socket it waits on for the system, its answer's pipe.
    struct Process {
        pid_t pid = -1;
        int socket = -1;
        int pipe = -1;
    };
    Process Spawn() const;
    static void End(Process& process);
    void TakeSpawned();
    void ReapAnswered(bool block);
    void Finish();

    std::string worker_;
    Process reserve_;
    std::future<Process> spawning_; // the next reserve, being started
    pid_t answered_ = -1;
    pid_t pid_ = -1;
    int pipe_ = -1;
    std::string received_;
    ExactAnswer answer_;
};

} // namespace tebrisol
