// The table of the system in its own window.
#include "app/table/system_table_window.h"

#include "app/table/exact_answer_watcher.h"
#include "app/table/system_table_model.h"
#include "app/table/system_table_view.h"
#include "app/table/system_text.h"
#include "app/table/table_placement.h"
#include "app/texts/utf8.h"
#include "app/texts/window_texts.h"
#include "app/window/heard_menu.h"
#include "dialogue/system_view.h"
#include "exact/exact_texts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QVBoxLayout>

#include <algorithm>

namespace tebrisol {
namespace {

// The least the window is cut to at the screen's edge, in lines of its text.
constexpr int kNarrowestInLines = 12;
// At the count prompt: wide enough for its one line, this many lines high.
constexpr int kEmptyHeightInLines = 8;
// A column is at least as wide as this text and its margins: a typical result's.
constexpr char kTypicalText[] = "-1.23456E+0030";

} // namespace

SystemTableWindow::SystemTableWindow(
    const EntryDialogue& dialogue, QWidget& mainWindow, std::function<QRect()> keepClear)
    : QWidget(&mainWindow, Qt::Tool)
    , main_(mainWindow)
    , keepClear_(std::move(keepClear))
    , model_(new SystemTableModel(dialogue, this))
    , table_(new SystemTableView(this))
    , summary_(new QLabel(this))
    , exact_(new ExactAnswerWatcher(dialogue, this))
{
    setObjectName(QStringLiteral("fmSystem"));
    setWindowTitle(QString::fromUtf8(window_texts::kSystemTitle));
    // Typing goes on in the input field while the table shows.
    setAttribute(Qt::WA_ShowWithoutActivating);

    table_->SetModel(model_);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    table_->setWordWrap(false);
    // The current cell is kept in view by KeepInView().
    table_->setAutoScroll(false);
    table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    table_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Highlighted sections would repaint both headers whole at every value.
    table_->horizontalHeader()->setHighlightSections(false);
    table_->verticalHeader()->setHighlightSections(false);
    // Sized by the program as values come (WidenColumns): sizing 101 columns to their
    // contents would read every cell at every value.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Not the window's title again, which a screen reader has just said.
    table_->setAccessibleName(QString::fromUtf8(window_texts::kGridName));
    table_->setAccessibleDescription(QString::fromUtf8(window_texts::kSystemDescription));
    // Tab leaves the grid for the line under it; the arrows move between cells.
    table_->setTabKeyNavigation(false);
    connect(table_, &SystemTableView::cellEdited, this, &SystemTableWindow::cellEdited);
    connect(table_, &SystemTableView::takeBackPressed, this, &SystemTableWindow::takeBackPressed);
    connect(table_, &SystemTableView::abandonPressed, this, &SystemTableWindow::abandonPressed);
    connect(table_, &SystemTableView::pasted, this, &SystemTableWindow::pasted);
    connect(table_, &SystemTableView::keyForField, this, &SystemTableWindow::keyForField);
    connect(model_, &QAbstractItemModel::dataChanged, this, &SystemTableWindow::WidenColumns);
    connect(model_, &QAbstractItemModel::modelReset, this, &SystemTableWindow::SizeSections);
    connect(table_->horizontalHeader(), &QHeaderView::sectionResized, this,
        [this](int column, int, int) {
            if (!sizing_ && !narrowedByHand_.contains(column))
                narrowedByHand_ << column;
        });

    summary_->setObjectName(QStringLiteral("lbExactSummary"));
    summary_->setWordWrap(true);
    summary_->setTextFormat(Qt::PlainText);
    // Reached by Tab and read like any text, its caret moved by the arrows.
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    summary_->setFocusPolicy(Qt::TabFocus);
    connect(exact_, &ExactAnswerWatcher::answered, this, [this] {
        ShowExactAnswer();
        FitAgain();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);
    const int margin = fontMetrics().height() / 4;
    summary_->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(summary_);
    summary_->hide();

    FollowFont(mainWindow.font());
}

QTableView* SystemTableWindow::Table() const
{
    return table_;
}

void SystemTableWindow::CreateMenu()
{
    menu_ = new QMenuBar(this);
    QMenu* menu = menu_->addMenu(QString::fromUtf8(window_texts::kTableMenu));
    // `own`: the key works in this window; else the grid or the main window has it. Either
    // way the entry only names it, so that no key is bound twice.
    const auto add = [&](const char* text, QKeySequence key, bool own, auto chosen) {
        QAction* action = menu->addAction(QString::fromUtf8(text));
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, chosen);
        if (own)
            connect(new QShortcut(key, this), &QShortcut::activated, this, chosen);
        return action;
    };
    add(window_texts::kCopyEntry, QKeySequence::Copy, false,
        [this] { QGuiApplication::clipboard()->setText(table_->SelectionText()); });
    add(window_texts::kSelectAllEntry, QKeySequence::SelectAll, false,
        [this] { table_->selectAll(); });
    menu->addSeparator();
    add(window_texts::kCopySystemEntry, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), true,
        [this] { CopySystem(); });
    add(window_texts::kCopySolutionEntry, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R), true,
        [this] { CopySolution(); });
    add(window_texts::kSaveSystemEntry, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), true,
        [this] { emit saveSystemRequested(); });
    menu->addSeparator();
    QAction* hide = add(window_texts::kHideTableEntry, QKeySequence(Qt::CTRL | Qt::Key_T), false,
        [this] { HideTable(); });
    hide->setShortcuts({ QKeySequence(Qt::CTRL | Qt::Key_T), QKeySequence(Qt::Key_Escape) });
}

