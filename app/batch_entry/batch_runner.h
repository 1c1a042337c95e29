// app/batch_entry/: the window's batch entry (a paste, a drop, a file): files read off the
// window's thread, values fed with the window's output held back, the window kept from input
// meanwhile, the progress dialog and its Cancel, and drops refused while busy.
//
// Runs a batch of values through the dialogue, one step each, with the window's output held back
// and a progress dialog once it runs long.
#pragma once

#include "dialogue/value_feed.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <cstddef>
#include <vector>

class QProgressDialog;
class QWidget;

namespace tebrisol {

class EntryDialogue;
class HeldBackOutput;
class LogView;

// Where part of a batch's text came from: a file by the name its messages show, or, with no
// name, a paste or a dropped text; it starts `start` bytes into the text's UTF-8.
struct BatchSource {
    QString file;
    std::size_t start = 0;
};

// A batch that takes longer than half a second shows a progress dialog over `window` whose
// Cancel (a click on the button or Esc, no other key) stops it after the step under way. While
// it runs the window takes no input (the first key typed beeps), and a request to close it stops
// the batch the same way; the caller closes the window after it. The boxes at a batch's end are
// the caller's.
class BatchRunner {
public:
    BatchRunner(QWidget& window, EntryDialogue& dialogue, HeldBackOutput& output);

    struct Ended {
        FeedOutcome outcome;
        bool closeRequested = false; // the window was asked to close while the batch ran
    };
    // Feeds a text of values as if each were typed and confirmed, with the window's output held
    // back; the values' log lines go into `log`. A refused value's box names its file (or the
    // paste) and line when `sources`, in the order of their starts, say where the text came
    // from. Not while Running().
    Ended Feed(const QString& text, LogView& log, const std::vector<BatchSource>& sources);
    // True while a batch feeds its values, its refused value's box included; the boxes the
    // caller shows at its end come after (a box keeps drops out by itself).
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
