// The progress dialog: Cancel by a click or Esc only.
#include "app/batch_entry/progress_dialog.h"

#include "app/desktop/desktop_settings.h"
#include "app/texts/window_texts.h"

#include <QProgressDialog>
#include <QPushButton>

namespace tebrisol {

QProgressDialog* ShowProgressDialog(QWidget& window, int maximum)
{
    auto* progress = new QProgressDialog(&window);
    progress->setAttribute(Qt::WA_DeleteOnClose);
    progress->setWindowModality(Qt::NonModal);
    progress->setWindowTitle(ApplicationTitle());
    // The dialog's own button is kept: a second one would bring a second Esc shortcut, and two
    // make Esc ambiguous, so that it did nothing.
    progress->setCancelButtonText(QString::fromUtf8(window_texts::kCancelCaption));
    if (auto* cancel = progress->findChild<QPushButton*>()) {
        cancel->setAutoDefault(false);
        cancel->setDefault(false);
        // Focused, it took Space as a click.
        cancel->setFocusPolicy(Qt::NoFocus);
    }
    QObject::connect(progress, &QDialog::rejected, progress, &QProgressDialog::cancel);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setMinimumDuration(0);
    progress->setRange(0, maximum);
    progress->show();
    return progress;
}

} // namespace tebrisol
