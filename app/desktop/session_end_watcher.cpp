// Watches the application for the Quit event of a session's end.
#include "app/desktop/session_end_watcher.h"

#include <QCoreApplication>
#include <QEvent>

namespace tebrisol {

SessionEndWatcher::SessionEndWatcher(QObject* parent)
    : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool SessionEndWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit)
        ending_ = true;
    return false;
}

} // namespace tebrisol
