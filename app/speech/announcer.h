// app/speech/: what a screen reader is told beyond what the controls say themselves: each
// dialogue operation's outcome.
//
// Tells a screen reader the outcome of each dialogue operation, as one notification.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>

class QLabel;
class QWidget;

namespace tebrisol {

class EntryDialogue;
class LogView;

// Gathers the program's lines as `log` takes them and, when a dialogue operation has ended
// (OperationEnded()), says what it did and the prompt now in `prompt`, through a notification
// in `window` that has no size, so nothing on screen changes (a new widget each time):
//   a value:      "Количество уравнений: 2. Введите 1-й коэффициент 1-го уравнения:"
//   a solve:      "Свободный член 2-го уравнения равен: 1. X(1)= 2.00000. X(2)= 1.00000.
//                  Введите количество уравнений (не более 100):"
//   a batch (more than one value taken): "Принято значений: 7. X(1)= 2.00000. X(2)= 1.00000.
//                  Введите количество уравнений (не более 100):", the last system's results.
// An operation that added no line to the log (a refusal, whose box is read instead, or blank
// input) says nothing.
class Announcer : public QObject {
    Q_OBJECT
public:
    Announcer(QWidget& window, LogView& log, QLabel& prompt, const EntryDialogue& dialogue);

    // The last notification, for the tests (none before the first): its accessible name is
    // the last text said.
    QWidget* Notice() const { return notice_; }

public slots:
    void OperationEnded();

signals:
    void announced(const QString& text);

private:
    void LinesAdded(const QString& lines);

    QWidget& window_;
    QWidget* notice_ = nullptr;
    QList<QWidget*> earlier_; // hidden, the oldest first
    QLabel& prompt_;
    const EntryDialogue& dialogue_;
    std::int64_t takenBefore_ = 0;
    QStringList lines_; // since the last operation, the first few hundred
    bool more_ = false; // more lines than kept
    QStringList results_; // the last run of result lines
    bool inResults_ = false;
};

} // namespace tebrisol
