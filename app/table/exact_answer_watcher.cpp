// The exact answer, read from the worker as the event loop finds it ready.
#include "app/table/exact_answer_watcher.h"

#include "dialogue/entry_dialogue.h"

#include <QSocketNotifier>
#include <QTimer>

#include <utility>

namespace tebrisol {

ExactAnswerWatcher::ExactAnswerWatcher(const EntryDialogue& dialogue, QObject* parent)
    : QObject(parent)
    , dialogue_(dialogue)
    , client_(std::make_unique<ExactClient>())
    , generation_(dialogue.Entered().Generation())
    , revision_(dialogue.Entered().Revision())
{ }

void ExactAnswerWatcher::Follow(bool start)
{
    const EnteredSystem& entered = dialogue_.Entered();
    if (entered.Revision() != revision_) {
        StopWatching();
        client_->Abandon();
        generation_ = entered.Generation();
        revision_ = entered.Revision();
        started_ = false;
        answer_.reset();
    }
    if (!start || started_ || entered.Outcome() == SolveOutcome::kNone)
        return;
    started_ = true;
    if (!client_->Start(TypedSystemOf(entered, dialogue_.DecimalSeparator()))) {
        answer_ = client_->Answer();
        emit answered();
        return;
    }
    notifier_ = new QSocketNotifier(client_->Descriptor(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &ExactAnswerWatcher::Read);
}

void ExactAnswerWatcher::UseWorker(std::string path)
{
    StopWatching();
    client_ = std::make_unique<ExactClient>(std::move(path));
    started_ = false;
}

void ExactAnswerWatcher::Read()
{
    // Off while reading: an answer read to its end closes the descriptor it watches.
    notifier_->setEnabled(false);
    if (!client_->ReadAvailable()) {
        notifier_->setEnabled(true);
        return;
    }
    StopWatching();
    answer_ = client_->Answer();
    emit answered();
    // The worker ends a moment after its answer; it is reaped then, not left a zombie.
    ReapLater(kFirstReapMs);
}

void ExactAnswerWatcher::ReapLater(int ms)
{
    if (client_->ReapAnswered() || ms > kLastReapMs)
        return;
    QTimer::singleShot(ms, this, [this, ms] { ReapLater(2 * ms); });
}

void ExactAnswerWatcher::StopWatching()
{
    if (notifier_ == nullptr)
        return;
    notifier_->setEnabled(false);
    notifier_->deleteLater();
    notifier_ = nullptr;
}

} // namespace tebrisol
