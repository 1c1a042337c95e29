// Shift+F10 opens the context menu of the control that has the keyboard, as the Menu key does.
#pragma once

#include <QObject>

class QWidget;

namespace tebrisol {

// Watches `control`'s key presses: Shift+F10 asks it for its context menu from the keyboard,
// at the caret.
class ContextMenuKey : public QObject {
public:
    explicit ContextMenuKey(QWidget& control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& control_;
};

} // namespace tebrisol
