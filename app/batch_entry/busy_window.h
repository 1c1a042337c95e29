// Keeps input from the window while it is busy with a batch or a file, and holds its closing.
#pragma once

#include <QList>
#include <QObject>

#include <functional>
#include <utility>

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
    // Other windows of the program that are busy with it (the table of the system).
    void Include(QList<QWidget*> others) { others_ = std::move(others); }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A key typed while busy: eaten, the first one with a beep.
    bool RefuseKey(int key);

    bool Busy(const QWidget& widget) const;

    QWidget& window_;
    QList<QWidget*> others_;
    std::function<void()> stop_;
    std::function<void()> beep_;
    bool closeRequested_ = false;
    bool beeped_ = false;
};

} // namespace tebrisol