void SystemTableWindow::CopySystem() const
{
    QGuiApplication::clipboard()->setText(SystemText(SystemView(model_->Dialogue())));
}

void SystemTableWindow::CopySolution() const
{
    QGuiApplication::clipboard()->setText(SolutionText(SystemView(model_->Dialogue())));
}

void SystemTableWindow::FollowFont(const QFont& font)
{
    setFont(font);
    const QFontMetrics metrics(font);
    // As high as the style's rows where the text fits them, higher for a larger font.
    QHeaderView* rows = table_->verticalHeader();
    const int rowHeight
        = std::max(style()->pixelMetric(QStyle::PM_HeaderDefaultSectionSizeVertical),
            metrics.height() * 3 / 2);
    rows->setMinimumSectionSize(std::min(rows->minimumSectionSize(), rowHeight));
    rows->setDefaultSectionSize(rowHeight);
    SizeSections();
}

void SystemTableWindow::SizeSections()
{
    const QFontMetrics metrics(font());
    widestChar_ = 0;
    for (const QChar c : QStringView(u"0123456789WM.,-+eE "))
        widestChar_ = std::max(widestChar_, metrics.horizontalAdvance(c));
    // The row headers as wide as the solution's from the start: the grid keeps its place when
    // the solve adds them.
    table_->verticalHeader()->setMinimumWidth(SolutionHeaderWidth());
    QHeaderView* columns = table_->horizontalHeader();
    const int margins = ColumnMargins();
    sizing_ = true;
    columns->setDefaultSectionSize(
        std::max(style()->pixelMetric(QStyle::PM_HeaderDefaultSectionSizeHorizontal),
            metrics.horizontalAdvance(QLatin1String(kTypicalText)) + margins));
    columns->resizeSections(QHeaderView::Interactive);
    for (int column = 0; column < model_->columnCount(); ++column)
        columns->resizeSection(
            column, std::max(columns->defaultSectionSize(), columns->sectionSizeHint(column)));
    sizing_ = false;
    narrowedByHand_.clear();
    if (model_->columnCount() > 0)
        WidenColumns(
            model_->index(0, 0), model_->index(model_->rowCount() - 1, model_->columnCount() - 1));
}

// What a column adds to its widest text: the cell's margins and a little room.
int SystemTableWindow::ColumnMargins() const
{
    return CellTextMargins(*table_) + 4;
}

// A column grows to its widest text as values come; one the user has sized keeps its width,
// and a cell cut there shows its whole text as its tool tip.
void SystemTableWindow::WidenColumns(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    QHeaderView* columns = table_->horizontalHeader();
    const QFontMetrics metrics(font());
    const int margins = ColumnMargins();
    sizing_ = true;
    for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
        if (narrowedByHand_.contains(column))
            continue;
        int widest = columns->sectionSize(column);
        // A text too short to be wider than the column, whatever its characters, is not
        // measured: a batch brings thousands.
        const qsizetype fits = (widest - margins) / std::max(1, widestChar_);
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
            // «Решение не определено!» spans the whole row.
            if (row == model_->SolutionRow() && model_->Outcome() == SolveOutcome::kUndefined)
                continue;
            const QString text = model_->data(model_->index(row, column)).toString();
            if (text.size() > fits)
                widest = std::max(widest, metrics.horizontalAdvance(text) + margins);
        }
        if (widest > columns->sectionSize(column))
            columns->resizeSection(column, widest);
    }
    sizing_ = false;
}

