// Typing, correcting and copying in the grid of the system.
#include "app/table/system_table_view.h"

#include "app/desktop/typed_keys.h"
#include "app/table/system_table_model.h"
#include "app/texts/window_texts.h"
#include "app/window/undo_keys.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <limits>

namespace tebrisol {
namespace {

// A header that does not highlight sections draws them the same whichever cell is current, and
// whichever cells are selected as long as no whole row or column is: it is repainted then only
// when it has to be, not at every value as the mark moves on.
class Header : public QHeaderView {
public:
    explicit Header(Qt::Orientation orientation, QWidget* parent)
        : QHeaderView(orientation, parent)
    {
        // As the table view's own headers are made.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

    // Set while the one cell selected moves to another.
    bool markMoving = false;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& old) override
    {
        if (highlightSections())
            QHeaderView::currentChanged(current, old);
    }
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override
    {
        if (highlightSections() || !markMoving)
            QHeaderView::selectionChanged(selected, deselected);
    }
};

} // namespace

int CellTextMargins(const QWidget& widget)
{
    return 2 * (widget.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
}

QWidget* CellEditorDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // QLineEdit would cut a longer text without a word.
        line->setMaxLength(std::numeric_limits<int>::max());
        auto* keys = new UndoKeys(*line);
        connect(keys, &UndoKeys::takeBackPressed, this, &CellEditorDelegate::takeBackPressed);
        connect(keys, &UndoKeys::abandonPressed, this, &CellEditorDelegate::abandonPressed);
    }
    return editor;
}

bool CellEditorDelegate::eventFilter(QObject* watched, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(watched);
    if (editor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers
            = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        if (modifiers == Qt::NoModifier
            && (IsEnter(*key) || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

bool CellEditorDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
    const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // A cell with a tool tip of its own shows that.
    if (event->type() != QEvent::ToolTip || !index.isValid()
        || !index.data(Qt::ToolTipRole).toString().isEmpty())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString text = index.data().toString();
    if (!text.isEmpty()
        && option.fontMetrics.horizontalAdvance(text) + CellTextMargins(*view)
            > option.rect.width())
        QToolTip::showText(event->globalPos(), text, view);
    else
        QToolTip::hideText();
    return true;
}

SystemTableView::SystemTableView(QWidget* parent)
    : QTableView(parent)
{
    auto* delegate = new CellEditorDelegate(this);
    setItemDelegate(delegate);
    // The editor is closed first: the question before abandoning would otherwise take its focus
    // and so hand its text over.
    connect(delegate, &CellEditorDelegate::takeBackPressed, this, [this] {
        CancelEdit();
        emit takeBackPressed();
    });
    connect(delegate, &CellEditorDelegate::abandonPressed, this, [this] {
        CancelEdit();
        emit abandonPressed();
    });
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    setHorizontalHeader(new Header(Qt::Horizontal, this));
    setVerticalHeader(new Header(Qt::Vertical, this));
}

void SystemTableView::SetModel(SystemTableModel* model)
{
    model_ = model;
    setModel(model);
}

void SystemTableView::MarkCell(const QModelIndex& cell)
{
    // Without a modifier held, the cell becomes the one selected. With no whole row or column
    // selected before or after, the headers look the same.
    const bool onlyThis = selectionCommand(cell) == QItemSelectionModel::ClearAndSelect;
    auto* columns = static_cast<Header*>(horizontalHeader());
    auto* rows = static_cast<Header*>(verticalHeader());
    columns->markMoving = rows->markMoving = onlyThis && atMostOneSelected_ && model_
        && model_->rowCount() > 1 && model_->columnCount() > 1;
    marking_ = true;
    setCurrentIndex(cell);
    marking_ = false;
    columns->markMoving = rows->markMoving = false;
    atMostOneSelected_ = onlyThis;
}

void SystemTableView::selectionChanged(
    const QItemSelection& selected, const QItemSelection& deselected)
{
    // Selected otherwise than by MarkCell(): it may hold anything now.
    if (!marking_)
        atMostOneSelected_ = false;
    QTableView::selectionChanged(selected, deselected);
}

bool SystemTableView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Qt asks at every move of the current cell, and lays out a cell's style options before
    // finding that this trigger opens nothing here.
    if (trigger == CurrentChanged && !(editTriggers() & CurrentChanged))
        return false;
    const bool opened = QTableView::edit(index, trigger, event);
    if (opened && state() == EditingState)
        editing_ = index;
    return opened;
}

void SystemTableView::commitData(QWidget* editor)
{
    if (const auto* line = qobject_cast<QLineEdit*>(editor)) {
        committed_ = true;
        committedText_ = line->text();
    }
}

void SystemTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const QPersistentModelIndex at = editing_;
    editing_ = QPersistentModelIndex();
    QTableView::closeEditor(editor, hint);
    if (!committed_)
        return;
    committed_ = false;
    // Handed on only now: a refusal's box takes the focus, which would hand an open editor's
    // text over once more.
    if (at.isValid())
        emit cellEdited(SystemTableModel::PositionAt(at), committedText_);
}

void SystemTableView::CancelEdit()
{
    if (!editing_.isValid())
        return;
    if (QWidget* editor = indexWidget(editing_))
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

QString SystemTableView::SelectionText() const
{
    const QModelIndexList cells = selectionModel()->selectedIndexes();
    if (cells.isEmpty())
        return {};
    int top = cells.first().row(), bottom = top;
    int left = cells.first().column(), right = left;
    for (const QModelIndex& cell : cells) {
        top = std::min(top, cell.row());
        bottom = std::max(bottom, cell.row());
        left = std::min(left, cell.column());
        right = std::max(right, cell.column());
    }
    QString text;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const QModelIndex cell = model()->index(row, column);
            if (column > left)
                text += u'\t';
            if (selectionModel()->isSelected(cell))
                text += cell.data().toString();
        }
        text += u'\n';
    }
    return text;
}

