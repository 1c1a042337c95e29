// Runs a batch of values through the dialogue, one step each, with the window's output held back
// and a progress dialog once it runs long.
#pragma once

#include "dialogue/batch_entry.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <cstddef>

class QProgressDialog;
class QWidget;

namespace tebrisol {

class EntryDialogue;
class HeldBackOutput;
class LogView;

// A batch that takes longer than half a second shows a progress dialog over `window` whose
// Cancel (a click on the button or Esc, no other key) stops it after the step under way; a box
// without a beep then says how many values were not taken. While it runs the window takes no
// input (the first key typed beeps), and a request to close it stops the batch the same way
// and closes the window after it. An error
// that stops it gets the error box.
class BatchRunner {
public:
    BatchRunner(QWidget& window, EntryDialogue& dialogue, HeldBackOutput& output);

    // Feeds a text of values as if each were typed and confirmed. A batch may not start inside
    // another (a drop while the progress dialog takes events): that one returns at once.
    // The values' log lines go into `log`.
    BatchOutcome Feed(const QString& text, LogView& log);
    // True from the start of a batch to its end, its boxes included.
    bool Running() const;

private:
    bool Progressed(std::size_t fed, std::size_t total);

    QWidget& window_;
    EntryDialogue& dialogue_;
    HeldBackOutput& output_;
    QElapsedTimer clock_;
    qint64 shownAt_ = 0; // when the progress dialog last took events
    QPointer<QProgressDialog> progress_;
};

} // namespace tebrisol
