// The main window on the offscreen platform: start-up, layout, keys, message boxes, closing,
// the log, the locale and accessibility.
#include "box_watcher.h"
#include "paint_recorder.h"
#include "platform_support.h"
#include "test_window.h"

#include "app/boxes/centred_message_box.h"
#include "app/texts/window_texts.h"
#include "app/window/undo_menu.h"
#include "dialogue/texts.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <memory>

using tebrisol::test::BoxWatcher;
using tebrisol::test::PaintRecorder;
using tebrisol::test::TestWindow;

namespace {

// Builds a QString from a UTF-8 view using its explicit length, so the view does not need a
// terminating null; the tests use it to compare widget texts with the program's text constants.
QString Q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The test binary's own title, by the rule the program applies to its executable name.
const QString kBoxTitle = QStringLiteral("tst_tfm_example");
// The expected caption of the widget and of its platform window, and the accessible name of the
// main window in accessibleTexts.
const QString kWindowTitle = QStringLiteral("Quarnelt's Tebrisol");

// Centred on the screen: the frame where its size was known in time, else the client area.
bool Centred(const QRect& client, const QRect& frame, const QRect& screen)
{
    // A one-pixel tolerance on each axis absorbs integer rounding, because QRect::center() and
    // halving the free space both truncate.
    const auto near = [&](const QRect& r) {
        return qAbs(r.center().x() - screen.center().x()) <= 1
            && qAbs(r.center().y() - screen.center().y()) <= 1;
    };
    // The check passes if either rectangle is centred, so a frame size that arrives late cannot
    // fail it on its own.
    return near(frame) || near(client);
}

// What the dialogue shows, to compare before and after.
struct Shown {
    // The dialogue's Tag: startUp expects 0, and an accepted count moves it to 1, as
    // enterActsAsRun checks.
    std::int32_t tag;
    QString prompt;
    QString log;
    QString input;
    QString caption;
    // The defaulted equality compares all five fields, so messageBox can show that a blocked Enter
    // and click changed nothing on the screen.
    bool operator==(const Shown&) const = default;
};

} // namespace

// Each test slot runs with a fresh TestWindow held in w, which is made in init and dropped in
// cleanup; a slot with a _data partner runs once per row of that table, with init and cleanup
// around every row.
class TfmExampleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startUp();
    void layout_data();
    void layout();
    void followsDesktopFont_data();
    void followsDesktopFont();
    void fitsTheScreen_data();
    void fitsTheScreen();
    void enterActsAsRun_data();
    void enterActsAsRun();
    void doubleClickCountsTwice();
    void defaultLookFollowsEnter_data();
    void defaultLookFollowsEnter();
    void tabOrder_data();
    void tabOrder();
    void inputSelectedOnFocus_data();
    void inputSelectedOnFocus();
    void messageBox_data();
    void messageBox();
    void overflowShowsErrorBoxAndGoesOn();
    void longPasteKeptWhole_data();
    void longPasteKeptWhole();
    void longTextAtRestCostsNothing();
    void closeShowsNoticeOnce_data();
    void closeShowsNoticeOnce();
    void sessionEndClosesSilently_data();
    void sessionEndClosesSilently();
    void typingIntoLog_data();
    void typingIntoLog();
    void undoInLog_data();
    void undoInLog();
    void programLinesRepaintOnlyThemselves_data();
    void programLinesRepaintOnlyThemselves();
    void localeChangeIsReRead_data();
    void localeChangeIsReRead();
    void accessibleTexts_data();
    void accessibleTexts();
    void promptLabelsInput();
    void inputIsNamedByPrompt();

