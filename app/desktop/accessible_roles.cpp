// The accessibility factory for the main window and its panels.
#include "app/desktop/accessible_roles.h"

#include "app/tfm_example.h"

#include <QAccessibleWidget>
#include <QFrame>

namespace tebrisol {
namespace {

QAccessibleInterface* AccessibleWindowPart(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (qobject_cast<TfmExample*>(widget))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (widget->metaObject() == &QFrame::staticMetaObject
        && qobject_cast<TfmExample*>(widget->parentWidget()))
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    return nullptr;
}

} // namespace

void InstallAccessibleRoles()
{
    // Once: Qt keeps every factory it is given.
    static const bool installed = (QAccessible::installFactory(&AccessibleWindowPart), true);
    Q_UNUSED(installed);
}

} // namespace tebrisol
