// The log's text: the program's lines at the end, and the whole text for a file.
#include "app/log_view.h"

#include "app/window_texts.h"

#include <QTextBlock>
#include <QTextCursor>

namespace tebrisol {
namespace {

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
}

// Every line in the log ends with a line break; text after the last break is a line the user
// is typing, which gets its break before the new lines go in.
void LogView::InsertLines(const QString& lines)
{
    const ProgramEdit edit(*this);
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // One document change, not one per line: the text box lays out once.
    cursor.beginEditBlock();
    if (!cursor.block().text().isEmpty())
        cursor.insertBlock();
    cursor.insertText(lines);
    cursor.endEditBlock();
}

void LogView::AppendLine(const QString& line)
{
    InsertLines(line + u'\n');
    ShowEnd();
}

void LogView::ShowEnd()
{
    moveCursor(QTextCursor::End);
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
