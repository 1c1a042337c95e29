// Each operation's log lines and the new prompt, as one spoken notification.
#include "app/speech/announcer.h"

#include "app/desktop/accessible_roles.h"
#include "app/texts/utf8.h"
#include "app/texts/window_texts.h"
#include "app/window/log_view.h"
#include "dialogue/entry_dialogue.h"
#include "dialogue/texts.h"

#include <QLabel>
#include <QWidget>

namespace tebrisol {
namespace {

// A solve of 100 unknowns and its free term fit; a longer text is a batch's anyway.
constexpr qsizetype kKeptLines = 256;
constexpr qsizetype kKeptNotices = 8;

// Blanks run together (the results are padded to a column) and the line ends as a sentence.
QString Spoken(const QString& line)
{
    QString text = line.simplified();
    if (!text.isEmpty() && !QStringLiteral(".:!?").contains(text.back()))
        text += u'.';
    return text;
}

bool IsResult(const QString& line)
{
    static const QString unknown = FromUtf8(texts::UnknownName(1)).left(2); // "X("
    static const QString undefined = FromUtf8(texts::kUndefinedSolution);
    return line.startsWith(unknown) || line == undefined;
}

} // namespace

Announcer::Announcer(QWidget& window, LogView& log, QLabel& prompt, const EntryDialogue& dialogue)
    : QObject(&window)
    , window_(window)
    , prompt_(prompt)
    , dialogue_(dialogue)
    , takenBefore_(dialogue.ValuesTaken())
{
    connect(&log, &LogView::linesAdded, this, &Announcer::LinesAdded);
}

void Announcer::LinesAdded(const QString& lines)
{
    for (const QString& line : lines.split(u'\n', Qt::SkipEmptyParts)) {
        if (IsResult(line)) {
            if (!inResults_)
                results_.clear();
            inResults_ = true;
            results_ << line;
        } else {
            inResults_ = false;
        }
        if (lines_.size() < kKeptLines)
            lines_ << line;
        else
            more_ = true;
    }
}

void Announcer::OperationEnded()
{
    const std::int64_t taken = dialogue_.ValuesTaken() - takenBefore_;
    takenBefore_ = dialogue_.ValuesTaken();
    if (lines_.isEmpty()) {
        results_.clear();
        return;
    }
    QStringList said;
    if (taken > 1 || more_) {
        said << QString::fromUtf8(window_texts::kBatchTaken).arg(taken);
        for (const QString& line : std::as_const(results_))
            said << Spoken(line);
    } else {
        for (const QString& line : std::as_const(lines_))
            said << Spoken(line);
    }
    said << Spoken(prompt_.text());
    lines_.clear();
    results_.clear();
    more_ = false;
    inResults_ = false;

    const QString text = said.join(u' ');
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
    emit announced(text);
}

} // namespace tebrisol