private:
    // The banner's text is drawn in red, none of it in black.
    bool BannerIsRed() const
    {
        // grab() renders the label at its current font and size, so the check sees the pixels that
        // would be painted.
        const QImage banner = w->Label1->grab().toImage();
        int red = 0;
        for (int y = 0; y < banner.height(); ++y) {
            for (int x = 0; x < banner.width(); ++x) {
                const QColor c = banner.pixelColor(x, y);
                // Any dark pixel, such as black text or a dark outline, fails the check at once,
                // however many red pixels have been counted.
                if (c.value() < 100)
                    return false;
                // The comparison yields a bool, which adds 0 or 1, so red counts the strongly red
                // pixels.
                red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
            }
        }
        // At least one red pixel is required, so a banner drawn as background alone does not pass.
        return red > 0;
    }
    // The controls where the design puts them, at the window's scale and size.
    void VerifyLayout() const
    {
        // The layout scale turns design pixels into real ones; at scale 1 the window is 432x293,
        // as layout checks.
        const double s = w->LayoutScale();
        // Each design length is rounded on its own: at scale 1.25 the 29 px banner becomes
        // qRound(36.25) = 36, and each 41 px panel becomes 51.
        const auto px = [s](int design) { return qRound(design * s); };
        const auto rect = [&](int x, int y, int width, int height) {
            return QRect(px(x), px(y), px(width), px(height));
        };
        const int width = w->width();
        const int height = w->height();
        QCOMPARE(w->Label1->geometry(), QRect(0, 0, width, px(29)));
        // Panel1 sits on the bottom edge and Panel2 directly above it, so both follow the window's
        // height while the banner stays at the top.
        QCOMPARE(w->Panel1->geometry(), QRect(0, height - px(41), width, px(41)));
        QCOMPARE(w->Panel2->geometry(), QRect(0, height - 2 * px(41), width, px(41)));
        // The log takes whatever height is left, clamped at 0 so a window shorter than the banner
        // and both panels expects an empty log instead of a negative height.
        QCOMPARE(w->mmOutput->geometry(),
            QRect(0, px(29), width, qMax(0, height - px(29) - 2 * px(41))));
        // Only the prompt's position and height are fixed; its width follows its text and is
        // checked against meInput's left edge elsewhere.
        QCOMPARE(w->lbOutput->pos(), QPoint(0, px(16)));
        QCOMPARE(w->lbOutput->height(), px(13));
        // These rectangles are relative to the controls' parents, so they keep the same values
        // when the window is resized.
        QCOMPARE(w->meInput->geometry(), rect(250, 12, 175, 21));
        QCOMPARE(w->bbRun->geometry(), rect(134, 8, 75, 25));
        QCOMPARE(w->bbClose->geometry(), rect(227, 8, 75, 25));
        // The parents are checked because the geometries above mean nothing unless the controls
        // sit in those panels.
        QCOMPARE(w->lbOutput->parentWidget(), w->Panel2);
        QCOMPARE(w->bbRun->parentWidget(), w->Panel1);
    }
    // Snapshot of everything the user sees of the dialogue, compared with == in messageBox.
    Shown Now() const
    {
        return { w->Dialogue().Tag, w->lbOutput->text(), w->mmOutput->toPlainText(),
            w->meInput->text(), w->windowTitle() };
    }
    // The log's finished lines; the open line after the last break is left out when empty.
    QStringList LogLines() const
    {
        // A text that ends with a line break splits into a trailing empty string, which is the
        // open line.
        QStringList lines = w->mmOutput->toPlainText().split(u'\n');
        // split() always returns at least one element, even for an empty text, so last() always
        // has an element to read.
        if (lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    QString FocusName() const
    {
        // Returns an empty name when no widget in the application has focus.
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }
    // Keys go through the window, as the platform delivers them: to the focus widget, and
    // not at all while a modal box blocks the window.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        // The key goes to the window handle instead of a widget, so Qt does its own routing to the
        // focus widget, applies shortcuts and default buttons, and drops the key while a modal box
        // is up.
        QTest::keyClick(w->windowHandle(), key, modifiers);
    }
    void Submit(const QString& text)
    {
        // Focus is set first so the keys land in the field; only text whose every character is
        // below 0x80 is typed key by key, and any other character makes the whole text go in
        // through insert().
        w->meInput->setFocus();
        // QTest types only Latin-1; anything else is pasted in as an input method would.
        if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
            QTest::keyClicks(w->meInput, text);
        else
            w->meInput->insert(text);
        // Return goes through the window like any other key, so the step runs through the same key
        // handling the user triggers.
        Press(Qt::Key_Return);
    }
    // Keys typed where the log's caret is: '\n' is Return, '\b' Backspace, '\1' Ctrl+A.
    void TypeIntoLog(const QString& keys)
    {
        // Printable characters are sent straight to the log widget; the three control characters
        // become real key presses through the window, so Ctrl+A and Backspace act on the log's
        // selection and caret.
        for (QChar c : keys) {
            if (c == u'\n')
                Press(Qt::Key_Return);
            else if (c == u'\b')
                Press(Qt::Key_Backspace);
            else if (c == u'\1')
                Press(Qt::Key_A, Qt::ControlModifier);
            else
                QTest::keyClicks(w->mmOutput, QString(c));
        }
    }
    void ClickThroughWindow(QWidget* target, bool twice = false)
    {
        // The target's centre is mapped into window coordinates because the event goes to the
        // window handle, where Qt picks the widget under that point; a modal box therefore blocks
        // the click.
        const QPoint at = target->mapTo(w.get(), target->rect().center());
        // With twice set, a single double-click gesture is sent, and doubleClickCountsTwice
        // expects it to emit clicked twice.
        if (twice)
            QTest::mouseDClick(w->windowHandle(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, at);
    }

    // The window under test, owned here; init creates it, cleanup destroys it, and a few tests
    // replace it after changing the application font.
    std::unique_ptr<TestWindow> w;
};

void TfmExampleTest::initTestCase()
{
    // Every test closes or drops its own window; none of that may end the test run.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TfmExampleTest::init()
{
    // A fresh window for every row means Tag, the log, beeps and focus all start from their
    // initial values.
    w = std::make_unique<TestWindow>();
    // A false result from ShowActive fails the row before the test body runs.
    QVERIFY(tebrisol::test::ShowActive(w.get()));
}

void TfmExampleTest::cleanup()
{
    w.reset();
}

void TfmExampleTest::startUp()
{
    // QTRY is needed because focus reaches meInput through the event loop after the window is
    // activated.
    QTRY_COMPARE(FocusName(), QStringLiteral("meInput"));
    QCOMPARE(w->objectName(), QStringLiteral("fmExample"));
    QCOMPARE(w->lbOutput->text(), Q(tebrisol::texts::kCountPrompt));
    // The log starts with exactly two finished lines, and nothing is typed on the open line after
    // them.
    QCOMPARE(LogLines(),
        QStringList({ QString::fromUtf8(tebrisol::window_texts::kLogLine1),
            QString::fromUtf8(tebrisol::window_texts::kLogLine2) }));
    QCOMPARE(w->windowTitle(), kWindowTitle);
    QCOMPARE(w->windowHandle()->title(), kWindowTitle);
    QCOMPARE(w->Dialogue().Tag, 0);
    QVERIFY(!w->windowIcon().isNull());
    // bbRun is the default button at start, so Enter pressed anywhere that does not claim it runs
    // a step.
    QVERIFY(w->bbRun->isDefault());
    QCOMPARE(w->mmOutput->lineWrapMode(), QPlainTextEdit::NoWrap);
    QVERIFY(!w->mmOutput->isReadOnly());
    // With no wrapping and both bars always shown, long lines scroll sideways and the log's layout
    // does not shift as text arrives.
    QCOMPARE(w->mmOutput->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(w->mmOutput->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

void TfmExampleTest::layout_data()
{
    QTest::addColumn<QSize>("resizeTo");
    // An invalid QSize marks the row that keeps the window at its created size.
    QTest::newRow("as created") << QSize();
    QTest::newRow("enlarged") << QSize(800, 560);
    QTest::newRow("shrunk") << QSize(300, 150);
}

void TfmExampleTest::layout()
{
    QFETCH(QSize, resizeTo);
    // The window's own scale, which the checks below hold against the real font metrics.
    const double s = w->LayoutScale();
    const auto px = [s](int design) { return qRound(design * s); };

    // The scale follows the real font: never below its height ratio to the design's 13 px,
    // and large enough that the start prompt ends before the input field.
    QVERIFY(s >= w->fontMetrics().height() / 13.0 - 1e-9);
    // QRect::right() is the last pixel column, so the strict comparison means the prompt and the
    // input do not overlap by even one pixel.
    QVERIFY2(w->lbOutput->geometry().right() < w->meInput->x(), "the prompt runs under the input");

    if (resizeTo.isValid()) {
        w->resize(resizeTo);
    } else {
        // Only the unresized window has to match the scaled design size and be centred; at scale 1
        // this is 432x293.
        QCOMPARE(w->size(), QSize(px(432), px(293)));
        const QRect screen = w->screen()->availableGeometry();
        QVERIFY(Centred(w->geometry(), w->frameGeometry(), screen));
    }
    // The same layout rules hold after any resize, whether larger or smaller.
    VerifyLayout();
}

void TfmExampleTest::followsDesktopFont_data()
{
    QTest::addColumn<QFont>("desktopFont");
    QTest::addColumn<bool>("whileRunning"); // else the window is made after the change
    QTest::addColumn<int>("textPixels");
    QTest::addColumn<int>("bannerPixels");

    const auto sans = [](int points) { return QFont(QStringLiteral("Sans Serif"), points); };
    QFont inPixels(QStringLiteral("Sans Serif"));
    inPixels.setPixelSize(24); // 18 points at 96 pixels per inch
    // Each row gives the pixel sizes that the window's text and its banner are expected to reach
    // under that desktop font.
    QTest::newRow("Debian's default, 9 pt: as designed") << sans(9) << false << 11 << 24;
    QTest::newRow("16 pt") << sans(16) << false << 20 << 44;
    QTest::newRow("16 pt, while running") << sans(16) << true << 20 << 44;
    QTest::newRow("another face, 16 pt")
        << QFont(QStringLiteral("DejaVu Serif"), 16) << false << 20 << 44;
    QTest::newRow("24 px, while running") << inPixels << true << 22 << 48;
}

void TfmExampleTest::followsDesktopFont()
{
    QFETCH(QFont, desktopFont);
    QFETCH(bool, whileRunning);
    QFETCH(int, textPixels);
    QFETCH(int, bannerPixels);
    // The saved application font is restored by the scope guard, even when a failed QCOMPARE
    // returns from the test early.
    const QFont original = QApplication::font();
    const auto restore = qScopeGuard([&] { QApplication::setFont(original); });
    const QSize sizeBefore = w->size();
    const double scaleBefore = w->LayoutScale();

    QApplication::setFont(desktopFont);
    // When the font is changed before creation, the assignment destroys the first window and the
    // new one starts under the new font.
    if (!whileRunning) {
        w = std::make_unique<TestWindow>();
        QVERIFY(tebrisol::test::ShowActive(w.get()));
    }

    // Qt posts the change to the windows.
    QTRY_COMPARE(w->font().pixelSize(), textPixels);
    QCOMPARE(w->font().family(), desktopFont.family());
    QCOMPARE(w->Label1->font().pixelSize(), bannerPixels);
    // The scale is read after the font change has arrived, because the window recomputes it when
    // the font changes.
    const double s = w->LayoutScale();
    // The text height decides the scale, unless the start prompt needs more.
    QVERIFY(s >= w->fontMetrics().height() / 13.0 - 1e-9);
    QVERIFY2(w->lbOutput->geometry().right() < w->meInput->x(), "the prompt runs under the input");
    // A running window grows by the ratio of its new scale to its old one; a new window applies
    // its scale to the design size. For example, going from 1.0 to 1.8 turns 432x293 into
    // qRound(777.6) x qRound(527.4) = 778x527.
    const double grown = whileRunning ? s / scaleBefore : s;
    const QSize from = whileRunning ? sizeBefore : QSize(432, 293);
    QCOMPARE(w->size(), QSize(qRound(from.width() * grown), qRound(from.height() * grown)));
    VerifyLayout();
    // The banner must still be drawn in red, with nothing dark, at the new size.
    QVERIFY(BannerIsRed());
}

void TfmExampleTest::fitsTheScreen_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("whileRunning"); // else the window is made after the change
    // Both sizes are run with the window made after the change and with it already running.
    for (const int points : { 24, 48 }) {
        QTest::addRow("%d pt", points) << points << false;
        QTest::addRow("%d pt, while running", points) << points << true;
    }
}

// Where the desktop's font would make the window larger than the screen, the scale is capped
// so that the window fits, with room for a title bar, centred as usual; the layout and the
// banner stay as at any other size.
void TfmExampleTest::fitsTheScreen()
{
    QFETCH(int, points);
    QFETCH(bool, whileRunning);
    const QFont original = QApplication::font();
    const auto restore = qScopeGuard([&] { QApplication::setFont(original); });
    const QFont desktop(QStringLiteral("Sans Serif"), points);
    QApplication::setFont(desktop);
    if (!whileRunning) {
        w = std::make_unique<TestWindow>();
        QVERIFY(tebrisol::test::ShowActive(w.get()));
    }
    // This is the text size a linear scale from the design's 11 px at 9 pt would give: 24 pt gives
    // qRound(29.33) = 29 and 48 pt gives qRound(58.67) = 59, and the real size must stay below it.
    const int uncapped = qRound(11.0 * points / 9);
    // A size above 11 proves the font did grow, so the cap limits growth instead of preventing it.
    QTRY_VERIFY(w->font().pixelSize() > 11);
    QVERIFY2(w->font().pixelSize() < uncapped, qPrintable(QString::number(w->font().pixelSize())));

    const QRect room = w->screen()->availableGeometry();
    // The title bar's height is taken as the line height of the desktop font.
    const int titleBar = QFontMetrics(desktop).height();
    const QRect frame = w->frameGeometry();
    QVERIFY2(room.contains(frame),
        qPrintable(QStringLiteral("%1,%2 %3x%4")
                       .arg(frame.x())
                       .arg(frame.y())
                       .arg(frame.width())
                       .arg(frame.height())));
    // When the frame equals the client area, no decoration is reported, so room for a title bar
    // above the window is reserved here; otherwise the frame already includes it.
    QVERIFY(room.contains(frame.adjusted(0, frame == w->geometry() ? -titleBar : 0, 0, 0)));
    // Centring is checked only for a new window, and only where PlatformPlacesWindows holds.
    if (!whileRunning && tebrisol::test::PlatformPlacesWindows())
        QVERIFY(Centred(w->geometry(), frame, room));
    VerifyLayout();
    QVERIFY2(w->lbOutput->geometry().right() < w->meInput->x(), "the prompt runs under the input");
    QVERIFY(BannerIsRed());

    // The menus and boxes grow as far as the window does, and no further: on the screen.
    const std::unique_ptr<QMenu> menu(w->meInput->findChild<tebrisol::UndoMenu*>()->Build());
    menu->ensurePolished(); // which gives it its font
    const int menuText = QFontInfo(menu->font()).pixelSize();
    // The menu's text has to be larger than the 9 pt default and smaller than the full desktop
    // font, so it follows the window's capped scale.
    QVERIFY2(menuText > QFontInfo(QFont(QStringLiteral("Sans Serif"), 9)).pixelSize(),
        qPrintable(QString::number(menuText)));
    QVERIFY2(menuText < QFontInfo(desktop).pixelSize(), qPrintable(QString::number(menuText)));
    QVERIFY(menu->sizeHint().width() <= room.width());
    int icon = 0;
    // Each box is answered with Return, and the callback records the width of its icon while it is
    // up.
    BoxWatcher boxes(
        Qt::Key_Return, [&icon](QMessageBox* box) { icon = box->iconPixmap().width(); });
    // ShowError is called directly, so the box can be measured without running a failing
    // calculation first.
    tebrisol::CentredMessageBox::ShowError(w.get(), QStringLiteral("t"),
        QStringLiteral("Floating point overflow. And a longer line of text after it."));
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY(room.contains(boxes.seen[0].frame));
    // Its icon grows with its text.
    QVERIFY2(icon > w->style()->pixelMetric(QStyle::PM_MessageBoxIconSize),
        qPrintable(QString::number(icon)));
}

void TfmExampleTest::enterActsAsRun_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("runs");

    // Only plain Return, or keypad Enter, with focus in meInput or on bbRun is expected to run a
    // step; any modifier, Esc, or focus in the log must not.
    const Qt::KeyboardModifiers none;
    QTest::newRow("Return in meInput") << "meInput" << Qt::Key_Return << none << true;
    QTest::newRow("keypad Enter in meInput")
        << "meInput" << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier) << true;
    QTest::newRow("Return on bbRun") << "bbRun" << Qt::Key_Return << none << true;
    QTest::newRow("Shift+Return in meInput")
        << "meInput" << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+Return in meInput")
        << "meInput" << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
    QTest::newRow("Alt+Return in meInput")
        << "meInput" << Qt::Key_Return << Qt::KeyboardModifiers(Qt::AltModifier) << false;
    QTest::newRow("Shift+Return on bbRun")
        << "bbRun" << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
    QTest::newRow("Return in the log") << "mmOutput" << Qt::Key_Return << none << false;
    QTest::newRow("Esc in meInput") << "meInput" << Qt::Key_Escape << none << false;
    QTest::newRow("Esc on bbRun") << "bbRun" << Qt::Key_Escape << none << false;
}

void TfmExampleTest::enterActsAsRun()
{
    QFETCH(QString, focus);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, runs);

    // What a click on bbRun does with the same input.
    TestWindow clicked;
    clicked.meInput->setText(QStringLiteral("2"));
    clicked.bbRun->click();

    w->meInput->setText(QStringLiteral("2"));
    // The focus is placed by object name, so one table covers meInput, bbRun and the log.
    w->findChild<QWidget*>(focus)->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(FocusName(), focus);
    Press(key, modifiers);

    if (runs) {
        // Input "2" is an accepted count, which moves Tag from 0 to 1.
        QCOMPARE(w->Dialogue().Tag, 1);
        QCOMPARE(w->mmOutput->toPlainText(), clicked.mmOutput->toPlainText());
        QCOMPARE(w->lbOutput->text(), clicked.lbOutput->text());
        // After a step the input is cleared and the focus goes back to it, ready for the next
        // value.
        QCOMPARE(w->meInput->text(), QString());
        QCOMPARE(FocusName(), QStringLiteral("meInput"));
    } else {
        QCOMPARE(w->Dialogue().Tag, 0);
        QCOMPARE(w->meInput->text(), QStringLiteral("2"));
        // The count line for 2 must not appear anywhere in the log.
        QVERIFY(!w->mmOutput->toPlainText().contains(Q(tebrisol::texts::CountLine(2))));
        // Esc must not close the window.
        QVERIFY(w->isVisible());
    }
}

void TfmExampleTest::doubleClickCountsTwice()
{
    BoxWatcher boxes;
    // The spy counts clicked signals, separating the clicks the button receives from what the
    // window does with them.
    QSignalSpy clicks(w->bbRun, &QPushButton::clicked);
    w->meInput->setText(QStringLiteral("2"));
    const int linesBefore = LogLines().size();

    ClickThroughWindow(w->bbRun, true);

    QCOMPARE(clicks.size(), 2);
    // The second click finds the input empty and does nothing.
    QCOMPARE(w->Dialogue().Tag, 1);
    // One step adds two lines, an empty one and the count line, so a second step would show up as
    // more than two lines.
    QCOMPARE(LogLines().size(), linesBefore + 2);
    // No beep and no box: the empty second submit is ignored instead of being refused.
    QCOMPARE(w->beeps, 0);
    QVERIFY(boxes.seen.isEmpty());
}

void TfmExampleTest::defaultLookFollowsEnter_data()
{
    QTest::addColumn<QStringList>("focus"); // in turn; "other window" activates another one
    QTest::addColumn<QString>("pressedByEnter");
    // A focused push button becomes the default; with focus anywhere else bbRun is the default,
    // and activating another window leaves the last default in place.
    QTest::newRow("meInput") << QStringList({ "meInput" }) << "bbRun";
    QTest::newRow("bbRun") << QStringList({ "bbRun" }) << "bbRun";
    QTest::newRow("bbClose") << QStringList({ "bbClose" }) << "bbClose";
    QTest::newRow("the log") << QStringList({ "mmOutput" }) << "bbRun";
    QTest::newRow("bbClose, then meInput") << QStringList({ "bbClose", "meInput" }) << "bbRun";
    QTest::newRow("bbClose, then another window active")
        << QStringList({ "bbClose", "other window" }) << "bbClose";
}

void TfmExampleTest::defaultLookFollowsEnter()
{
    QFETCH(QStringList, focus);
    QFETCH(QString, pressedByEnter);
    QTRY_COMPARE(FocusName(), QStringLiteral("meInput"));
    // bbRun's look as the default button without focus, captured while focus is in meInput.
    const QImage runAsDefault = w->bbRun->grab().toImage();

    // A plain top-level widget used only to take activation away; it is destroyed when the
    // function returns.
    QWidget other;
    for (const QString& name : focus) {
        if (name == "other window") {
            if (!tebrisol::test::PlatformActivatesWindows())
                QSKIP("The platform does not let a client activate its windows");
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
        } else {
            w->findChild<QWidget*>(name)->setFocus(Qt::OtherFocusReason);
            QTRY_COMPARE(FocusName(), name);
        }
    }

    // Exactly one of the two buttons is expected to be the default.
    QCOMPARE(w->bbRun->isDefault(), pressedByEnter == "bbRun");
    QCOMPARE(w->bbClose->isDefault(), pressedByEnter == "bbClose");
    // The frame itself: bbRun, without the focus, looks as at start only while it is the default.
    if (focus.last() != "bbRun" && focus.last() != "other window")
        QCOMPARE(w->bbRun->grab().toImage() == runAsDefault, pressedByEnter == "bbRun");
}

void TfmExampleTest::tabOrder_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QStringList>("visits");
    // From meInput, Tab visits the log, bbRun, bbClose and then returns to meInput; Shift+Tab
    // visits them in reverse.
    QTest::newRow("Tab") << Qt::Key_Tab
                         << QStringList({ "mmOutput", "bbRun", "bbClose", "meInput" });
    QTest::newRow("Shift+Tab") << Qt::Key_Backtab
                               << QStringList({ "bbClose", "bbRun", "mmOutput", "meInput" });
}

