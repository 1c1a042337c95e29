// Pastes into the input field: a block of values becomes a batch, anything else goes in.
#include "app/window/input_field.h"

#include "app/desktop/typed_keys.h"
#include "app/window/text_in_view.h"
#include "files/text_file.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace tebrisol {
namespace {

// A line break or a tab cannot be typed into the field, so only a block of values brings one.
bool IsBatch(const QString& text)
{
    return text.contains(u'\n') || text.contains(u'\r') || text.contains(u'\t');
}

} // namespace

InputField::InputField(QWidget* parent)
    : QLineEdit(parent)
{
    // Every way in (the keys, a paste, a drop, a file) obeys the one size limit.
    setMaxLength(int(kMaxTextFileBytes));
    // The caret's blink finds the caret's place from the start of the text each time; a long
    // text is drawn with a steady caret instead (PaintTextInView), so its blink is held.
    for (QObject* child : children()) {
        if (qstrcmp(child->metaObject()->className(), "QWidgetLineControl") == 0)
            child->installEventFilter(this);
    }
    // Any other way a block gets in (the context menu's Paste, an input method) is caught once
    // the edit is done, and the field's text goes as a batch after all.
    connect(
        this, &QLineEdit::textEdited, this,
        [this] {
            if (IsBatch(text()))
                emit batchPasted(text());
        },
        Qt::QueuedConnection);
}

QString InputField::TextAfterPaste(const QString& clip) const
{
    QString result = text();
    if (hasSelectedText()) {
        const qsizetype start = selectionStart();
        result.replace(start, selectedText().size(), clip);
    } else {
        result.insert(cursorPosition(), clip);
    }
    return result;
}

bool InputField::PastedBatch(QClipboard::Mode mode)
{
    if (isReadOnly())
        return false;
    const QString clip = QGuiApplication::clipboard()->text(mode);
    // One line past the limit is refused whole, as a block is, not cut to what the field holds.
    if (!IsBatch(clip) && BatchSizeError(TextAfterPaste(clip)).isEmpty())
        return false;
    emit batchPasted(TextAfterPaste(clip));
    return true;
}

void InputField::PasteChecked()
{
    if (!PastedBatch(QClipboard::Clipboard))
        paste();
}

bool InputField::RefusedOverLimit(const QString& added)
{
    // The line edit would drop what goes past its length without a word.
    if (isReadOnly() || text().size() - selectedText().size() + added.size() <= maxLength())
        return false;
    emit batchPasted(TextAfterPaste(added));
    return true;
}

void InputField::keyPressEvent(QKeyEvent* event)
{
    if (IsTyping(*event) && RefusedOverLimit(event->text())) {
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        // Where the desktop keeps Ctrl+Shift+Insert for the selection, as the line edit does.
        const bool selection = event->key() == Qt::Key_Insert
            && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
            && QGuiApplication::clipboard()->supportsSelection();
        if (PastedBatch(selection ? QClipboard::Selection : QClipboard::Clipboard)) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void InputField::inputMethodEvent(QInputMethodEvent* event)
{
    if (!event->commitString().isEmpty() && RefusedOverLimit(event->commitString())) {
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void InputField::mouseReleaseEvent(QMouseEvent* event)
{
    // The press has put the cursor where the button went down, which is where a middle-button
    // paste of the selection goes.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()
        && !isReadOnly()) {
        deselect();
        if (PastedBatch(QClipboard::Selection))
            return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

bool InputField::eventFilter(QObject* watched, QEvent* event)
{
    return (event->type() == QEvent::Timer && text().size() > kLongFieldText)
        || QLineEdit::eventFilter(watched, event);
}

void InputField::paintEvent(QPaintEvent* event)
{
    if (text().size() > kLongFieldText && echoMode() == QLineEdit::Normal)
        PaintTextInView(*this);
    else
        QLineEdit::paintEvent(event);
}

} // namespace tebrisol
