// app/speech/: what a screen reader is told beyond what the controls say themselves: each
// dialogue operation's outcome, the words for keys that change nothing in the log, and tool
// tips, also shown from the keyboard.
//
// Tells a screen reader the outcome of each dialogue operation, as one notification.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <string_view>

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
// input) says nothing. After a box the prompt is left out: the input field says it as it gets
// the keyboard back.
//
// A batch that solves more than one system says each one's results as it is solved, from the
// lines the window holds back (HeldLine(), while `batchRunning`): "Система 1: X(1)= 2.00000.
// X(2)= 1.00000.", the first few so; after them at most one "Решено систем: 57." a second; and at
// its end, with the count taken, the last one's in full: "Принято значений: 21. Система 3: X(1)=
// ... Введите количество ...".
class Announcer : public QObject {
    Q_OBJECT
public:
    Announcer(QWidget& window, LogView& log, QLabel& prompt, const EntryDialogue& dialogue,
        std::function<bool()> batchRunning);

    // The last notification, for the tests (none before the first): its accessible name is
    // the last text said.
    QWidget* Notice() const { return notice_; }

    // Systems a batch says one by one before it only counts them.
    static constexpr int kSystemsOneByOne = 5;

public slots:
    void OperationEnded();
    // A word for what changed nothing in the log, with the prompt after it.
    void Say(const QString& text);
    // A text alone, such as the table's line under the grid as it comes.
    void Tell(const QString& text);
    // A line a batch gave, long before the log shows it.
    void HeldLine(std::string_view line);

signals:
    void announced(const QString& text);

private:
    void LinesAdded(const QString& lines);
    void Take(std::string_view line);
    // A batch's system whose results have all come, the next one begun.
    void SystemSolved();
    QString ResultsText() const;
    void Notify(const QString& text);

    QWidget& window_;
    QWidget* notice_ = nullptr;
    QList<QWidget*> earlier_; // hidden, the oldest first
    QLabel& prompt_;
    const EntryDialogue& dialogue_;
    std::function<bool()> batchRunning_;
    std::int64_t takenBefore_ = 0;
    QStringList lines_; // since the last operation, the first few hundred
    bool more_ = false; // more lines than kept
    QStringList results_; // the last run of result lines
    bool inResults_ = false;
    bool resultsSaid_ = false; // results_ said already, in full
    int solved_ = 0; // systems a batch under way has solved, the last results_ among them
    QElapsedTimer sinceSaid_; // in a batch, since the last notification
    int boxesBefore_ = 0;
};

} // namespace tebrisol