void TfmExampleTest::tabOrder()
{
    QFETCH(Qt::Key, key);
    QFETCH(QStringList, visits);
    QTRY_COMPARE(FocusName(), QStringLiteral("meInput"));
    // The text gives the selection something to show when Tab returns to the input.
    w->meInput->setText(QStringLiteral("12"));

    QStringList seen;
    for (int i = 0; i < visits.size(); ++i) {
        // Backtab is sent with Shift held, as a real keyboard sends it.
        Press(key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        seen << FocusName();
    }
    QCOMPARE(seen, visits);
    // Arriving by Tab selects the whole input, so typing replaces it.
    QCOMPARE(w->meInput->selectedText(), QStringLiteral("12"));
}

namespace {
// The four ways meInput regains focus; only a mouse click is expected to leave the text
// unselected.
enum class FocusBy { WindowActivated, FocusInput, FormActivate, MouseClick };
}
// Registering the enum as a metatype lets QTest store it in a data column.
Q_DECLARE_METATYPE(FocusBy)

void TfmExampleTest::inputSelectedOnFocus_data()
{
    QTest::addColumn<FocusBy>("how");
    QTest::addColumn<bool>("selected");
    QTest::newRow("the window activated again") << FocusBy::WindowActivated << true;
    QTest::newRow("the program's FocusInput()") << FocusBy::FocusInput << true;
    QTest::newRow("FormActivate()") << FocusBy::FormActivate << true;
    QTest::newRow("a click places the caret") << FocusBy::MouseClick << false;
}

void TfmExampleTest::inputSelectedOnFocus()
{
    QFETCH(FocusBy, how);
    QFETCH(bool, selected);
    // The caret sits in the middle with nothing selected, so a full selection afterwards can only
    // come from the focus handling.
    w->meInput->setText(QStringLiteral("12345"));
    w->meInput->setCursorPosition(2);

    switch (how) {
    case FocusBy::WindowActivated: {
        QTRY_COMPARE(FocusName(), QStringLiteral("meInput"));
        // The start-up focus may already have selected the text, so it is cleared before the
        // window is deactivated and activated again.
        w->meInput->deselect();
        if (!tebrisol::test::PlatformActivatesWindows())
            QSKIP("The platform does not let a client activate its windows");
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        break;
    }
    case FocusBy::FocusInput:
    case FocusBy::FormActivate:
        // Focus is moved away first, so FocusInput and FormActivate have to bring it back.
        w->bbRun->setFocus();
        QTRY_COMPARE(FocusName(), QStringLiteral("bbRun"));
        if (how == FocusBy::FocusInput)
            w->FocusInput();
        else
            w->FormActivate();
        break;
    case FocusBy::MouseClick:
        w->bbRun->setFocus();
        QTRY_COMPARE(FocusName(), QStringLiteral("bbRun"));
        // The click goes through the window and lands on the input, which places the caret there.
        ClickThroughWindow(w->meInput);
        break;
    }

    QTRY_COMPARE(FocusName(), QStringLiteral("meInput"));
    // The text is expected to be fully selected for every route except the click.
    QCOMPARE(w->meInput->selectedText(), selected ? QStringLiteral("12345") : QString());
}

void TfmExampleTest::messageBox_data()
{
    QTest::addColumn<QStringList>("inputs"); // the last one is refused
    QTest::addColumn<Qt::Key>("closeKey");
    QTest::addColumn<QString>("text");

    // The expected texts are the program's messages for a refused count and a refused value; for a
    // value, the typed text is appended to the message.
    const QString badCount
        = QString::fromUtf8("Кол-во уравнений должно быть натуральным числом\nв пределе 1..100.");
    const QString badValue = QString::fromUtf8("Ошибочный ввод числа ");
    // 1000 nines followed by an x makes 1001 characters, which is long enough to need line breaks
    // inside the box.
    const QString longValue = QString(1000, u'9') + u'x';
    QTest::newRow("bad count, Return") << QStringList({ "abc" }) << Qt::Key_Return << badCount;
    QTest::newRow("count 0, keypad Enter") << QStringList({ "0" }) << Qt::Key_Enter << badCount;
    QTest::newRow("count 101, Esc") << QStringList({ "101" }) << Qt::Key_Escape << badCount;
    // A count of 1 is submitted first, so the last input is read as a coefficient.
    QTest::newRow("bad value, Esc")
        << QStringList({ "1", "1e39" }) << Qt::Key_Escape << badValue + "1e39";
    QTest::newRow("markup is shown as typed")
        << QStringList({ "1", "<b>1</b>" }) << Qt::Key_Return << badValue + "<b>1</b>";
    QTest::newRow("very long value")
        << QStringList({ "1", longValue }) << Qt::Key_Return << badValue + longValue;
}

void TfmExampleTest::messageBox()
{
    QFETCH(QStringList, inputs);
    QFETCH(Qt::Key, closeKey);
    QFETCH(QString, text);

    // Every input except the last is submitted without a watcher and is expected to be accepted.
    for (int i = 0; i + 1 < inputs.size(); ++i)
        Submit(inputs[i]);
    const int tagBefore = w->Dialogue().Tag;
    const QString logBefore = w->mmOutput->toPlainText();
    const QString promptBefore = w->lbOutput->text();

    Shown whileShown {};
    Shown afterBlockedInput {};
    // -1 shows that the callback never ran.
    int beepsWhileShown = -1;
    // The callback runs while the box is up and modal, so everything it records happens behind the
    // box.
    BoxWatcher boxes(closeKey, [&](QMessageBox*) {
        beepsWhileShown = w->beeps;
        whileShown = Now();
        // The window is blocked behind the box: neither Enter nor a click reaches it.
        Press(Qt::Key_Return);
        ClickThroughWindow(w->bbRun);
        afterBlockedInput = Now();
    });
    Submit(inputs.last());

    QCOMPARE(boxes.stuck, 0);
    QCOMPARE(boxes.seen.size(), 1);
    // The 200-character threshold separates the short rows, which compare exactly, from the
    // 1001-character value, which compares with the inserted line breaks removed.
    const auto& box = boxes.seen.first();
    // A word too long for the box is broken over lines; short texts come through unchanged.
    if (text.size() < 200)
        QCOMPARE(box.text, text);
    else
        QCOMPARE(QString(box.text).remove(u'\n'), text);
    // Typed input is echoed in the text, so it must never be read as markup.
    QCOMPARE(box.format, Qt::PlainText);
    QCOMPARE(box.title, kBoxTitle);
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QStringList({ "OK" }));
    // Application modality is what blocks the Enter and the click sent from inside the callback.
    QCOMPARE(box.modality, Qt::ApplicationModal);
    // A 60 px margin over half the screen width allows for the box's own borders and frame.
    const QRect screen = w->screen()->availableGeometry();
    // Wrapped at about half the screen width, and centred.
    QVERIFY2(box.frame.width() <= screen.width() / 2 + 60,
        qPrintable(QString::number(box.frame.width())));
    QVERIFY(screen.contains(box.frame));
    QVERIFY(Centred(box.geometry, box.frame, screen));

    // The beep comes before the box appears, and no other beep follows.
    QCOMPARE(beepsWhileShown, 1);
    QCOMPARE(whileShown.input, inputs.last());
    QCOMPARE(whileShown.tag, tagBefore);
    // The blocked Enter and click left every visible field exactly as it was.
    QVERIFY(afterBlockedInput == whileShown);

    // After the box closes, only the input has changed: it is cleared, and the focus returns to
    // it.
    QCOMPARE(w->beeps, 1);
    QCOMPARE(w->Dialogue().Tag, tagBefore);
    QCOMPARE(w->mmOutput->toPlainText(), logBefore);
    QCOMPARE(w->lbOutput->text(), promptBefore);
    QCOMPARE(w->meInput->text(), QString());
    QTRY_COMPARE(FocusName(), QStringLiteral("meInput"));
}