// The width the row header takes for `text`, as the header measures its sections.
int SystemTableWindow::RowHeaderWidth(const QString& text) const
{
    const QHeaderView* rows = table_->verticalHeader();
    QStyleOptionHeader option;
    option.initFrom(rows);
    option.orientation = Qt::Vertical;
    option.text = text;
    // Qt sizes a section for its text in bold, as a highlighted section shows it.
    QFont bold = rows->font();
    bold.setBold(true);
    option.fontMetrics = QFontMetrics(bold);
    return rows->style()
        ->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), rows)
        .width();
}

// The headers of the rows a solve adds.
int SystemTableWindow::SolutionHeaderWidth() const
{
    return std::max(RowHeaderWidth(QString::fromUtf8(window_texts::kSolutionHeader)),
        RowHeaderWidth(FromUtf8(exact_texts::kExactRowTitle)));
}

// The line under the grid: its text wrapped at `width`, or one line before it has come.
int SystemTableWindow::SummaryHeight(int width) const
{
    const QMargins margins = summary_->contentsMargins();
    const int text = summary_->text().isEmpty()
        ? summary_->fontMetrics().height() + margins.top() + margins.bottom()
        : summary_->heightForWidth(width);
    return text + std::max(0, layout()->spacing());
}

QSize SystemTableWindow::WholeGridSize() const
{
    const int frame = 2 * table_->frameWidth();
    const int line = fontMetrics().height();
    const int menu = menu_->sizeHint().height();
    if (model_->columnCount() == 0) {
        const int note
            = fontMetrics().horizontalAdvance(QString::fromUtf8(window_texts::kEmptySystemNote));
        return QSize(std::max(note + 2 * line, kNarrowestInLines * line) + frame,
            menu + kEmptyHeightInLines * line + frame);
    }
    const QHeaderView* columns = table_->horizontalHeader();
    const QHeaderView* rows = table_->verticalHeader();
    // The solution's and the exact rows too, which come with the last value, with their
    // headers and the line under the grid.
    const int solution = model_->HasSolutionRow() ? 0 : 2 * rows->defaultSectionSize();
    const int header = std::max(rows->sizeHint().width(), SolutionHeaderWidth());
    const int w = header + columns->length() + frame;
    const int h = menu + columns->sizeHint().height() + rows->length() + solution + frame
        + SummaryHeight(w);
    return QSize(w, h);
}

// The least that still shows the solution's and the exact rows whole, with both scroll bars,
// and a column beside the row header.
QSize SystemTableWindow::LeastSize() const
{
    const int frame = 2 * table_->frameWidth();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table_);
    const int header = SolutionHeaderWidth();
    const int w = std::max(kNarrowestInLines * fontMetrics().height(),
        header + table_->horizontalHeader()->defaultSectionSize() + bar + frame);
    const int h = menu_->sizeHint().height() + table_->horizontalHeader()->sizeHint().height()
        + 2 * table_->verticalHeader()->defaultSectionSize() + bar + frame + SummaryHeight(w);
    return QSize(w, h);
}

// Sized to show the whole grid, placed by the main window; the frame is taken to be the main
// window's.
void SystemTableWindow::Fit()
{
    const QRect outer = main_.frameGeometry();
    const QScreen* screen = main_.screen();
    const QRect room = screen ? screen->availableGeometry() : outer;
    const QSize frame(outer.width() - main_.width(), outer.height() - main_.height());
    const QRect keep = keepClear_ ? keepClear_() : QRect();
    fittedFor_ = WholeGridSize();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table_);
    const QRect at = PlaceTable(room, outer, keep.isNull() ? outer.bottom() + 1 : keep.top(),
        fittedFor_ + frame, LeastSize() + frame, QSize(bar, bar));
    const QRect client(at.topLeft(), at.size() - frame);
    resize(client.size());
    move(client.topLeft());
    fitted_ = QRect(at.topLeft(), size());
}

