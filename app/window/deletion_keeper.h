// app/window/: the main window's controls with behaviour of their own: the log and its kept
// deletion, the input field's pastes and its long texts drawn in view, the Enter key, and the
// undo keys and menu.
//
// Keeps the user's last deletion in the log undoable after the program has added lines, which
// otherwise end the text box's undo history.
#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QTextDocument;

namespace tebrisol {

// Follows the user's changes to `document` since the program's last edit as one range. Before
// the next program edit, Keep() takes from the text box's own history what that range replaced,
// if it removed anything: one copy of what the user deleted, never a record per line. Restore()
// puts it back in place of what replaced it, as long as no later change has touched that range.
class DeletionKeeper : public QObject {
public:
    explicit DeletionKeeper(QTextDocument& document);

    // Call before a program edit, while the undo history still holds the user's changes.
    void Keep();
    // The program has ended the user's last line with a break at `position`: a kept deletion
    // that ended its own line takes the break back with it.
    void BreakAddedAt(int position);
    bool HasKept() const { return kept_.has_value(); }
    // Puts the kept deletion back, if there is one. The caller keeps it off the undo history.
    void Restore();

private:
    void Changed(int position, int removed, int added);

    struct Range {
        int from = 0;
        int length = 0; // now in the text
        int replaced = 0; // characters of the text before it that it replaced
    };
    struct Deletion {
        int from = 0;
        int length = 0; // of what replaced it
        QString removed;
    };

    QTextDocument& document_;
    std::optional<Range> changed_; // by the user since the program's last edit
    std::optional<Deletion> kept_;
    bool following_ = true;
};

} // namespace tebrisol
