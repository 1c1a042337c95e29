// The grid of the table of the system: a table view that keeps quiet while its window is not
// the active one.
#pragma once

#include <QTableView>

namespace tebrisol {

// Qt's table view tells accessibility that its current cell has the focus whenever the cell
// moves, even while its window is inactive: a screen reader then reads a cell of the table
// after each value typed in the main window. This one says so only while it has the keyboard
// in the active window.
class SystemTableView : public QTableView {
    Q_OBJECT
public:
    explicit SystemTableView(QWidget* parent = nullptr);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};

} // namespace tebrisol
