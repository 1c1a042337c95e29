// Menus opened with their first entry active; F10 and Alt for a menu bar.
#include "app/window/heard_menu.h"

#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

namespace tebrisol {
namespace {

QAction* FirstEnabled(const QMenu& menu)
{
    for (QAction* action : menu.actions()) {
        if (!action->isSeparator() && action->isEnabled() && action->isVisible())
            return action;
    }
    return nullptr;
}

void ActivateFirst(QMenu& menu)
{
    if (QAction* first = FirstEnabled(menu))
        menu.setActiveAction(first);
}

// Alt pressed and released with no other key between opens the bar's first menu.
class AltAlone : public QObject {
public:
    AltAlone(QWidget& window, QMenuBar& bar)
        : QObject(&bar)
        , bar_(bar)
    {
        window.installEventFilter(this);
        for (QWidget* child : window.findChildren<QWidget*>())
            child->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Alt's own press may or may not count Alt among its modifiers.
            alone_ = key->key() == Qt::Key_Alt && (key->modifiers() & ~Qt::AltModifier) == 0;
        } else if (event->type() == QEvent::KeyRelease && alone_) {
            const auto* key = static_cast<QKeyEvent*>(event);
            alone_ = false;
            // Once the release has gone by: the menu bar's own handling of it would close
            // the menu again.
            if (key->key() == Qt::Key_Alt && !key->isAutoRepeat())
                QTimer::singleShot(0, &bar_, [this] { Open(bar_); });
        } else if (event->type() == QEvent::MouseButtonPress) {
            alone_ = false;
        } else if (event->type() == QEvent::FocusOut) {
            // Where the style lets Alt reach the menu bar, the bar takes the focus as Alt goes
            // down, and its title alone is highlighted, silently.
            alone_ = alone_ && static_cast<QFocusEvent*>(event)->reason() == Qt::MenuBarFocusReason;
        }
        return false;
    }

    static void Open(QMenuBar& bar)
    {
        const QList<QAction*> menus = bar.actions();
        if (menus.isEmpty() || !menus.first()->menu())
            return;
        bar.setActiveAction(menus.first());
        ActivateFirst(*menus.first()->menu());
    }

private:
    QMenuBar& bar_;
    bool alone_ = false;
};

} // namespace

void PopUpHeard(QMenu& menu, const QPoint& at, bool fromKeyboard)
{
    menu.popup(at);
    if (fromKeyboard)
        ActivateFirst(menu);
}

void OpenMenuBarByKeyboard(QWidget& window, QMenuBar& bar)
{
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), &window);
    QObject::connect(f10, &QShortcut::activated, &bar, [&bar] { AltAlone::Open(bar); });
    new AltAlone(window, bar);
}

} // namespace tebrisol
