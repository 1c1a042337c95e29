// A batch of values: split, fed step by step with the output held back, its progress shown.
#include "app/batch_entry/batch_runner.h"

#include "app/batch_entry/held_back_output.h"
#include "app/desktop/desktop_settings.h"
#include "app/texts/window_texts.h"
#include "dialogue/entry_dialogue.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace tebrisol {
namespace {

// A batch shows its progress once it has run this long.
constexpr qint64 kProgressAfterMs = 500;
// ... and then lets the progress dialog repaint and take a Cancel click this often.
constexpr qint64 kProgressEveryMs = 50;

// While alive, the window takes no input and a request to close it is held for the end of the
// batch. A modal progress dialog would block input too, but Qt drops a close request to a window
// a modal one blocks, so the window stayed open after the batch. Esc still reaches `cancel`:
// where the keyboard stays with the window (no window manager gave it to the progress dialog,
// or the user clicked the window), Esc must stop the batch all the same.
class BusyWindow : public QObject {
public:
    BusyWindow(QWidget& window, std::function<void()> cancel)
        : window_(window)
        , cancel_(std::move(cancel))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    bool closeRequested = false;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A shortcut's event goes to the QShortcut, a child of the widget it belongs to.
        QObject* owner = watched;
        while (owner && !owner->isWidgetType())
            owner = owner->parent();
        auto* widget = static_cast<QWidget*>(owner);
        if (!widget || (widget != &window_ && !window_.isAncestorOf(widget)))
            return false;
        switch (event->type()) {
        case QEvent::Close:
            if (watched != &window_)
                return false;
            closeRequested = true;
            event->ignore();
            return true;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                cancel_();
            return true;
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            return true;
        default:
            return false;
        }
    }

private:
    QWidget& window_;
    std::function<void()> cancel_;
};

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

    BusyWindow busy(window_, [this] {
        if (progress_)
            progress_->cancel();
    });
    Ended ended;
    ended.outcome
        = FeedValues(dialogue_, source, [this, &busy](std::size_t fed, std::size_t total) {
              return Progressed(fed, total) && !busy.closeRequested;
          });
    output_.Release();
    progress_.clear();
    ended.closeRequested = busy.closeRequested;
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
    if (!progress_) {
        progress_ = new QProgressDialog(&window_);
        progress_->setAttribute(Qt::WA_DeleteOnClose);
        // Not modal: BusyWindow keeps input from the window instead, and lets its close through.
        progress_->setWindowModality(Qt::NonModal);
        progress_->setWindowTitle(ApplicationTitle());
        // Not a default button: Enter, pressed for the window behind or by habit, must not
        // throw away the rest of the batch. Only a click on it, or Esc, cancels. The dialog's
        // own button is kept: a second one would bring a second Esc shortcut, and two make Esc
        // ambiguous, so that it did nothing.
        progress_->setCancelButtonText(QString::fromUtf8(window_texts::kCancelCaption));
        if (auto* cancel = progress_->findChild<QPushButton*>()) {
            cancel->setAutoDefault(false);
            cancel->setDefault(false);
        }
        QObject::connect(progress_, &QDialog::rejected, progress_, &QProgressDialog::cancel);
        progress_->setAutoClose(false);
        progress_->setAutoReset(false);
        progress_->setMinimumDuration(0);
        progress_->setRange(0, static_cast<int>(std::min<std::size_t>(total, INT_MAX)));
        progress_->show();
    }
    progress_->setLabelText(QString::fromUtf8(window_texts::kBatchProgress).arg(fed).arg(total));
    progress_->setValue(static_cast<int>(std::min<std::size_t>(fed, INT_MAX)));
    QCoreApplication::processEvents();
    return progress_ && !progress_->wasCanceled();
}

} // namespace tebrisol