void SystemTableView::BringIntoView(const QModelIndex& cell)
{
    updateGeometries();
    scrollTo(cell);
}

void SystemTableView::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Backspace && modifiers & Qt::ControlModifier) {
        if (!event->isAutoRepeat()) {
            if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
                emit abandonPressed();
            else if (modifiers == Qt::ControlModifier)
                emit takeBackPressed();
        }
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(SelectionText());
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        emit pasted(QGuiApplication::clipboard()->text());
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // For the window, which hides.
        event->ignore();
        return;
    }
    if (model_ && (IsTyping(*event) || IsEnter(*event) || event->key() == Qt::Key_Backspace)) {
        const QModelIndex next = model_->NextIndex();
        if (!next.isValid()) {
            // The count, or the next system's after a solve: no cell holds it.
            if (!IsTyping(*event) || !model_->IsEditable(currentIndex())) {
                emit keyForField(event);
                return;
            }
        } else if (IsTyping(*event) && !model_->IsEditable(currentIndex())) {
            // Typed on a cell that takes nothing: it goes to the next value's.
            setCurrentIndex(next);
            if (edit(next, AnyKeyPressed, event))
                return;
        }
    }
    QTableView::keyPressEvent(event);
}

void SystemTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (isActiveWindow() && hasFocus())
        QTableView::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous); // all but the focus event
}

void SystemTableView::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // Qt tells a screen reader that the grid has the keyboard, not which of its cells: that
    // comes once it has, else the grid's own word would come after it.
    if (QAccessible::isActive())
        QTimer::singleShot(0, this, &SystemTableView::SayCurrentCell);
}

void SystemTableView::SayCurrentCell()
{
    const QModelIndex cell = currentIndex();
    if (!cell.isValid() || !hasFocus() || !isActiveWindow())
        return;
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(this);
    if (!grid || !grid->tableInterface())
        return;
    if (QAccessibleInterface* current = grid->tableInterface()->cellAt(cell.row(), cell.column())) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(grid->indexOfChild(current));
        QAccessible::updateAccessibility(&focus);
    }
}

void SystemTableView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (!model_ || model_->columnCount() > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const int margin = fontMetrics().height() / 2;
    const QRect room = viewport()->rect().adjusted(margin, margin, -margin, -margin);
    painter.drawText(room, Qt::AlignHCenter | Qt::AlignTop,
        fontMetrics().elidedText(
            QString::fromUtf8(window_texts::kEmptySystemNote), Qt::ElideRight, room.width()));
}

} // namespace tebrisol