void TfmExampleTest::overflowShowsErrorBoxAndGoesOn()
{
    {
        // The braces end this watcher's lifetime before the second part starts, so each part
        // counts only its own boxes.
        BoxWatcher boxes;
        // The pivot's reciprocal, 2.5e38, does not fit a Real6.
        Submit(QStringLiteral("1"));
        // Count 1, one coefficient and one right-hand side make a complete system, and the third
        // submit starts the solve.
        Submit(QStringLiteral("4e-39"));
        Submit(QStringLiteral("1"));

        QCOMPARE(boxes.stuck, 0);
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.first().text, QStringLiteral("Floating point overflow."));
        QCOMPARE(boxes.seen.first().title, kBoxTitle);
        QCOMPARE(boxes.seen.first().icon, QMessageBox::Critical);
        QCOMPARE(boxes.seen.first().buttons, QStringList({ "OK" }));
    }
    QVERIFY(w->isVisible());
    // After the error the dialogue starts over, with Tag 0 and the count prompt showing.
    QCOMPARE(w->Dialogue().Tag, 0);
    QCOMPARE(w->lbOutput->text(), Q(tebrisol::texts::kCountPrompt));
    QCOMPARE(w->windowTitle(), kWindowTitle);

    // A second watcher, which must see no box during the clean run.
    BoxWatcher none;
    Submit(QStringLiteral("1"));
    Submit(QStringLiteral("2"));
    Submit(QStringLiteral("6"));
    QVERIFY(none.seen.isEmpty());
    // The system 2·x = 6 gives x = 3, which is written as the last log line.
    QCOMPARE(LogLines().last(), QStringLiteral("X(1)=        3.00000"));
}

