// Keeps input from the window while it is busy with a batch or a file, and holds its closing.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace tebrisol {

// While alive, the window takes no input and a request to close it is held for the end of the
// work; `stop` runs for Esc, wherever the keyboard is, and for a close request. A key typed at
// the window or at its progress dialog is not taken: the first one rings `beep`, so that a
// user typing on does not lose the keys without a word. Only Esc and a click on the progress
// dialog's Cancel reach it.
class BusyWindow : public QObject {
public:
    BusyWindow(QWidget& window, std::function<void()> stop, std::function<void()> beep);
    ~BusyWindow() override;

    bool CloseRequested() const { return closeRequested_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A key typed while busy: eaten, the first one with a beep.
    bool RefuseKey(int key);

    QWidget& window_;
    std::function<void()> stop_;
    std::function<void()> beep_;
    bool closeRequested_ = false;
    bool beeped_ = false;
};

} // namespace tebrisol
