// Builds and shows the program's message boxes.
#include "app/centred_message_box.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace tebrisol {
namespace {

// QMessageBox wraps only between words and clips a word longer than it may grow, such as a
// long refused input; so such a word is broken into lines no wider than a third of the screen.
QString BreakLongWords(const QString& text, const QFontMetrics& metrics, int screenWidth)
{
    const int limit = std::max(100, screenWidth / 3);
    QString out;
    int wordWidth = 0; // of the run since the last blank or line break
    for (const QChar c : text) {
        if (c == u'\n' || c == u' ') {
            wordWidth = 0;
        } else {
            const int w = metrics.horizontalAdvance(c);
            if (wordWidth > 0 && wordWidth + w > limit && !c.isLowSurrogate()) {
                out += u'\n';
                wordWidth = 0;
            }
            wordWidth += w;
        }
        out += c;
    }
    return out;
}

} // namespace

CentredMessageBox::CentredMessageBox(
    QMessageBox::Icon icon, const QString& title, const QString& text, QWidget* parent)
    : QMessageBox(icon, title, text, QMessageBox::NoButton, parent)
{
    // The text can echo what the user typed; it must never be taken for markup.
    setTextFormat(Qt::PlainText);
    setWindowModality(Qt::ApplicationModal);
    QPushButton* ok = addButton(QMessageBox::Ok);
    setDefaultButton(ok);
    setEscapeButton(ok);
}

int CentredMessageBox::exec()
{
    const int result = QMessageBox::exec();
    // Not every platform hands the keyboard back to the window behind a closed box (the
    // offscreen one does not); where the window manager does, this changes nothing.
    if (QWidget* p = parentWidget())
        p->activateWindow();
    return result;
}

void CentredMessageBox::ShowMessage(QWidget* parent, const QString& title, const QString& text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    CentredMessageBox box(QMessageBox::NoIcon, title, QString(), parent);
    const QScreen* s = box.screen();
    box.setText(BreakLongWords(lines, box.fontMetrics(), s ? s->availableGeometry().width() : 800));
    box.exec();
}

void CentredMessageBox::ShowError(QWidget* parent, const QString& title, const QString& text)
{
    CentredMessageBox box(QMessageBox::Critical, title, text, parent);
    box.exec();
}

void CentredMessageBox::showEvent(QShowEvent* event)
{
    // QMessageBox settles its size in its own showEvent, so centre after it.
    QMessageBox::showEvent(event);
    CentreOnScreen(*this);
}

void CentreOnScreen(QWidget& window)
{
    const QScreen* s = window.screen();
    if (!s)
        return;
    // The frame is centred when its margins are known; before the window is mapped they are
    // often zero, and then the client area is.
    const QRect client = window.geometry();
    const QRect frame = window.frameGeometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
        frame.right() - client.right(), frame.bottom() - client.bottom());
    const QRect centred = QStyle::alignedRect(
        Qt::LeftToRight, Qt::AlignCenter, frame.size(), s->availableGeometry());
    window.setGeometry(centred.marginsRemoved(margins));
}

} // namespace tebrisol
