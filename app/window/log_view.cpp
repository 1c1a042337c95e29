// The log's text: the program's lines at the end, and the whole text for a file.
#include "app/window/log_view.h"

#include "app/texts/window_texts.h"
#include "app/window/deletion_keeper.h"
#include "app/window/heard_menu.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

namespace tebrisol {
namespace {

// Lines longer than this keep their layout's glyphs.
constexpr int kLongLineChars = 4096;

// While alive, the log's changes are the program's own: never undoable, and what the user
// typed before them can no longer be undone either.
class ProgramEdit {
public:
    explicit ProgramEdit(QPlainTextEdit& log)
        : log_(log)
    {
        log_.setUndoRedoEnabled(false);
    }
    ~ProgramEdit() { log_.setUndoRedoEnabled(true); }
    ProgramEdit(const ProgramEdit&) = delete;
    ProgramEdit& operator=(const ProgramEdit&) = delete;

private:
    QPlainTextEdit& log_;
};

} // namespace

LogView::LogView(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    // Undoable, so that one keystroke over a selection cannot wipe the log for good.
    setPlainText(QString::fromUtf8(window_texts::kLogLine1) + u'\n'
        + QString::fromUtf8(window_texts::kLogLine2) + u'\n');
    deletion_ = new DeletionKeeper(*document());
}

// Every line in the log ends with a line break; text after the last break is a line the user
// is typing, which gets its break before the new lines go in.
int LogView::InsertAtEnd(const QString& lines)
{
    if (document()->isUndoAvailable()) {
        // Reading the user's deletion out of the history moves the caret; it goes back.
        const QTextCursor caret = textCursor();
        const int anchor = caret.anchor();
        const int position = caret.position();
        deletion_->Keep();
        QTextCursor back(document());
        back.setPosition(anchor);
        back.setPosition(position, QTextCursor::KeepAnchor);
        setTextCursor(back);
    }
    const ProgramEdit edit(*this);
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    const int first = cursor.blockNumber();
    const int breakAt = cursor.block().text().isEmpty() ? -1 : cursor.position();
    {
        // The text box would repaint its whole view after a change that adds lines, and a
        // line costs time to paint in proportion to its length: one huge line in view made
        // every later line slow. Only the lines from the first one changed are repainted.
        const QSignalBlocker quiet(document()->documentLayout());
        // One document change, not one per line: the text box lays out once.
        cursor.beginEditBlock();
        if (breakAt >= 0)
            cursor.insertBlock();
        cursor.insertText(lines);
        cursor.endEditBlock();
    }
    if (breakAt >= 0)
        deletion_->BreakAddedAt(breakAt);
    // A long line keeps its shaped glyphs: the text box would shape it again for every repaint
    // (a scroll by one line included), half a second for a value of 2 MB.
    for (QTextBlock block = document()->findBlockByNumber(first); block.isValid();
         block = block.next()) {
        if (block.length() > kLongLineChars)
            block.layout()->setCacheEnabled(true);
    }
    emit linesAdded(lines);
    // What the blocked layout would have said: the scroll bars follow the new size.
    emit document()->documentLayout()->documentSizeChanged(
        document()->documentLayout()->documentSize());
    return first;
}

QRect LogView::BlockRect(const QTextBlock& block) const
{
    return blockBoundingGeometry(block).translated(contentOffset()).toAlignedRect();
}

void LogView::RepaintFrom(int blockNumber)
{
    const int top = qMax(0, BlockRect(document()->findBlockByNumber(blockNumber)).top());
    if (top < viewport()->height())
        viewport()->update(0, top, viewport()->width(), viewport()->height() - top);
}

void LogView::InsertLines(const QString& lines)
{
    RepaintFrom(InsertAtEnd(lines));
}

void LogView::AppendLine(const QString& line)
{
    const int first = InsertAtEnd(line + u'\n');
    ShowEnd();
    // After the scroll, which moved what was on screen and repainted only what it uncovered.
    RepaintFrom(first);
}

void LogView::ShowEnd()
{
    moveCursor(QTextCursor::End);
}

bool LogView::RestoreKept()
{
    if (document()->isUndoAvailable() || !deletion_->HasKept())
        return false;
    const ProgramEdit edit(*this);
    deletion_->Restore();
    ensureCursorVisible();
    return true;
}

void LogView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Undo) && RestoreKept()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

QMenu* LogView::BuildMenu()
{
    QMenu* menu = createStandardContextMenu();
    // The toolkit's Undo knows only the text box's own history; past its end the kept deletion
    // is what Ctrl+Z undoes, so the entry does the same.
    if (QAction* undo = menu->findChild<QAction*>(QStringLiteral("edit-undo"));
        undo && !document()->isUndoAvailable() && deletion_->HasKept()) {
        undo->disconnect();
        undo->setEnabled(true);
        connect(undo, &QAction::triggered, this, &LogView::RestoreKept);
    }
    menu->addSeparator();
    const auto add
        = [&](const char* text, QKeySequence::StandardKey key, void (LogView::*chosen)()) {
              QAction* action = menu->addAction(QString::fromUtf8(text));
              // Shown beside the entry; the window's own shortcut handles the key.
              action->setShortcut(key);
              action->setShortcutContext(Qt::WidgetShortcut);
              action->setShortcutVisibleInContextMenu(true);
              connect(action, &QAction::triggered, this, chosen);
          };
    add(window_texts::kSaveLogEntry, QKeySequence::Save, &LogView::saveChosen);
    add(window_texts::kOpenFileEntry, QKeySequence::Open, &LogView::openChosen);
    return menu;
}

void LogView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = BuildMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    PopUpHeard(*menu, event->globalPos(), event->reason() == QContextMenuEvent::Keyboard);
}

QString LogView::LogText() const
{
    // The document separates its blocks by U+2029 and soft breaks by U+2028; a file wants LF.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

} // namespace tebrisol
