// app/help/: the help window (F1), made from the program's own lists of keys and options.
//
// The help window «Справка»: what the program does, its keys, batches and files, the table and
// the command line.
#pragma once

#include <QDialog>

#include <functional>

class QKeyEvent;
class QTextBrowser;

namespace tebrisol {

// Non-modal, beside the main window, which moves aside to make room where the screen has it,
// and never over its input row (PlaceBeside()); Esc or Close closes it. Its text is one
// read-only text box with a caret, which a screen reader reads line by line as the arrows move
// it; the keys come from kWindowKeys. A value typed while the help has the keyboard, in its
// text or on its Close button, is not lost: its keys go on to keyForField (Space still presses
// the button).
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    // `keepClearTop` gives where the main window's input row starts, on the screen.
    HelpWindow(QWidget& main, std::function<int()> keepClearTop);

    // Shows it, or raises it if it is open, with the keyboard in its text.
    void Open();
    // The help as plain text, as a screen reader gets it.
    QString PlainText() const;

signals:
    // A character, Enter, Backspace (with the undo keys' modifiers too) or the paste key
    // typed in the help's text, for the input field.
    void keyForField(QKeyEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& main_;
    std::function<int()> keepClearTop_;
    QTextBrowser* text_;
    QWidget* close_;
    bool placed_ = false;
};

// The help's text, HTML.
QString HelpHtml();

} // namespace tebrisol
