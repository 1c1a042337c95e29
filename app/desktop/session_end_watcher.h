// Tells whether the desktop session is ending, so that closing need not hold up the logout.
#pragma once

#include <QObject>

namespace tebrisol {

// Notes the Quit event that reaches the application when the desktop session ends: the X11
// session client sends it on the session manager's "die" message, and Qt then closes every
// window before it leaves the message loop.
class SessionEndWatcher : public QObject {
public:
    explicit SessionEndWatcher(QObject* parent);

    bool Ending() const { return ending_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ending_ = false;
};

} // namespace tebrisol
