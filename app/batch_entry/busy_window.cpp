// Input held from a busy window: Esc stops the work, other keys are refused with a beep.
#include "app/batch_entry/busy_window.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QWidget>

#include <utility>

namespace tebrisol {
namespace {

// Keys that type nothing by themselves: pressing one is no keystroke lost.
bool IsModifier(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        return false;
    }
}

} // namespace

// A modal progress dialog would block input too, but Qt drops a close request to a window a
// modal one blocks, so the window stayed open after the work. Esc still reaches `stop`: where
// the keyboard stays with the window (no window manager gave it to the progress dialog, or the
// user clicked the window), Esc must stop it all the same.
BusyWindow::BusyWindow(QWidget& window, std::function<void()> stop, std::function<void()> beep)
    : window_(window)
    , stop_(std::move(stop))
    , beep_(std::move(beep))
{
    QCoreApplication::instance()->installEventFilter(this);
}

BusyWindow::~BusyWindow()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool BusyWindow::RefuseKey(int key)
{
    if (!IsModifier(key) && !beeped_) {
        beeped_ = true;
        beep_();
    }
    return true;
}

bool BusyWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A shortcut's event goes to the QShortcut, a child of the widget it belongs to.
    QObject* owner = watched;
    while (owner && !owner->isWidgetType())
        owner = owner->parent();
    auto* widget = static_cast<QWidget*>(owner);
    if (!widget)
        return false;
    const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key()
                                                      : Qt::Key_unknown;
    // The progress dialog takes clicks on Cancel and Esc, which cancels it; no other key.
    if (qobject_cast<QProgressDialog*>(widget->window())
        && widget->window()->parentWidget() == &window_) {
        return event->type() == QEvent::KeyPress && key != Qt::Key_Escape && RefuseKey(key);
    }
    if (widget != &window_ && !window_.isAncestorOf(widget))
        return false;
    switch (event->type()) {
    case QEvent::Close:
        if (watched != &window_)
            return false;
        closeRequested_ = true;
        event->ignore();
        stop_();
        return true;
    case QEvent::KeyPress:
        if (key == Qt::Key_Escape) {
            stop_();
            return true;
        }
        return RefuseKey(key);
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        return true;
    default:
        return false;
    }
}

} // namespace tebrisol
