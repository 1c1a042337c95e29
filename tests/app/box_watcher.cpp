// The modal-box watcher for the window tests.
#include "box_watcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace tebrisol::test {

BoxWatcher::BoxWatcher(int closeKey, std::function<void(QMessageBox*)> whileShown)
    : closeKey_(closeKey)
    , whileShown_(std::move(whileShown))
{
    // Polls every 10 ms; the timer is a member, so polling stops when the watcher is destroyed.
    connect(&timer_, &QTimer::timeout, this, &BoxWatcher::Poll);
    timer_.start(10);
}

void BoxWatcher::Poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    // A box still shown after its key was sent is the one already answered: it is closed by force
    // and counted rather than recorded twice. answered_ is a QPointer, so a deleted box reads null
    // and never matches.
    if (box == answered_) {
        ++stuck;
        box->done(0);
        return;
    }
    answered_ = box;
    SeenBox s;
    s.title = box->windowTitle();
    s.text = box->text();
    s.format = box->textFormat();
    s.icon = box->icon();
    for (QAbstractButton* b : box->buttons())
        s.buttons << b->text().remove(u'&');
    s.modality = box->windowModality();
    s.geometry = box->geometry();
    s.frame = box->frameGeometry();
    seen << s;
    // Runs before the key is sent, so the callback sees the box still open.
    if (whileShown_)
        whileShown_(box);
    // The key goes where a user's would: to the box's focused button.
    QWidget* target = box->focusWidget() ? box->focusWidget() : box;
    // Qt::Key_Enter is the keypad's Enter, so it goes with KeypadModifier, as from a keyboard.
    QTest::keyClick(target, Qt::Key(closeKey_),
        closeKey_ == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
}

} // namespace tebrisol::test
