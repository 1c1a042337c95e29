// A batch of values: split, fed step by step with the output held back, its progress shown.
#include "app/batch_runner.h"

#include "app/busy_window.h"
#include "app/centred_message_box.h"
#include "app/desktop_settings.h"
#include "app/held_back_output.h"
#include "app/progress_dialog.h"
#include "app/text_file.h"
#include "app/utf8.h"
#include "app/window_texts.h"
#include "dialogue/entry_dialogue.h"
#include "dialogue/texts.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <exception>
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

BatchOutcome BatchRunner::Feed(const QString& text, LogView& log)
{
    if (output_.Holding())
        return {};
    // One limit for a paste, a drop and files together: past it nothing is taken.
    if (const QString tooLarge = BatchSizeError(text); !tooLarge.isEmpty()) {
        output_.Beep();
        CentredMessageBox::ShowMessage(&window_, ApplicationTitle(), tooLarge);
        return { BatchOutcome::End::kRefused, 0, 0, {} };
    }
    const QByteArray utf8 = text.toUtf8();
    const std::vector<std::string_view> values
        = SplitValues({ utf8.constData(), std::size_t(utf8.size()) }, dialogue_.DecimalSeparator());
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

    BatchOutcome outcome;
    QString error;
    BusyWindow busy(
        window_,
        [this] {
            if (progress_)
                progress_->cancel();
        },
        [this] { output_.BeepAlone(); });
    // As for a Run click, nothing may leave the handler.
    try {
        outcome = RunBatch(dialogue_, values, [this, &busy](std::size_t fed, std::size_t total) {
            return Progressed(fed, total) && !busy.CloseRequested();
        });
    } catch (const std::exception& e) {
        error = FromUtf8(texts::ErrorBoxText(e.what()));
    }
    output_.Release();
    progress_.clear();
    if (outcome.end == BatchOutcome::End::kOverflow)
        error = FromUtf8(texts::BatchErrorText(outcome.error, outcome.left));
    if (!error.isEmpty())
        CentredMessageBox::ShowError(&window_, ApplicationTitle(), error);
    if (busy.CloseRequested()) {
        // Closed as usual once this returns, the notice and all; what was not taken no longer
        // matters.
        QTimer::singleShot(0, &window_, &QWidget::close);
        return outcome;
    }
    // The user stopped it, so no beep; but what was not taken is said, as for a refused value.
    if (outcome.end == BatchOutcome::End::kCancelled && outcome.left > 0)
        CentredMessageBox::ShowMessage(
            &window_, ApplicationTitle(), FromUtf8(texts::BatchStopped(outcome.left)));
    return outcome;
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