void TfmExampleTest::longPasteKeptWhole_data()
{
    QTest::addColumn<QString>("value"); // pasted as the first coefficient
    QTest::addColumn<bool>("accepted");
    // 1e-99998: a number, stored as 0.
    QTest::newRow("a number") << QStringLiteral("0.") + QString(99997, u'0') + u'1' << true;
    // 99999 zeros and a final x also make 100000, and the refusal rests on the last character
    // only.
    QTest::newRow("not a number, at its end") << QString(99999, u'0') + u'x' << false;
}

// QLineEdit by itself cuts a paste at 32,767 characters.
void TfmExampleTest::longPasteKeptWhole()
{
    QFETCH(QString, value);
    QFETCH(bool, accepted);
    // Both values exceed QLineEdit's default maximum of 32767 characters.
    QCOMPARE(value.size(), 100000);
    // A count of 1 comes first, so the pasted text is read as the first coefficient.
    Submit(QStringLiteral("1"));

    TEBRISOL_CLIPBOARD_OR_SKIP(value);
    w->meInput->setFocus();
    // Ctrl+V is sent through the window, so the field's own key handling performs the paste.
    Press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->meInput->text(), value);

    BoxWatcher boxes;
    Press(Qt::Key_Return);
    QCOMPARE(boxes.stuck, 0);
    if (accepted) {
        QVERIFY(boxes.seen.isEmpty());
        // Tag 2 follows the count and one accepted coefficient.
        QCOMPARE(w->Dialogue().Tag, 2);
        QCOMPARE(LogLines().last(), Q(tebrisol::texts::CoefficientLine(1, 1, value.toStdString())));
    } else {
        // Refused whole: the message ends as the value does.
        QCOMPARE(boxes.seen.size(), 1);
        // The message ends with the refused value, whose last four characters are "000x".
        QVERIFY(boxes.seen.first().text.endsWith(QStringLiteral("000x")));
        // The refused coefficient leaves Tag at 1, waiting for the same value again.
        QCOMPARE(w->Dialogue().Tag, 1);
        QCOMPARE(w->beeps, 1);
    }
    QCOMPARE(w->meInput->text(), QString());
}

