// The grid of the system as the user works in it: the next value typed into its cell, any value
// taken corrected in place, the selection copied, the window's keys passed on.
#pragma once

#include "dialogue/entry_dialogue.h"

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <QTableView>

class QKeyEvent;

namespace tebrisol {

class SystemTableModel;

// The margins a cell's text has beside it, as the widget's style lays a cell out.
int CellTextMargins(const QWidget& widget);

// The cells' editor: a line edit without a length limit, on which Ctrl+Backspace and
// Ctrl+Shift+Backspace mean what they mean in the input field. Enter, Tab and Shift+Tab hand
// the text over at once (Qt's own delegate does so only once the event loop comes round, when
// keys typed after Enter would already have gone into the editor); Esc drops it. A cell whose
// text is wider than its column shows the whole text as its tool tip.
class CellEditorDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    // The text goes to the dialogue, not into the model: SystemTableView::commitData().
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override { }
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

signals:
    void takeBackPressed();
    void abandonPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Typing on the marked cell (the next value's) or on a value taken opens the cell's editor with
// what was typed, as does F2 or a double click with the cell's text; Enter emits cellEdited
// once the editor has closed, for the window to take the text as a typed value or a
// correction. Typed where no cell takes it (on the solution row, or at the count prompt)
// the key goes to keyForField, for the input field. Ctrl+C copies the selection as
// tab-separated rows of the cells' texts, Ctrl+V hands the clipboard on as pasted, the undo
// keys are passed on, and Esc goes on to the window. At the count prompt the empty grid says
// what it will show.
//
// Qt's table view tells accessibility that its current cell has the focus whenever the cell
// moves, even while its window is inactive: a screen reader then reads a cell of the table
// after each value typed in the main window. This one says so only while it has the keyboard
// in the active window; and as it gets the keyboard it says which cell is current, which Qt does
// not.
class SystemTableView : public QTableView {
    Q_OBJECT
public:
    explicit SystemTableView(QWidget* parent = nullptr);

    void SetModel(SystemTableModel* model);
    // The selected cells' texts, rows by line breaks and cells by tabs, over the rows and
    // columns the selection spans.
    QString SelectionText() const;
    // Scrolls the cell into view at once: Qt lays the grid out only once the event loop comes
    // round, so that a row just added was scrolled to with the old scroll ranges.
    void BringIntoView(const QModelIndex& cell);
    // Closes an open editor, dropping what it holds.
    void CancelEdit();
    // Makes the cell the current one, as setCurrentIndex() does, but without repainting the
    // headers when all that changes is which one cell is selected.
    void MarkCell(const QModelIndex& cell);

signals:
    void cellEdited(Position at, const QString& text);
    void takeBackPressed();
    void abandonPressed();
    void pasted(const QString& text);
    void keyForField(QKeyEvent* event);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(
        const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    // Tells a screen reader which cell is current, as if it had just become so.
    void SayCurrentCell();

    SystemTableModel* model_ = nullptr;
    QPersistentModelIndex editing_;
    // Set by commitData(), handed on by closeEditor() once the editor is gone.
    bool committed_ = false;
    QString committedText_;
    // Only MarkCell() has changed the selection since it was last empty or one cell.
    bool atMostOneSelected_ = true;
    bool marking_ = false;
};

} // namespace tebrisol
