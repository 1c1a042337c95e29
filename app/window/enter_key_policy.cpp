// Routes Enter to the right button and keeps the default button's look and the input's selection.
#include "app/window/enter_key_policy.h"

#include "app/desktop/typed_keys.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace tebrisol {
EnterKeyPolicy::EnterKeyPolicy(
    QLineEdit& input, QPushButton& run, QPushButton& close, QObject* parent)
    : QObject(parent)
    , input_(input)
    , run_(run)
    , close_(close)
{
    run_.setDefault(true);
    for (QWidget* w : { static_cast<QWidget*>(&input_), static_cast<QWidget*>(&run_),
             static_cast<QWidget*>(&close_) })
        w->installEventFilter(this);
}

// The default button's frame goes where Enter presses: to the close button while it has the
// focus. It stays there while another window has the keyboard, as the focus comes back to it.
void EnterKeyPolicy::ShowDefaultButton(const QFocusEvent* event)
{
    if (event->gotFocus()) {
        run_.setDefault(false);
        close_.setDefault(true);
    } else if (event->reason() != Qt::ActiveWindowFocusReason
        && event->reason() != Qt::PopupFocusReason) {
        close_.setDefault(false);
        run_.setDefault(true);
    }
}

bool EnterKeyPolicy::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &input_ && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::OtherFocusReason)
            input_.selectAll();
    }
    if (watched == &close_
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        ShowDefaultButton(static_cast<QFocusEvent*>(event));
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsEnter(*key)) {
            if (!(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
                (watched == &close_ ? close_ : run_).click();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tebrisol
