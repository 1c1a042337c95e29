// The table view's focus events, only while it has the keyboard.
#include "app/table/system_table_view.h"

namespace tebrisol {

SystemTableView::SystemTableView(QWidget* parent)
    : QTableView(parent)
{ }

void SystemTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (isActiveWindow() && hasFocus())
        QTableView::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous); // all but the focus event
}

} // namespace tebrisol
