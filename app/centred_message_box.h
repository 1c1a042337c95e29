// The program's message boxes, application-modal, and the centring of its windows on the screen.
#pragma once

#include <QMessageBox>

namespace tebrisol {

// A QMessageBox that places itself in the middle of its screen once it knows its size;
// QMessageBox itself would centre on its parent window.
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

protected:
    void showEvent(QShowEvent* event) override;
};

// Centres a top-level window on its screen.
void CentreOnScreen(QWidget& window);

} // namespace tebrisol