// The frame where Fit() put it (a window manager puts its frame there and the window inside),
// at the size it gave. On Wayland the compositor places it, and the program never learns where.
bool SystemTableWindow::AsFitted() const
{
    const bool placed = QGuiApplication::platformName().startsWith(QLatin1String("wayland"))
        || frameGeometry().topLeft() == fitted_.topLeft();
    return placed && size() == fitted_.size();
}

// A solve adds the row headers' texts and the line under the grid, and the exact answer widens
// columns: a window the user has not sized grows to show them.
void SystemTableWindow::FitAgain()
{
    if (AsFitted() && WholeGridSize() != fittedFor_)
        Fit();
}

void SystemTableWindow::Remember()
{
    remember_ = true;
    bool shown = false;
    placed_ = RestoreTableState(*this, shown);
    // By the time the program quits, closing the main window has hidden this one too.
    connect(qApp, &QCoreApplication::aboutToQuit, this,
        [this] { SaveTableState(*this, shownByUser_); });
    if (shown)
        Toggle();
}

void SystemTableWindow::Toggle()
{
    if (isVisible()) {
        HideTable();
        return;
    }
    // Made when first shown: a menu bar asks the style for its icons, whose reading loads every
    // image format plugin, and the program's start need not wait for that.
    if (menu_ == nullptr) {
        CreateMenu();
        layout()->setMenuBar(menu_);
        OpenMenuBarByKeyboard(*this, *menu_);
    }
    if (!placed_) {
        placed_ = true;
        model_->Refresh();
        SizeSections();
        Fit();
    }
    shownByUser_ = true;
    show();
    Refresh();
}

void SystemTableWindow::HideTable()
{
    table_->CancelEdit();
    hide();
    shownByUser_ = false;
    if (remember_)
        SaveTableState(*this, false);
    // The keyboard goes back to the input field.
    emit hiddenByUser();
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
    const int corrections = model_->Corrections();
    model_->Refresh();
    ShowExactAnswer();
    // A new grid gets the window's size to show it whole, unless the user has sized it.
    if (model_->Generation() != generation && AsFitted())
        Fit();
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
    const bool solvedNow = model_->HasSolutionRow()
        && (!solved || model_->Corrections() != corrections || model_->Generation() != generation);
    table_->setAccessibleDescription(QString::fromUtf8(model_->HasSolutionRow() && !next.isValid()
            ? window_texts::kSolvedSystemDescription
            : window_texts::kSystemDescription));
    if (next.isValid()) {
        table_->MarkCell(next);
        KeepInView(next);
    } else if (model_->HasSolutionRow()) {
        // A new solve marks its first result; a solve again keeps the cell the user corrected.
        if ((solvedNow && (!solved || model_->Generation() != generation))
            || !table_->currentIndex().isValid())
            table_->MarkCell(model_->index(model_->SolutionRow(), 0));
    } else {
        table_->clearSelection();
        table_->setCurrentIndex(QModelIndex());
    }
    // A solve brings the results into view, from the first unknown on; a solve again keeps
    // the corrected column in view.
    if (solvedNow) {
        FitAgain();
        if (!solved)
            table_->horizontalScrollBar()->setValue(0);
        const int column = solved ? table_->columnAt(0) : 0;
        // The «Точно» row below it too.
        table_->BringIntoView(model_->index(model_->ExactRow(), std::max(0, column)));
        table_->BringIntoView(model_->index(model_->SolutionRow(), std::max(0, column)));
    }
}

void SystemTableWindow::ShowExactAnswer()
{
    // Only for the system the model shows: a batch may have gone on to the next.
    const ExactAnswer* answer
        = model_->Generation() == exact_->Generation() ? exact_->Answer() : nullptr;
    model_->SetExactAnswer(answer);
    const QString said = summary_->text();
    summary_->setText(answer != nullptr ? FromUtf8(exact_texts::SummaryLine(*answer)) : QString());
    // Absent until there is something to say, so that the table looks as it did before a solve.
    summary_->setVisible(answer != nullptr);
    if (answer != nullptr && summary_->text() != said && isVisible())
        emit summaryChanged(summary_->text());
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
        HideTable();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SystemTableWindow::closeEvent(QCloseEvent* event)
{
    // Closing only hides it: the next Ctrl+T shows it again where the user left it. Closed
    // with the main window, it stays shown for the next run.
    event->accept();
    if (event->spontaneous())
        HideTable();
    else
        hide();
}

} // namespace tebrisol
