// Shift+F10 as the Menu key.
#include "app/window/context_menu_key.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

namespace tebrisol {

ContextMenuKey::ContextMenuKey(QWidget& control)
    : QObject(&control)
    , control_(control)
{
    control_.installEventFilter(this);
}

bool ContextMenuKey::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &control_ || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier)
        return false;
    // Where the Menu key opens it: at the caret, inside the control.
    QPoint at = control_.inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    if (!control_.rect().contains(at))
        at = control_.rect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, control_.mapToGlobal(at));
    QCoreApplication::sendEvent(&control_, &menu);
    return true;
}

} // namespace tebrisol
