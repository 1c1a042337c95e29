// Ctrl+Backspace and Ctrl+Shift+Backspace in the input field.
#include "app/window/undo_keys.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace tebrisol {

UndoKeys::UndoKeys(QLineEdit& field)
    : QObject(&field)
    , field_(field)
{
    field_.installEventFilter(this);
}

bool UndoKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &field_ || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Backspace)
        return false;
    // The keypad flag is dropped, so the checks below match on Ctrl and Shift alone; any other
    // modifier, such as Alt, makes both fail and the key reaches the field unchanged.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        if (!key->isAutoRepeat())
            emit abandonPressed();
        // Consumed even when auto-repeated, so a held Ctrl+Shift+Backspace never reaches the field
        // to delete words.
        return true;
    }
    if (modifiers == Qt::ControlModifier && field_.text().isEmpty()) {
        if (!key->isAutoRepeat())
            emit takeBackPressed();
        return true;
    }
    return false;
}

} // namespace tebrisol
