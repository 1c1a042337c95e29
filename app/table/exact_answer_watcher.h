// The exact answer of the last system solved, computed by the worker without holding up the
// window.
#pragma once

#include "exact/exact_client.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QSocketNotifier;

namespace tebrisol {

class EntryDialogue;

// Follow() after every dialogue operation: once a system is solved (or found undefined) it hands
// the system to an ExactClient, and a socket notifier reads the answer as it comes, so that no
// step of the user's waits for it; answered() then says it is there. Any change to the system (the
// next count, a value taken back or corrected, a solve again) abandons a computation under way,
// and so does the destruction, when the window closes.
class ExactAnswerWatcher : public QObject {
    Q_OBJECT
public:
    explicit ExactAnswerWatcher(const EntryDialogue& dialogue, QObject* parent = nullptr);

    // Abandons the answer of a system that is no longer the dialogue's; with `start`, starts the
    // computation for a solved one that has none yet.
    void Follow(bool start);
    // The answer for the dialogue's system, once it has come.
    const ExactAnswer* Answer() const { return answer_ ? &*answer_ : nullptr; }
    bool Computing() const { return client_->Running(); }
    // Runs another worker from now on (tests run one from the build tree).
    void UseWorker(std::string path);
    // The dialogue's system the answer is for (EnteredSystem::Generation()).
    std::uint64_t Generation() const { return generation_; }
    // And the state of it (EnteredSystem::Revision()).
    std::uint64_t Revision() const { return revision_; }

signals:
    void answered();

private:
    void Read();
    void StopWatching();
    // Reaps the worker that has answered, trying again after `ms`, twice as long each time;
    // past that the next computation or the end reaps it.
    void ReapLater(int ms);
    static constexpr int kFirstReapMs = 10;
    static constexpr int kLastReapMs = 2560;

    const EntryDialogue& dialogue_;
    std::unique_ptr<ExactClient> client_;
    QSocketNotifier* notifier_ = nullptr;
    std::uint64_t generation_ = 0;
    std::uint64_t revision_ = 0;
    bool started_ = false;
    std::optional<ExactAnswer> answer_;
};

} // namespace tebrisol
