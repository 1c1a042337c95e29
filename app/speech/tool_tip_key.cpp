// Shows the focused control's tool tip on Ctrl+F1.
#include "app/speech/tool_tip_key.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QShortcut>
#include <QToolTip>
#include <QWidget>

namespace tebrisol {
namespace {

// Qt tells no screen reader that a tool tip has appeared (a reader on another platform would
// say it twice): this does, once it is shown, so that Orca reads it.
class ToolTipShown : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->windowType() == Qt::ToolTip
            && QAccessible::isActive()) {
            QAccessibleEvent shown(watched, QAccessible::ObjectShow);
            QAccessible::updateAccessibility(&shown);
        }
        return false;
    }
};

} // namespace

void ShowToolTipsByKeyboard(QWidget& window)
{
    qApp->installEventFilter(new ToolTipShown(&window));
    auto* key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1), &window);
    key->setContext(Qt::ApplicationShortcut);
    QObject::connect(key, &QShortcut::activated, &window, [] {
        QWidget* control = QApplication::focusWidget();
        if (!control)
            return;
        QString tip = control->toolTip();
        if (tip.isEmpty())
            tip = control->accessibleDescription();
        if (tip.isEmpty())
            return;
        const QRect at = control->rect();
        QToolTip::showText(control->mapToGlobal(at.center()), tip, control, at);
    });
}

} // namespace tebrisol