namespace {

// The processor time this process has used, user and system, in seconds.
double ProcessorSeconds()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    // A timeval of 2 s and 500000 µs converts to 2.5 seconds.
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec * 1e-6; };
    // User and system time are added, so time spent in either counts against the bound.
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

// A 2 MB value at rest in the field, the caret blinking, costs next to no processor time: the
// field laid its whole text out again on every blink, about a core's worth. The bound is
// generous: it guards that fault, not a speed.
void TfmExampleTest::longTextAtRestCostsNothing()
{
    // 2 + (2·1024·1024 − 3) + 1 = 2097152 characters.
    w->meInput->setText(QStringLiteral("0.") + QString(2 * 1024 * 1024 - 3, u'0') + u'1');
    w->meInput->setFocus();
    // The caret goes to the end with no selection, so the blinking caret is the only thing left to
    // redraw.
    w->meInput->end(false);
    // A one-second settle lets the layout work that setText starts finish before measuring begins.
    QTest::qWait(1000);
    const double before = ProcessorSeconds();
    QTest::qWait(3000);
    const double used = ProcessorSeconds() - before;
    qInfo("processor time over 3 s at rest: %.3f s", used);
    // 0.3 s over a 3 s window is a tenth of one core.
    QVERIFY2(used < 0.3, qPrintable(QString::number(used)));
}

namespace {
// Six routes to closing the window; each must show the notice exactly once.
enum class CloseBy { CloseClick, AltC, EnterOnClose, SpaceOnClose, WindowManager, CloseCall };
}
Q_DECLARE_METATYPE(CloseBy)

void TfmExampleTest::closeShowsNoticeOnce_data()
{
    QTest::addColumn<CloseBy>("how");
    QTest::newRow("bbClose clicked") << CloseBy::CloseClick;
    QTest::newRow("Alt+C") << CloseBy::AltC;
    QTest::newRow("Enter on bbClose") << CloseBy::EnterOnClose;
    QTest::newRow("Space on bbClose") << CloseBy::SpaceOnClose;
    QTest::newRow("window manager") << CloseBy::WindowManager;
    QTest::newRow("close()") << CloseBy::CloseCall;
}

void TfmExampleTest::closeShowsNoticeOnce()
{
    QFETCH(CloseBy, how);
    // Set by the callback when the window is still visible while the notice is up, which means the
    // notice comes before the window hides.
    bool shownBehindNotice = false;
    int beepsWhileShown = -1;
    BoxWatcher boxes(Qt::Key_Return, [&](QMessageBox*) {
        shownBehindNotice = w->isVisible();
        beepsWhileShown = w->beeps;
    });

    switch (how) {
    case CloseBy::CloseClick:
        ClickThroughWindow(w->bbClose);
        break;
    case CloseBy::AltC:
        // Alt+C is sent through the window as one of the routes expected to close it.
        Press(Qt::Key_C, Qt::AltModifier);
        break;
    case CloseBy::EnterOnClose:
    case CloseBy::SpaceOnClose:
        w->bbClose->setFocus();
        QTRY_COMPARE(FocusName(), QStringLiteral("bbClose"));
        Press(how == CloseBy::EnterOnClose ? Qt::Key_Return : Qt::Key_Space);
        break;
    case CloseBy::WindowManager:
        // Closing the QWindow directly follows the path of a window manager's close request,
        // rather than calling the widget's close().
        w->windowHandle()->close();
        break;
    case CloseBy::CloseCall:
        w->close();
        break;
    }

    // QTRY waits until the watcher has answered the notice and the window has hidden.
    QTRY_VERIFY(!w->isVisible());
    QCOMPARE(boxes.stuck, 0);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().text,
        QString::fromUtf8(tebrisol::window_texts::kAboutNotice).replace(u'\r', u'\n'));
    QCOMPARE(boxes.seen.first().title, kBoxTitle);
    QCOMPARE(boxes.seen.first().icon, QMessageBox::NoIcon);
    QVERIFY(shownBehindNotice);
    // One beep accompanies the notice, and none follows.
    QCOMPARE(beepsWhileShown, 1);
    QCOMPARE(w->beeps, 1);
}

void TfmExampleTest::sessionEndClosesSilently_data()
{
    QTest::addColumn<bool>("boxOpen");
    QTest::newRow("window idle") << false;
    QTest::newRow("a message box open") << true;
}

// The session manager's "die" message reaches the program as a Quit event sent to the
// application inside its message loop; that is what this sends, from inside QApplication::exec().
void TfmExampleTest::sessionEndClosesSilently()
{
    QFETCH(bool, boxOpen);
    // The Quit event is delivered synchronously to the application object.
    const auto endSession = [] {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    };
    // A box the session end leaves open is answered, so a failure cannot hang the run.
    BoxWatcher boxes(Qt::Key_Return, [&](QMessageBox*) {
        // With a box open, the session end arrives from inside the box's own event loop.
        if (boxOpen)
            endSession();
    });
    // A zero-delay timer fires only once exec() is running its loop, so the session end happens
    // inside exec().
    QTimer::singleShot(0, w.get(), [&] {
        if (boxOpen)
            Submit(QStringLiteral("abc"));
        else
            endSession();
    });
    // After 20 s the watchdog makes exec() return 1, so a hang fails the comparison below instead
    // of blocking the run.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(20000);

    // exec() returning 0 means the Quit event ended the loop normally.
    QCOMPARE(QApplication::exec(), 0);

    QVERIFY(!w->isVisible());
    // Only the refused count beeps and shows its box; the close shows no notice.
    QCOMPARE(w->beeps, boxOpen ? 1 : 0);
    QCOMPARE(boxes.seen.size(), boxOpen ? 1 : 0);
    if (boxOpen)
        QCOMPARE(boxes.seen.first().text.left(6), QString::fromUtf8("Кол-во"));
}

