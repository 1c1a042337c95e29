// Each operation's log lines and the new prompt, as one spoken notification.
#include "app/speech/announcer.h"

#include "app/boxes/centred_message_box.h"
#include "app/desktop/accessible_roles.h"
#include "app/texts/utf8.h"
#include "app/texts/window_texts.h"
#include "app/window/log_view.h"
#include "dialogue/entry_dialogue.h"
#include "dialogue/texts.h"

#include <QLabel>
#include <QWidget>

#include <string>

namespace tebrisol {
namespace {

// A solve of 100 unknowns and its free term fit; a longer text is a batch's anyway.
constexpr qsizetype kKeptLines = 256;
constexpr qsizetype kKeptNotices = 8;
// In a batch, past the first few systems: at most one count of them this often.
constexpr qint64 kCountEveryMs = 1000;

// Blanks run together (the results are padded to a column) and the line ends as a sentence.
QString Spoken(const QString& line)
{
    QString text = line.simplified();
    if (!text.isEmpty() && !QStringLiteral(".:!?").contains(text.back()))
        text += u'.';
    return text;
}

bool IsResult(std::string_view line)
{
    static const std::string unknown = texts::UnknownName(1).substr(0, 2); // "X("
    return line.starts_with(unknown) || line == texts::kUndefinedSolution;
}

} // namespace

Announcer::Announcer(QWidget& window, LogView& log, QLabel& prompt, const EntryDialogue& dialogue,
    std::function<bool()> batchRunning)
    : QObject(&window)
    , window_(window)
    , prompt_(prompt)
    , dialogue_(dialogue)
    , batchRunning_(std::move(batchRunning))
    , takenBefore_(dialogue.ValuesTaken())
    , boxesBefore_(CentredMessageBox::Shown())
{
    connect(&log, &LogView::linesAdded, this, &Announcer::LinesAdded);
}

void Announcer::HeldLine(std::string_view line)
{
    if (!line.empty())
        Take(line);
}

void Announcer::LinesAdded(const QString& lines)
{
    // Held back, they have been taken already.
    if (batchRunning_())
        return;
    for (const QString& line : lines.split(u'\n', Qt::SkipEmptyParts))
        Take(line.toStdString());
}

// In a batch, for every line: only what is kept is converted.
void Announcer::Take(std::string_view line)
{
    if (IsResult(line)) {
        if (!inResults_) {
            results_.clear();
            resultsSaid_ = false;
        }
        inResults_ = true;
        results_ << FromUtf8(line);
    } else {
        if (inResults_ && batchRunning_())
            SystemSolved();
        inResults_ = false;
    }
    if (lines_.size() < kKeptLines)
        lines_ << FromUtf8(line);
    else
        more_ = true;
}

QString Announcer::ResultsText() const
{
    QStringList said;
    for (const QString& line : results_)
        said << Spoken(line);
    return said.join(u' ');
}

void Announcer::SystemSolved()
{
    ++solved_;
    if (solved_ <= kSystemsOneByOne) {
        resultsSaid_ = true;
        Notify(QString::fromUtf8(window_texts::kBatchSystem).arg(solved_) + u' ' + ResultsText());
    } else if (!sinceSaid_.isValid() || sinceSaid_.elapsed() >= kCountEveryMs) {
        Notify(QString::fromUtf8(window_texts::kBatchSolved).arg(solved_));
    }
}

void Announcer::OperationEnded()
{
    const std::int64_t taken = dialogue_.ValuesTaken() - takenBefore_;
    takenBefore_ = dialogue_.ValuesTaken();
    // A box was read and closed meanwhile: the field names the prompt as the keyboard returns.
    const int boxes = CentredMessageBox::Shown();
    const bool promptSaidAgain = boxes != boxesBefore_;
    boxesBefore_ = boxes;
    if (lines_.isEmpty()) {
        results_.clear();
        solved_ = 0;
        return;
    }
    QStringList said;
    if (taken > 1 || more_) {
        said << QString::fromUtf8(window_texts::kBatchTaken).arg(taken);
        // The last system solved, in full, unless it was said one by one.
        const int last = solved_ + (inResults_ ? 1 : 0);
        if (last > kSystemsOneByOne)
            said << QString::fromUtf8(window_texts::kBatchSolved).arg(last);
        if (!results_.isEmpty() && !resultsSaid_) {
            if (last > 1)
                said << QString::fromUtf8(window_texts::kBatchSystem).arg(last);
            said << ResultsText();
        }
    } else {
        for (const QString& line : std::as_const(lines_))
            said << Spoken(line);
    }
    if (!promptSaidAgain)
        said << Spoken(prompt_.text());
    lines_.clear();
    results_.clear();
    more_ = false;
    inResults_ = false;
    resultsSaid_ = false;
    solved_ = 0;
    sinceSaid_.invalidate();
    Notify(said.join(u' '));
}

void Announcer::Say(const QString& text)
{
    Notify(text + u' ' + Spoken(prompt_.text()));
}

void Announcer::Tell(const QString& text)
{
    Notify(text);
}

void Announcer::Notify(const QString& text)
{
    // A new one each time: a screen reader keeps the name it read of an object, and Qt 6.4's
    // name-change event does not carry the new name. The last few stay, hidden, for a screen
    // reader that reads them late, when the machine is busy.
    if (notice_)
        notice_->hide();
    if (earlier_.size() == kKeptNotices)
        delete earlier_.takeFirst();
    if (notice_)
        earlier_ << notice_;
    notice_ = new QWidget(&window_);
    notice_->setObjectName(QStringLiteral("spokenNotice"));
    MakeNotification(*notice_, text);
    notice_->setFocusPolicy(Qt::NoFocus);
    notice_->setAttribute(Qt::WA_TransparentForMouseEvents);
    notice_->setGeometry(0, 0, 0, 0);
    // Spoken as it appears.
    notice_->show();
    sinceSaid_.start();
    emit announced(text);
}

} // namespace tebrisol
