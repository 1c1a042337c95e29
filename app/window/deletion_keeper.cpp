// The user's last deletion in the log, kept across the program's lines.
#include "app/window/deletion_keeper.h"

#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace tebrisol {

DeletionKeeper::DeletionKeeper(QTextDocument& document)
    : QObject(&document)
    , document_(document)
{
    connect(&document, &QTextDocument::contentsChange, this, &DeletionKeeper::Changed);
}

void DeletionKeeper::Changed(int position, int removed, int added)
{
    if (!following_)
        return;
    // A change at the end of what replaced the deletion (the program's lines go there) is after
    // it, even when nothing replaced it.
    if (kept_ && position < kept_->from + kept_->length) {
        if (position + removed <= kept_->from)
            kept_->from += added - removed;
        else
            kept_.reset(); // what replaced the deletion has changed
    }
    // The program's edits end the undo history; only the user's count here.
    if (!document_.isUndoRedoEnabled())
        return;
    if (!changed_) {
        changed_ = Range { position, added, removed };
        return;
    }
    // One range over both, in the text as it was before this change, then after it.
    const int from = std::min(changed_->from, position);
    const int to = std::max(changed_->from + changed_->length, position + removed);
    changed_->replaced += (to - from) - changed_->length;
    changed_->from = from;
    changed_->length = to - from - removed + added;
}

void DeletionKeeper::Keep()
{
    if (!changed_ || !document_.isUndoAvailable()) {
        changed_.reset();
        return;
    }
    const Range range = *changed_;
    changed_.reset();
    // The text as it was is only in the undo history: undone, read, and redone.
    following_ = false;
    int steps = 0;
    while (document_.isUndoAvailable()) {
        document_.undo();
        ++steps;
    }
    QTextCursor cursor(&document_);
    cursor.setPosition(range.from);
    cursor.setPosition(range.from + range.replaced, QTextCursor::KeepAnchor);
    const QString removed = cursor.selectedText();
    while (steps-- > 0)
        document_.redo();
    following_ = true;
    if (!removed.isEmpty())
        kept_ = Deletion { range.from, range.length, removed };
}

void DeletionKeeper::BreakAddedAt(int position)
{
    if (kept_ && position == kept_->from + kept_->length
        && kept_->removed.endsWith(QChar::ParagraphSeparator))
        ++kept_->length;
}

void DeletionKeeper::Restore()
{
    if (!kept_)
        return;
    const Deletion deletion = *kept_;
    kept_.reset();
    following_ = false;
    QTextCursor cursor(&document_);
    cursor.setPosition(deletion.from);
    cursor.setPosition(deletion.from + deletion.length, QTextCursor::KeepAnchor);
    cursor.insertText(deletion.removed);
    following_ = true;
}

} // namespace tebrisol
