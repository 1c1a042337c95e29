// Builds and shows the program's message boxes, their text laid out for the screen.
#include "app/boxes/centred_message_box.h"

#include "app/desktop/desktop_bell.h"
#include "app/desktop/typed_keys.h"
#include "app/desktop/window_placement.h"
#include "app/desktop/window_scale.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QtMath>

#include <algorithm>
#include <vector>

namespace tebrisol {
namespace {

// Start, "…", end: the fewest lines an elided text keeps.
constexpr int kFewestLines = 3;
// The most lines of its start, and of its end, that an elided text keeps: enough to know the
// text by, and the box still appears at once (QMessageBox lays its text out many times over).
constexpr int kMostEndLines = 10;

// A line of a laid-out text: [begin, end) of the text, without the line break or the blank
// at which it ends.
struct Line {
    qsizetype begin;
    qsizetype end;
    bool brokenInWord; // ended inside a word wider than the line
};

// The width of the character that starts at `i` (a surrogate pair is one character), in
// fractions of a pixel as the label places it: whole pixels would add up wrong over a line.
qreal CharWidth(const QString& text, qsizetype i, const QFontMetricsF& metrics)
{
    if (text[i].isHighSurrogate() && i + 1 < text.size())
        return metrics.horizontalAdvance(text.mid(i, 2));
    return metrics.horizontalAdvance(text[i]);
}

enum class From { kStart, kEnd };

// Lines of `text` as a word-wrapping label lays them out `width` pixels wide: a line ends at a
// line break, at the last blank that keeps it within the width, or, in a word wider than that,
// at the last character that fits. Blanks where a line ends hang past it. At most `count`
// lines, the first ones or the last ones (laid out from the end backwards, and returned in
// their order in the text); only the characters of those lines are looked at.
std::vector<Line> WrappedLines(
    const QString& text, const QFontMetricsF& metrics, int width, std::size_t count, From from)
{
    const bool backwards = from == From::kEnd;
    const qsizetype edge = backwards ? 0 : text.size(); // where the text runs out
    // The character beside p on the way to the edge, [near, far) seen from p; false at a line
    // break or the edge.
    const auto next = [&](qsizetype p, qsizetype& near, qsizetype& far) {
        if (p == edge || text[backwards ? p - 1 : p] == u'\n')
            return false;
        near = p;
        if (!backwards)
            far = p + (text[p].isHighSurrogate() && p + 1 < text.size() ? 2 : 1);
        else
            far = p >= 2 && text[p - 1].isLowSurrogate() && text[p - 2].isHighSurrogate() ? p - 2
                                                                                          : p - 1;
        return true;
    };
    const auto span = [](qsizetype a, qsizetype b, bool broken) {
        return Line { std::min(a, b), std::max(a, b), broken };
    };

    std::vector<Line> lines;
    qsizetype at = backwards ? text.size() : 0; // where the line under way starts
    while (lines.size() < count) {
        qreal used = 0;
        qsizetype blankNear = -1;
        qsizetype blankFar = -1;
        qsizetype p = at;
        qsizetype near = 0;
        qsizetype far = 0;
        bool wrapped = false;
        while (next(p, near, far)) {
            const qsizetype start = std::min(near, far);
            const qreal w = CharWidth(text, start, metrics);
            if (text[start] == u' ') {
                blankNear = near;
                blankFar = far;
            } else if (used + w > width && p != at) {
                wrapped = true;
                break;
            }
            used += w;
            p = far;
        }
        if (!wrapped) {
            lines.push_back(span(at, p, false));
            if (p == edge)
                break;
            at = backwards ? p - 1 : p + 1; // past the line break
        } else if (blankNear >= 0) {
            lines.push_back(span(at, blankNear, false));
            at = blankFar;
        } else {
            lines.push_back(span(at, p, true));
            at = p;
        }
    }
    if (backwards)
        std::reverse(lines.begin(), lines.end());
    return lines;
}

QString Joined(const QString& text, const std::vector<Line>& lines)
{
    QStringList parts;
    for (const Line& line : lines)
        parts << text.mid(line.begin, line.end - line.begin);
    return parts.join(u'\n');
}

// The room a window manager's frame takes above and below a box: what it takes around the
// parent window, else about a title bar.
int FrameHeight(const QWidget& box)
{
    if (const QWidget* parent = box.parentWidget()) {
        const QWidget* window = parent->window();
        const int framed = window->frameGeometry().height() - window->geometry().height();
        if (framed > 0)
            return framed;
    }
    return box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
}

} // namespace

CentredMessageBox::CentredMessageBox(
    QMessageBox::Icon icon, const QString& title, const QString& text, QWidget* parent)
    : QMessageBox(icon, title, QString(), QMessageBox::NoButton, parent)
    , message_(text)
{
    message_.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    message_.replace(u'\r', u'\n');
    // The text can echo what the user typed; it must never be taken for markup. The label
    // gets it when the box is shown, laid out for the screen: the whole of a long text would
    // cost a layout of it all.
    setTextFormat(Qt::PlainText);
    setWindowModality(Qt::ApplicationModal);
    QPushButton* ok = addButton(QMessageBox::Ok);
    // The design's English caption, whatever language Qt's own texts are in.
    ok->setText(QStringLiteral("OK"));
    setDefaultButton(ok);
    setEscapeButton(ok);
    connect(this, &CentredMessageBox::typingRefused, this, [] { RingDesktopBell(); });
}

void CentredMessageBox::keyPressEvent(QKeyEvent* event)
{
    // A button's own letter answers it; any other character is a value typed too soon.
    QMessageBox::keyPressEvent(event);
    if (!event->isAccepted() && IsTyping(*event)) {
        event->accept();
        emit typingRefused();
    }
}

namespace {
int shownBoxes = 0;
} // namespace

int CentredMessageBox::Shown()
{
    return shownBoxes;
}

int CentredMessageBox::exec()
{
    ++shownBoxes;
    FitToScreen();
    const int result = QMessageBox::exec();
    // Not every platform hands the keyboard back to the window behind a closed box (the
    // offscreen one does not); where the window manager does, this changes nothing.
    if (QWidget* p = parentWidget())
        p->activateWindow();
    return result;
}

void CentredMessageBox::ShowMessage(QWidget* parent, const QString& title, const QString& text)
{
    CentredMessageBox box(QMessageBox::NoIcon, title, text, parent);
    box.exec();
}

void CentredMessageBox::ShowError(QWidget* parent, const QString& title, const QString& text)
{
    CentredMessageBox box(QMessageBox::Critical, title, text, parent);
    box.exec();
}

// Done while the box is hidden, so that QMessageBox sizes it once, when it is shown: each of
// its sizings lays the label's text out several times over.
void CentredMessageBox::FitToScreen()
{
    label_ = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QScreen* s = parentWidget() ? parentWidget()->screen() : screen();
    if (!label_ || !s) {
        setText(message_);
        return;
    }
    ensurePolished();
    GrowIconsWithFont(*this);
    const QRect available = s->availableGeometry();
    // Room for the box without its frame, so that the caption stays on the screen.
    room_ = available.height() - FrameHeight(*this);
    wrapWidth_ = std::max(1, available.width() / 2);
    // What a line of the label takes, and what the rest of the box does.
    const auto minimumHeight = [this](const QString& text) {
        setText(text);
        layout()->activate();
        return layout()->totalMinimumSize().height();
    };
    const int oneLine = minimumHeight(QStringLiteral("x"));
    lineHeight_ = std::max(1, minimumHeight(QStringLiteral("x\nx")) - oneLine);
    const int rest = oneLine - lineHeight_;
    lines_ = LayOutText(wrapWidth_, std::max(kFewestLines, (room_ - rest) / lineHeight_));
}

int CentredMessageBox::LayOutText(int wrapWidth, int maxLines)
{
    const QFontMetricsF metrics(label_->font());
    const std::vector<Line> first = WrappedLines(
        message_, metrics, wrapWidth, static_cast<std::size_t>(maxLines) + 1, From::kStart);
    QString shown;
    std::vector<Line> lines;
    const bool whole = first.size() <= static_cast<std::size_t>(maxLines);
    if (whole) {
        // The whole text. A word too wide for a line is broken where it has to be; the label
        // wraps the other lines at their blanks itself, as laid out here.
        lines = first;
        shown = message_;
        for (auto line = lines.rbegin(); line != lines.rend(); ++line)
            if (line->brokenInWord)
                shown.insert(line->end, u'\n');
    } else {
        const int headCount = std::min(kMostEndLines, maxLines / 2);
        const int tailCount = std::min(kMostEndLines, maxLines - headCount - 1);
        lines.assign(first.begin(), first.begin() + headCount);
        std::vector<Line> tail = WrappedLines(
            message_, metrics, wrapWidth, static_cast<std::size_t>(tailCount), From::kEnd);
        // Laid out from the other end, the last lines of a text only just too long could reach
        // back into the first ones; nothing is shown twice.
        std::erase_if(tail, [&](const Line& l) { return l.begin < lines.back().end; });
        shown = Joined(message_, lines) + u'\n' + QChar(0x2026) + u'\n' + Joined(message_, tail);
        lines.insert(lines.end(), tail.begin(), tail.end());
    }
    qreal widest = 0;
    for (const Line& line : lines)
        widest = std::max(
            widest, metrics.horizontalAdvance(message_.mid(line.begin, line.end - line.begin)));
    // A pixel or two to spare: the label rounds a little differently.
    label_->setMinimumWidth(std::min(wrapWidth, qCeil(widest) + 2));
    setText(shown);
    return static_cast<int>(lines.size()) + (whole ? 0 : 1); // and the line "…"
}

void CentredMessageBox::showEvent(QShowEvent* event)
{
    // QMessageBox settles its size in its own showEvent.
    QMessageBox::showEvent(event);
    // Where the estimate was short, or Qt capped the width (at 1000 pixels on a wide screen),
    // the text is laid out once more, in the room the box really has: what the box takes
    // besides its lines is known now.
    if (label_) {
        // A capped box is narrower than the label's minimum, which then runs past its edge.
        const int labelRoom = width() - label_->x() - layout()->contentsMargins().right();
        const bool capped = label_->width() > labelRoom;
        const int over = height() - room_;
        if (capped || (over > 0 && lines_ > kFewestLines)) {
            if (capped)
                wrapWidth_ = std::max(1, labelRoom);
            const int rest = height() - lines_ * lineHeight_;
            lines_ = LayOutText(wrapWidth_, std::max(kFewestLines, (room_ - rest) / lineHeight_));
        }
    }
    CentreOnScreen(*this);
}

} // namespace tebrisol
