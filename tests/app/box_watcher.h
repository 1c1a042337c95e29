// Answers the modal message boxes a test triggers: records each one, then closes it by a key.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace tebrisol::test {

struct SeenBox {
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    Qt::WindowModality modality = Qt::NonModal;
    QRect geometry;
    QRect frame;
};

// While alive, polls QApplication::activeModalWidget(). For each new box it records what it
// shows, runs `whileShown` with the box still open, then sends `closeKey` to it. A box that
// the key does not close is closed by force and counted in `stuck`, so a test fails instead
// of hanging.
class BoxWatcher : public QObject {
public:
    explicit BoxWatcher(
        int closeKey = Qt::Key_Return, std::function<void(QMessageBox*)> whileShown = {});

    QList<SeenBox> seen;
    int stuck = 0;

private:
    void Poll();

    int closeKey_;
    std::function<void(QMessageBox*)> whileShown_;
    QPointer<QMessageBox> answered_;
    QTimer timer_;
};

} // namespace tebrisol::test