void TfmExampleTest::typingIntoLog_data()
{
    QTest::addColumn<QList<int>>("moves"); // QTextCursor::MoveOperation, in order
    // Keys typed into the log: '\n' is Return, '\b' Backspace, '\1' Ctrl+A.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("expected");

    const QString l1 = QString::fromUtf8(tebrisol::window_texts::kLogLine1);
    const QString l2 = QString::fromUtf8(tebrisol::window_texts::kLogLine2);
    const QString count = Q(tebrisol::texts::CountLine(2));
    // In every row the step appends an empty line and then the count line after whatever the user
    // left; "hello" and "hi\n" give the same shape, so a line break the user already typed is not
    // doubled.
    QTest::newRow("onto the last line") << QList<int>({ QTextCursor::End }) << "hello"
                                        << QStringList({ l1, l2, "hello", "", count });
    QTest::newRow("a line ended at the end") << QList<int>({ QTextCursor::End }) << "hi\n"
                                             << QStringList({ l1, l2, "hi", "", count });
    QTest::newRow("an empty line at the end") << QList<int>({ QTextCursor::End }) << "\n"
                                              << QStringList({ l1, l2, "", "", count });
    QTest::newRow("onto the end of a line")
        << QList<int>({ QTextCursor::End, QTextCursor::Up, QTextCursor::EndOfLine }) << "!"
        << QStringList({ l1, l2 + "!", "", count });
    QTest::newRow("a line typed in front") << QList<int>({ QTextCursor::Start }) << "x\n"
                                           << QStringList({ "x", l1, l2, "", count });
    // Ctrl+A followed by Backspace empties the log, so only the step's two lines remain.
    QTest::newRow("everything deleted")
        << QList<int>({ QTextCursor::End }) << "\1\b" << QStringList({ "", count });
}

void TfmExampleTest::typingIntoLog()
{
    QFETCH(QList<int>, moves);
    QFETCH(QString, keys);
    QFETCH(QStringList, expected);

    // "2" waits in the input while the log is being edited.
    w->meInput->setText(QStringLiteral("2"));
    w->mmOutput->setFocus();
    QTRY_COMPARE(FocusName(), QStringLiteral("mmOutput"));
    // The moves are applied in the order listed, e.g. End, Up, EndOfLine puts the caret at the end
    // of the second line.
    for (int move : moves)
        w->mmOutput->moveCursor(QTextCursor::MoveOperation(move));
    TypeIntoLog(keys);
    // Typing Return into the log does not run a step.
    QCOMPARE(w->Dialogue().Tag, 0);

    w->bbRun->click();

    QCOMPARE(LogLines(), expected);
    // The step still runs and accepts the count, whatever the user did to the log.
    QCOMPARE(w->Dialogue().Tag, 1);
    // The caret moved past the line just written.
    QVERIFY(w->mmOutput->textCursor().atEnd());
}

void TfmExampleTest::undoInLog_data()
{
    QTest::addColumn<QString>("before"); // typed at the log's end, as in typingIntoLog
    QTest::addColumn<QStringList>("values"); // then submitted, each appending log lines
    QTest::addColumn<QString>("after"); // then typed at the log's end
    QTest::addColumn<QStringList>("undone"); // the log after Ctrl+Z; empty: as it was
    QTest::addColumn<int>("undos"); // how many times Ctrl+Z is pressed

    const QString l1 = QString::fromUtf8(tebrisol::window_texts::kLogLine1);
    const QString l2 = QString::fromUtf8(tebrisol::window_texts::kLogLine2);
    const QString count = Q(tebrisol::texts::CountLine(2));
    const QStringList start({ l1, l2 });
    // Rows with an empty undone list expect Ctrl+Z to change nothing; the "start" rows expect the
    // two initial lines to come back.
    QTest::newRow("Ctrl+A and a key") << "\1x" << QStringList() << "" << start << 1;
    QTest::newRow("everything deleted") << "\1\b" << QStringList() << "" << start << 1;
    QTest::newRow("typing since the last program line")
        << "" << QStringList({ "2" }) << "abc" << QStringList({ l1, l2, "", count }) << 1;
    // The program's lines cannot be undone, and neither can the typing before them.
    QTest::newRow("a program line") << "" << QStringList({ "2" }) << "" << QStringList() << 1;
    QTest::newRow("typing before a program line")
        << "abc" << QStringList({ "2" }) << "" << QStringList() << 1;
    QTest::newRow("a whole system solved")
        << "" << QStringList({ "1", "2", "6" }) << "" << QStringList() << 1;
    // The last deletion stays undoable: the text comes back, the program's lines stay.
    QTest::newRow("Ctrl+A and a key, then a value")
        << "\1x" << QStringList({ "2" }) << "" << QStringList({ l1, l2, "", count }) << 1;
    QTest::newRow("everything deleted, then values")
        << "\1\b" << QStringList({ "2", "1" }) << ""
        << QStringList({ l1, l2, "", count, Q(tebrisol::texts::CoefficientLine(1, 1, "1")) }) << 1;
    // Two undos remove "abc" first and then bring back the wiped text, while the program's lines
    // stay.
    QTest::newRow("a wipe, a value, then typing undone first")
        << "\1x" << QStringList({ "2" }) << "abc" << QStringList({ l1, l2, "", count }) << 2;
    // With "y" typed after the wipe, a single Ctrl+Z still restores the start lines.
    QTest::newRow("a wipe, then typing before a value")
        << "\1xy" << QStringList({ "2" }) << "" << QStringList({ l1, l2, "", count }) << 1;
}

// The user's edits since the program's last line can be undone; the program's lines, and
// anything before them, cannot, so no undo history builds up as the log grows.
void TfmExampleTest::undoInLog()
{
    QFETCH(QString, before);
    QFETCH(QStringList, values);
    QFETCH(QString, after);
    QFETCH(QStringList, undone);
    QFETCH(int, undos);

    // typeAtEnd always focuses the log and moves the caret to the end, so its keys append even
    // after a step.
    const auto typeAtEnd = [&](const QString& keys) {
        w->mmOutput->setFocus();
        QTRY_COMPARE(FocusName(), QStringLiteral("mmOutput"));
        w->mmOutput->moveCursor(QTextCursor::End);
        TypeIntoLog(keys);
    };
    typeAtEnd(before);
    for (const QString& value : values)
        Submit(value);
    typeAtEnd(after);
    // For rows with an empty undone list, this is the text Ctrl+Z has to leave untouched.
    const QString beforeUndo = w->mmOutput->toPlainText();

    // typeAtEnd ran last, even with empty keys, so the log has focus when Ctrl+Z arrives through
    // the window.
    for (int i = 0; i < undos; ++i)
        Press(Qt::Key_Z, Qt::ControlModifier);

    if (undone.isEmpty())
        QCOMPARE(w->mmOutput->toPlainText(), beforeUndo);
    else
        QCOMPARE(LogLines(), undone);
    // After the undos no step is left, yet undo stays enabled: the history is trimmed, not
    // switched off.
    QCOMPARE(w->mmOutput->document()->availableUndoSteps(), 0);
    QVERIFY(w->mmOutput->isUndoRedoEnabled());
}

void TfmExampleTest::programLinesRepaintOnlyThemselves_data()
{
    QTest::addColumn<QStringList>("values"); // submitted after the count 2 and one coefficient
    QTest::newRow("one line") << QStringList({ "1" });
    // The first coefficient and these five values make six numbers for the count of 2, so the last
    // submit also writes the results.
    QTest::newRow("the last value, the results") << QStringList({ "1", "3", "1", "-1", "1" });
}

