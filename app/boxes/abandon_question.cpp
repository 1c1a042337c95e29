// The Yes/No question before a system is abandoned.
#include "app/boxes/abandon_question.h"

#include "app/boxes/centred_message_box.h"

#include <QPushButton>

namespace tebrisol {

bool AskAbandon(QWidget* parent, const QString& title, const QString& question)
{
    CentredMessageBox box(QMessageBox::NoIcon, title, question, parent);
    // The program's box comes with OK; a question has Yes and No instead.
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    box.removeButton(ok);
    delete ok;
    QPushButton* yes = box.addButton(QMessageBox::Yes);
    QPushButton* no = box.addButton(QMessageBox::No);
    // In English as the design has them, whatever language Qt's own texts are in.
    yes->setText(QStringLiteral("&Yes"));
    no->setText(QStringLiteral("&No"));
    // A slip of Enter must not lose the values typed so far.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

} // namespace tebrisol
