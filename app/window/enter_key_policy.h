// What Enter presses, where the default button's frame goes, and the input selected on focus.
#pragma once

#include <QObject>

class QFocusEvent;
class QLineEdit;
class QPushButton;

namespace tebrisol {

// Enter outside the log presses the button that answers it: `close` when it has the focus,
// otherwise `run`. With Shift, Ctrl or Alt it does nothing. Qt would do this only in a dialog.
// The input's text is selected whole whenever it gets the focus: Qt does that for Tab and
// Shift+Tab only, not when the window is activated or the program moves the focus. A click
// still puts the caret where it falls, and a closed context menu leaves the selection as it was.
class EnterKeyPolicy : public QObject {
public:
    // Watches the three controls; `run` is drawn as the default button.
    EnterKeyPolicy(QLineEdit& input, QPushButton& run, QPushButton& close, QObject* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowDefaultButton(const QFocusEvent* event);

    QLineEdit& input_;
    QPushButton& run_;
    QPushButton& close_;
};

} // namespace tebrisol
