// The log mmOutput: a plain text box that takes the program's lines at its end, out of the undo
// history, and gives its text back with LF line ends.
#pragma once

#include <QPlainTextEdit>
#include <QRect>

class QMenu;

namespace tebrisol {

class DeletionKeeper;

// The user may type in the log and undo that; the program's own lines are never undoable, so
// that no undo history builds up across them (one record per line would hold the whole log a
// second time). The user's last deletion stays undoable across them: Ctrl+Z, once the edits
// since the program's last line are undone, puts it back. It starts with the design's two
// opening lines.
class LogView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LogView(QWidget* parent = nullptr);

    // Appends lines, each ended by '\n', at the end of the log as one change; the view stays
    // where it is.
    void InsertLines(const QString& lines);
    // Appends one line and scrolls the end of the log into view.
    void AppendLine(const QString& line);
    // Puts the caret at the end, which scrolls it into view.
    void ShowEnd();
    // The whole text, lines ended by LF.
    QString LogText() const;
    // Where a block is drawn in the view.
    QRect BlockRect(const QTextBlock& block) const;
    // The context menu as it would pop up now: the text box's own entries, then saving the log
    // and opening a file of values; the caller owns it. Its Undo puts the kept deletion back,
    // as Ctrl+Z does.
    QMenu* BuildMenu();

signals:
    // The program's lines just added, each ended by '\n'.
    void linesAdded(const QString& lines);
    void saveChosen();
    void openChosen();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Ctrl+Z once the text box has nothing left to undo: the kept deletion goes back. False if
    // there is none to restore.
    bool RestoreKept();
    // Appends the lines; returns the number of the first block that changed.
    int InsertAtEnd(const QString& lines);
    // Repaints the view from that block down.
    void RepaintFrom(int blockNumber);

    DeletionKeeper* deletion_ = nullptr;
};

} // namespace tebrisol
