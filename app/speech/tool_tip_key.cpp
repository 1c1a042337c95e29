// Shows the focused control's tool tip on Ctrl+F1.
#include "app/speech/tool_tip_key.h"

#include <QApplication>
#include <QShortcut>
#include <QToolTip>
#include <QWidget>

namespace tebrisol {

void ShowToolTipsByKeyboard(QWidget& window)
{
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
