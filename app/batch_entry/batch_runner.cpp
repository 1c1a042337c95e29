// A batch of values: split, fed step by step with the output held back, its progress shown.
#include "app/batch_entry/batch_runner.h"

#include "app/batch_entry/busy_window.h"
#include "app/batch_entry/held_back_output.h"
#include "app/batch_entry/progress_dialog.h"
#include "app/texts/window_texts.h"
#include "dialogue/entry_dialogue.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <string_view>
#include <utility>
#include <vector>

namespace tebrisol {
namespace {

// A batch, once its progress shows, lets the progress dialog repaint and take a Cancel click this
// often.
constexpr qint64 kProgressEveryMs = 50;

} // namespace

BatchRunner::BatchRunner(QWidget& window, EntryDialogue& dialogue, HeldBackOutput& output)
    : window_(window)
    , dialogue_(dialogue)
    , output_(output)
{ }

BatchRunner::Ended BatchRunner::Feed(
    const QString& text, LogView& log, const std::vector<BatchSource>& sources)
{
    const QByteArray utf8 = text.toUtf8();
    const std::string_view all(utf8.constData(), std::size_t(utf8.size()));
    const std::vector<std::string_view> values = SplitValues(all, dialogue_.DecimalSeparator());
    // Asked for a refused value only: its source, and its line counted from that source's start.
    TextValues source(values, [&](std::size_t index) {
        const std::size_t at = std::size_t(values[index].data() - all.data());
        const auto from = std::find_if(
            sources.rbegin(), sources.rend(), [at](const BatchSource& s) { return s.start <= at; });
        if (from == sources.rend())
            return std::string();
        const auto line = qulonglong(LineAt(all.substr(from->start), at - from->start));
        const QString place = from->file.isEmpty()
            ? QString::fromUtf8(window_texts::kPastePlace).arg(line)
            : QString::fromUtf8(window_texts::kFilePlace).arg(from->file, QString::number(line));
        return place.toStdString();
    });
    output_.ClearInput();
    // Painted once now, so that nothing a closed file dialog covered stays on screen while the
    // window holds its updates back.
    if (window_.isVisible())
        window_.repaint();
    clock_.start();
    shownAt_ = 0;
    output_.Hold(log, [this] {
        if (progress_)
            progress_->close();
    });

    BusyWindow busy(
        window_,
        [this] {
            if (progress_)
                progress_->cancel();
        },
        [this] { output_.BeepAlone(); });
    Ended ended;
    ended.outcome
        = FeedValues(dialogue_, source, [this, &busy](std::size_t fed, std::size_t total) {
              return Progressed(fed, total) && !busy.CloseRequested();
          });
    output_.Release();
    progress_.clear();
    ended.closeRequested = busy.CloseRequested();
    return ended;
}

bool BatchRunner::Running() const
{
    return output_.Holding();
}

bool BatchRunner::Progressed(std::size_t fed, std::size_t total)
{
    const qint64 now = clock_.elapsed();
    if (now < kProgressAfterMs || now - shownAt_ < kProgressEveryMs)
        return true;
    shownAt_ = now;
    if (!progress_)
        progress_
            = ShowProgressDialog(window_, static_cast<int>(std::min<std::size_t>(total, INT_MAX)));
    progress_->setLabelText(QString::fromUtf8(window_texts::kBatchProgress).arg(fed).arg(total));
    progress_->setValue(static_cast<int>(std::min<std::size_t>(fed, INT_MAX)));
    QCoreApplication::processEvents();
    return progress_ && !progress_->wasCanceled();
}

} // namespace tebrisol
