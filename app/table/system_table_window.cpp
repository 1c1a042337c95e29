// The table of the system in its own window.
#include "app/table/system_table_window.h"

#include "app/desktop/window_placement.h"
#include "app/table/exact_answer_watcher.h"
#include "app/table/system_table_model.h"
#include "app/table/system_table_view.h"
#include "app/texts/utf8.h"
#include "app/texts/window_texts.h"
#include "exact/exact_texts.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace tebrisol {
namespace {

// The window's width at first showing, in lines of the main window's text, and the least it
// is narrowed to so as to fit beside the main window.
constexpr int kWidthInLines = 40;
constexpr int kNarrowestInLines = 12;

} // namespace

SystemTableWindow::SystemTableWindow(const EntryDialogue& dialogue, QWidget& mainWindow)
    : QWidget(&mainWindow, Qt::Tool)
    , main_(mainWindow)
    , model_(new SystemTableModel(dialogue, this))
    , table_(new SystemTableView(this))
    , summary_(new QLabel(this))
    , exact_(new ExactAnswerWatcher(dialogue, this))
{
    setObjectName(QStringLiteral("fmSystem"));
    setWindowTitle(QString::fromUtf8(window_texts::kSystemTitle));
    // Typing goes on in the input field while the table shows.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(mainWindow.font());

    table_->setModel(model_);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    table_->setWordWrap(false);
    // The current cell is kept in view by KeepInView().
    table_->setAutoScroll(false);
    table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    table_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Highlighted sections would repaint both headers whole at every value.
    table_->horizontalHeader()->setHighlightSections(false);
    table_->verticalHeader()->setHighlightSections(false);
    // Fixed sizes: sizing 101 columns to their contents would read every cell.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->setAccessibleName(windowTitle());
    table_->setAccessibleDescription(QString::fromUtf8(window_texts::kSystemDescription));

    summary_->setObjectName(QStringLiteral("lbExactSummary"));
    summary_->setWordWrap(true);
    summary_->setTextFormat(Qt::PlainText);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    connect(exact_, &ExactAnswerWatcher::answered, this, &SystemTableWindow::ShowExactAnswer);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);
    const int margin = fontMetrics().height() / 4;
    summary_->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(summary_);
    summary_->hide();

    const int line = fontMetrics().height();
    resize(kWidthInLines * line, main_.height());
}

void SystemTableWindow::Toggle()
{
    if (isVisible()) {
        hide();
        return;
    }
    if (!placed_) {
        placed_ = true;
        PlaceBeside(*this, main_, kNarrowestInLines * fontMetrics().height());
    }
    show();
    Refresh();
}

void SystemTableWindow::TakeKeyboard()
{
    if (!isVisible())
        Toggle();
    activateWindow();
    raise();
    table_->setFocus();
}

void SystemTableWindow::ReturnKeyboard()
{
    main_.activateWindow();
    main_.raise();
}

bool SystemTableWindow::HasKeyboard() const
{
    return isVisible() && isActiveWindow();
}

void SystemTableWindow::Refresh()
{
    exact_->Follow(isVisible());
    if (!isVisible())
        return;
    const std::uint64_t generation = model_->Generation();
    const bool solved = model_->HasSolutionRow();
    model_->Refresh();
    ShowExactAnswer();
    if (model_->Generation() != generation && model_->columnCount() > 0) {
        // The free terms' column is as wide as its header, the unknowns' as they come.
        QHeaderView* header = table_->horizontalHeader();
        const int last = model_->columnCount() - 1;
        header->resizeSection(
            last, std::max(header->defaultSectionSize(), header->sectionSizeHint(last)));
    }
    // The solution row of an undefined system holds one text, across the whole row. Spans
    // change only with the outcome: clearing them repaints the whole table.
    const bool undefined = model_->Outcome() == SolveOutcome::kUndefined;
    if (undefined != spanned_) {
        spanned_ = undefined;
        table_->clearSpans();
        if (undefined)
            table_->setSpan(model_->SolutionRow(), 0, 1, model_->columnCount());
    }
    const QModelIndex next = model_->NextIndex();
    if (next.isValid()) {
        table_->setCurrentIndex(next);
        KeepInView(next);
    } else {
        table_->clearSelection();
        table_->setCurrentIndex(QModelIndex());
    }
    // A solve brings the results into view, from the first unknown on.
    if (model_->HasSolutionRow() && !solved) {
        table_->horizontalScrollBar()->setValue(0);
        table_->scrollToBottom();
    }
}

void SystemTableWindow::ShowExactAnswer()
{
    // Only for the system the model shows: a batch may have gone on to the next.
    const ExactAnswer* answer
        = model_->Generation() == exact_->Generation() ? exact_->Answer() : nullptr;
    model_->SetExactAnswer(answer);
    summary_->setText(answer != nullptr ? FromUtf8(exact_texts::SummaryLine(*answer)) : QString());
    // Absent until there is something to say, so that the table looks as it did before a solve.
    summary_->setVisible(answer != nullptr);
}

// A cell that has left the view brings it over so that the cell is in the first column and
// row shown: the values after it then fall into view without a scroll, where a scroll repaints
// the whole table. Qt's own scrollTo() would move one column per value at the right edge.
void SystemTableWindow::KeepInView(const QModelIndex& cell)
{
    const QRect view = table_->viewport()->rect();
    const QRect at = table_->visualRect(cell);
    // Both scroll bars count whole columns and rows.
    if (at.left() < view.left() || at.right() > view.right())
        table_->horizontalScrollBar()->setValue(cell.column());
    if (at.top() < view.top() || at.bottom() > view.bottom())
        table_->verticalScrollBar()->setValue(cell.row());
}

void SystemTableWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        hide();
        ReturnKeyboard();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SystemTableWindow::closeEvent(QCloseEvent* event)
{
    // Closing only hides it: the next Ctrl+T shows it again where the user left it.
    event->accept();
    hide();
}

} // namespace tebrisol
