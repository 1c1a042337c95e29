// Drops refused while a batch runs or a box is open.
#include "app/batch_entry/drop_guard.h"

#include <QApplication>
#include <QDropEvent>
#include <QWidget>

namespace tebrisol {

DropGuard::DropGuard(QWidget& window, std::function<bool()> busy)
    : QObject(&window)
    , busy_(std::move(busy))
{
    window.installEventFilter(this);
}

bool DropGuard::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    // A drop taken now would wait behind the batch or the box, or start a batch inside it.
    if (!busy_() && !QApplication::activeModalWidget())
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    drop->setDropAction(Qt::IgnoreAction);
    drop->ignore();
    return true;
}

} // namespace tebrisol