// Painting a line costs time in proportion to its length, so a step must not repaint the
// lines already in view: one huge value would slow every later step.
void TfmExampleTest::programLinesRepaintOnlyThemselves()
{
    QFETCH(QStringList, values);
    // At a height of 600 nothing scrolls, so the earlier line stays where it was measured.
    w->resize(w->width(), 600); // everything stays in view
    Submit(QStringLiteral("2"));
    Submit(QStringLiteral("1"));
    // Pending paints are flushed before recording starts, so only paints caused by the steps below
    // are counted.
    QCoreApplication::processEvents();
    // The last block is the open empty line, so the block before it is the last finished line, and
    // the next program line goes into the open block.
    const int earlier = w->mmOutput->document()->blockCount() - 2;
    const int added = earlier + 1;
    const auto onScreen = [&](int blockNumber) {
        const QTextBlock block = w->mmOutput->document()->findBlockByNumber(blockNumber);
        return w->mmOutput->BlockRect(block);
    };
    const QRect earlierLine = onScreen(earlier);
    QVERIFY(w->mmOutput->viewport()->rect().contains(earlierLine));

    // Records every region painted on the log's viewport from this point on.
    PaintRecorder painted(w->mmOutput->viewport());
    for (const QString& value : values)
        Submit(value);
    // QTRY waits until the area of the new line has actually been painted.
    QTRY_VERIFY(painted.region.contains(onScreen(added).center()));
    // The earlier line's rectangle is shrunk by one pixel at the top and bottom, so a repaint that
    // only touches the shared edge does not count.
    QVERIFY2(!painted.region.intersects(earlierLine.adjusted(0, 1, 0, -1)),
        qPrintable(QStringLiteral("repainted %1").arg(painted.region.boundingRect().top())));
}

void TfmExampleTest::localeChangeIsReRead_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("accepted");
    QTest::addColumn<QString>("refused");
    // The comma row accepts "1,5" and refuses "1.5"; the point row does the reverse.
    QTest::newRow("comma") << ","
                           << "1,5"
                           << "1.5";
    QTest::newRow("point") << "."
                           << "1.5"
                           << "1,5";
    QTest::newRow("Arabic separator, two UTF-8 bytes")
        << QString(QChar(0x066B)) << QString("1") + QChar(0x066B) + "5"
        << "1.5";
    // A symbol of more than one character, or an empty one, leaves the point as the separator.
    QTest::newRow("longer than one character") << ",,"
                                               << "1.5"
                                               << "1,5";
    QTest::newRow("unreadable") << ""
                                << "1.5"
                                << "1,5";
}

void TfmExampleTest::localeChangeIsReRead()
{
    QFETCH(QString, symbol);
    QFETCH(QString, accepted);
    QFETCH(QString, refused);

    // Hands the window a new decimal symbol, the way a locale change would reach it.
    w->ChangeDecimalSymbol(symbol);

    Submit(QStringLiteral("2"));
    Submit(accepted);
    QCOMPARE(w->Dialogue().Tag, 2);
    // The accepted value appears in the log exactly as it was typed.
    QCOMPARE(LogLines().last(), Q(tebrisol::texts::CoefficientLine(1, 1, accepted.toStdString())));

    BoxWatcher boxes;
    Submit(refused);
    QCOMPARE(boxes.seen.size(), 1);
    // The refused value shows a box and leaves Tag at 2.
    QCOMPARE(w->Dialogue().Tag, 2);
}

void TfmExampleTest::accessibleTexts_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("described");

    const QString prompt = Q(tebrisol::texts::kCountPrompt);
    // When described is set, the accessible description must contain Cyrillic text.
    QTest::newRow("fmExample") << "fmExample" << QAccessible::Window << kWindowTitle << true;
    QTest::newRow("Panel1") << "Panel1" << QAccessible::Grouping
                            << QString::fromUtf8(tebrisol::window_texts::kButtonsPanelName)
                            << false;
    QTest::newRow("Panel2") << "Panel2" << QAccessible::Grouping
                            << QString::fromUtf8(tebrisol::window_texts::kInputPanelName) << false;
    QTest::newRow("Label1") << "Label1" << QAccessible::StaticText
                            << QString::fromUtf8(tebrisol::window_texts::kBanner) << true;
    QTest::newRow("mmOutput") << "mmOutput" << QAccessible::EditableText
                              << QString::fromUtf8(tebrisol::window_texts::kLogName) << true;
    QTest::newRow("lbOutput") << "lbOutput" << QAccessible::StaticText << prompt << true;
    QTest::newRow("meInput") << "meInput" << QAccessible::EditableText << prompt << true;
    // The buttons are named as they read on the screen; the Russian words describe them.
    QTest::newRow("bbRun") << "bbRun" << QAccessible::Button << "OK" << true;
    QTest::newRow("bbClose") << "bbClose" << QAccessible::Button << "Close" << true;
}

void TfmExampleTest::accessibleTexts()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(bool, described);
    // The window is not its own child, so findChild cannot return it and the name is compared
    // first.
    QWidget* widget = control == w->objectName() ? w.get() : w->findChild<QWidget*>(control);
    QVERIFY(widget);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(a);
    // True when any character belongs to the Cyrillic script.
    const auto russian = [](const QString& s) {
        return std::any_of(
            s.begin(), s.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
    };
    QCOMPARE(a->role(), role);
    QCOMPARE(a->text(QAccessible::Name), name);
    const QString description = a->text(QAccessible::Description);
    // Rows with described unset do not check the description at all.
    if (described)
        QVERIFY2(russian(description), qPrintable(description));
}

void TfmExampleTest::promptLabelsInput()
{
    QAccessibleInterface* input = QAccessible::queryAccessibleInterface(w->meInput);
    QAccessibleInterface* prompt = QAccessible::queryAccessibleInterface(w->lbOutput);
    // The input must have exactly one labelling interface, the prompt's, and the relation has to
    // hold in both directions.
    const auto labels = input->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    // QAccessible keeps one interface per object, so the same object yields the same pointer and
    // the pointers can be compared directly.
    QCOMPARE(labels.first().first, prompt);
    const auto labelled = prompt->relations(QAccessible::Labelled);
    QCOMPARE(labelled.size(), 1);
    QCOMPARE(labelled.first().first, input);
}

void TfmExampleTest::inputIsNamedByPrompt()
{
    const auto focusedName = [] {
        QWidget* f = QApplication::focusWidget();
        // The accessible name of whichever widget has focus, or an empty string when none does.
        return f ? QAccessible::queryAccessibleInterface(f)->text(QAccessible::Name) : QString();
    };
    // The input's name follows the prompt: the count prompt at start, then the coefficient prompts
    // for the arguments passed here after each accepted value.
    QTRY_COMPARE(focusedName(), Q(tebrisol::texts::kCountPrompt));
    Submit(QStringLiteral("2"));
    QCOMPARE(focusedName(), Q(tebrisol::texts::CoefficientPrompt(1, 1)));
    Submit(QStringLiteral("7"));
    QCOMPARE(focusedName(), Q(tebrisol::texts::CoefficientPrompt(2, 1)));
}

// QTEST_MAIN creates the QApplication and runs every slot in order; the moc include is needed
// because Q_OBJECT is used in a .cpp file.
QTEST_MAIN(TfmExampleTest)
#include "tst_tfm_example.moc"
