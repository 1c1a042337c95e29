// The accessibility factory for the main window and its panels.
#include "app/desktop/accessible_roles.h"

#include <QAccessibleWidget>
#include <QFrame>
#include <QString>
#include <QVariant>

namespace tebrisol {
namespace {

const QMetaObject* mainWindowClass = nullptr;
// Set on a widget that is a notification: what it says.
constexpr char kNotificationProperty[] = "tebrisolNotification";

// A notification's name is its text, read from the property: setting the widget's accessible
// name would send Qt 6.4's name-change event, which carries the object instead of the text, and
// a screen reader that had already cached the object then speaks an empty name.
class Notification : public QAccessibleWidget {
public:
    explicit Notification(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Notification)
    { }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return widget()->property(kNotificationProperty).toString();
        return QAccessibleWidget::text(t);
    }
};

bool IsMainWindow(const QWidget* widget)
{
    return widget && widget->metaObject()->inherits(mainWindowClass);
}

QAccessibleInterface* AccessibleWindowPart(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (widget->property(kNotificationProperty).isValid())
        return new Notification(widget);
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

void MakeNotification(QWidget& widget, const QString& text)
{
    widget.setProperty(kNotificationProperty, text);
}

} // namespace tebrisol
