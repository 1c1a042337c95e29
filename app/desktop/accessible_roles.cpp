// The accessibility factory for the main window and its panels.
#include "app/desktop/accessible_roles.h"

#include <QAccessibleWidget>
#include <QFrame>
#include <QVariant>

namespace tebrisol {
namespace {

const QMetaObject* mainWindowClass = nullptr;
// Set on a widget that is a notification.
constexpr char kNotificationProperty[] = "tebrisolNotification";

bool IsMainWindow(const QWidget* widget)
{
    return widget && widget->metaObject()->inherits(mainWindowClass);
}

QAccessibleInterface* AccessibleWindowPart(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (widget->property(kNotificationProperty).toBool())
        return new QAccessibleWidget(widget, QAccessible::Notification);
    if (IsMainWindow(widget))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (widget->metaObject() == &QFrame::staticMetaObject && IsMainWindow(widget->parentWidget()))
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    return nullptr;
}

} // namespace

void InstallAccessibleRoles(const QMetaObject& mainWindow)
{
    mainWindowClass = &mainWindow;
    // Once: Qt keeps every factory it is given.
    static const bool installed = (QAccessible::installFactory(&AccessibleWindowPart), true);
    Q_UNUSED(installed);
}

void MakeNotification(QWidget& widget)
{
    widget.setProperty(kNotificationProperty, true);
}

} // namespace tebrisol
