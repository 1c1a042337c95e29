// The program's message boxes: application-modal, their text fitted to the screen, centred.
#pragma once

#include <QMessageBox>

class QLabel;

namespace tebrisol {

// A QMessageBox that lays its text out for its screen and places itself in the middle of it
// once it knows its size; QMessageBox itself would wrap at about 500 pixels, grow past the
// bottom of the screen for a long text, and centre on its parent window.
//
// The text wraps at half the screen's available width (a word wider than that is broken over
// lines) and is shown whole when the box, its caption and its OK button then fit the screen.
// A text too tall for that keeps its first and its last ten lines (fewer on a small screen)
// with a line "…" between them; text() then returns what the box shows. A character typed at
// the box, which no button takes, is refused with the desktop's bell.
class CentredMessageBox : public QMessageBox {
    Q_OBJECT
public:
    CentredMessageBox(
        QMessageBox::Icon icon, const QString& title, const QString& text, QWidget* parent);

    // Shows the box modally; afterwards the parent window gets the keyboard back.
    int exec() override;

    // The simple message box: no icon, one OK button for both Enter and Esc, a carriage
    // return in the text starts a new line. Returns when the user closes it.
    static void ShowMessage(QWidget* parent, const QString& title, const QString& text);
    // The error box for an error that left an event handler: stop icon, one OK button.
    static void ShowError(QWidget* parent, const QString& title, const QString& text);
    // How many boxes have been shown so far: a screen reader has read each.
    static int Shown();

signals:
    // A character was typed at the box and refused; the bell rings for it.
    void typingRefused();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Lays the text out for the screen of the parent window.
    void FitToScreen();
    // Sets the label's text and width for lines at most `wrapWidth` pixels wide, at most
    // `maxLines` of them; returns how many lines it shows.
    int LayOutText(int wrapWidth, int maxLines);

    QString message_; // the whole text, its lines broken by '\n'
    QLabel* label_ = nullptr;
    int room_ = 0; // the height the box may take
    int wrapWidth_ = 0;
    int lineHeight_ = 1;
    int lines_ = 0; // shown
};

} // namespace tebrisol
