// Working in the table of the system: typing the next value in its cell, correcting a value in
// place, the keys there, copying and saving, and where the table goes.
#include "box_watcher.h"
#include "platform_support.h"
#include "test_window.h"

#include "app/table/exact_answer_watcher.h"
#include "app/table/system_table_model.h"
#include "app/table/system_table_view.h"
#include "app/table/system_table_window.h"
#include "app/table/system_text.h"
#include "app/table/table_placement.h"
#include "app/texts/window_texts.h"
#include "dialogue/system_view.h"
#include "dialogue/texts.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <sys/wait.h>

#include <cerrno>
#include <memory>

using tebrisol::test::BoxWatcher;
using tebrisol::test::TestWindow;
namespace texts = tebrisol::texts;

namespace {

QString Q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// How a cell's editor is opened.
enum class Open { kTyping, kF2, kDoubleClick };

// The application's font at `points` (none: as it is) for as long as it lives.
class AppFont {
public:
    explicit AppFont(int points)
        : before_(QApplication::font())
    {
        if (points == 0)
            return;
        QFont font = before_;
        font.setPointSize(points);
        QApplication::setFont(font);
    }
    ~AppFont() { QApplication::setFont(before_); }
    AppFont(const AppFont&) = delete;
    AppFont& operator=(const AppFont&) = delete;

private:
    const QFont before_;
};

// No child of the test is left, running or unreaped.
bool NoChildLeft()
{
    return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

// The children of the test, running or ended and not yet reaped (zombies).
int Children()
{
    int count = 0;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(proc.filePath(pid + QStringLiteral("/stat")));
        if (!pid.front().isDigit() || !stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (command) state ppid ...": the command may hold blanks and parentheses.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toLongLong() == getpid())
            ++count;
    }
    return count;
}

} // namespace

class SystemTableTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void typingInTheMarkedCell();
    void editingAnEnteredCell_data();
    void editingAnEnteredCell();
    void refusedCorrection();
    void correctionAfterSolveSolvesAgain();
    void takeBackAfterSolveReopens();
    void escInTheEditorAndOut();
    void countTypedInTheTableGoesToTheField();
    void escInTheTableCancelsABatch();
    void copyFormats();
    void copyPasteRoundTrip();
    void savedSystemOpensAgain();
    void placement_data();
    void placement();
    void largeFont();
    void wholeGridAfterASolve_data();
    void wholeGridAfterASolve();
    void narrowedColumnShowsTheWholeText();
    void exactAnswerFollowsACorrection_data();
    void exactAnswerFollowsACorrection();

private:
    tebrisol::SystemTableView* View() const { return w->Table()->View(); }
    QString Cell(int row, int column) const
    {
        const auto* model = w->Table()->Model();
        return model->data(model->index(row, column)).toString();
    }
    QStringList LogLines() const
    {
        return w->mmOutput->toPlainText().split(u'\n', Qt::SkipEmptyParts);
    }
    // The open editor; one closed may wait for its deletion.
    QLineEdit* Editor() const
    {
        for (QLineEdit* editor : View()->viewport()->findChildren<QLineEdit*>()) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }
    // Types as the keyboard would, into the table or the editor the first key opened.
    void Type(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClick(Editor() ? static_cast<QWidget*>(Editor()) : View(), c.toLatin1());
    }
    // Shown, with the keyboard, as after a click in it.
    void ShowTable()
    {
        w->ToggleSystemTable();
        w->Table()->activateWindow();
        QVERIFY(tebrisol::test::ShowActive(w->Table()));
        View()->setFocus();
    }
    // Opens the editor of the cell and types `text` into it (typing over what it holds).
    void EditCell(int row, int column, Open open, const QString& text)
    {
        const QModelIndex cell = w->Table()->Model()->index(row, column);
        View()->setCurrentIndex(cell);
        switch (open) {
        case Open::kTyping:
            Type(text);
            return;
        case Open::kF2:
            QTest::keyClick(View(), Qt::Key_F2);
            break;
        case Open::kDoubleClick: {
            const QPoint at = View()->visualRect(cell).center();
            QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(View()->viewport(), Qt::LeftButton, {}, at);
            break;
        }
        }
        QVERIFY(Editor());
        Editor()->selectAll();
        QTest::keyClicks(Editor(), text);
    }
    void Enter()
    {
        QVERIFY(Editor());
        QTest::keyClick(Editor(), Qt::Key_Return);
    }

    std::unique_ptr<TestWindow> w;
};

void SystemTableTest::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
}

void SystemTableTest::init()
{
    w = std::make_unique<TestWindow>();
    QVERIFY(tebrisol::test::ShowActive(w.get()));
}

void SystemTableTest::cleanup()
{
    w.reset();
}

void SystemTableTest::typingInTheMarkedCell()
{
    w->TypeAll({ QStringLiteral("2") });
    ShowTable();
    w->meInput->setText(QStringLiteral("half-typed"));
    Type(QStringLiteral("-2.5"));
    QVERIFY(Editor());
    QCOMPARE(Editor()->text(), QStringLiteral("-2.5"));
    Enter();
    QCOMPARE(LogLines().last(), Q(texts::CoefficientLine(1, 1, "-2.5")));
    QCOMPARE(Cell(0, 0), QStringLiteral("-2.5"));
    QCOMPARE(w->Dialogue().Tag, 2);
    QCOMPARE(w->lbOutput->text(), Q(texts::CoefficientPrompt(2, 1)));
    // The mark moves on; what the field held stays.
    QCOMPARE(View()->currentIndex(), w->Table()->Model()->index(0, 1));
    QCOMPARE(w->meInput->text(), QStringLiteral("half-typed"));
    // Typed on a cell that takes nothing, a value still goes to the marked one.
    View()->setCurrentIndex(w->Table()->Model()->index(1, 2));
    Type(QStringLiteral("4"));
    Enter();
    QCOMPARE(Cell(0, 1), QStringLiteral("4"));
    // A refusal: the usual beep and box, the value is asked for again.
    BoxWatcher boxes;
    Type(QStringLiteral("x"));
    Enter();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().text, Q(texts::BadValue("x")));
    QCOMPARE(w->beeps, 1);
    QCOMPARE(w->Dialogue().Tag, 3);
    QCOMPARE(LogLines().last(), Q(texts::CoefficientLine(2, 1, "4")));
}

void SystemTableTest::editingAnEnteredCell_data()
{
    QTest::addColumn<int>("open");
    QTest::newRow("typing") << int(Open::kTyping);
    QTest::newRow("F2") << int(Open::kF2);
    QTest::newRow("double click") << int(Open::kDoubleClick);
}

void SystemTableTest::editingAnEnteredCell()
{
    QFETCH(int, open);
    w->TypeAll({ QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("5") });
    ShowTable();
    if (Open(open) != Open::kTyping) {
        // The editor opens with the value's text.
        View()->setCurrentIndex(w->Table()->Model()->index(0, 1));
        QTest::keyClick(View(), Qt::Key_F2);
        QVERIFY(Editor());
        QCOMPARE(Editor()->text(), QStringLiteral("5"));
        QTest::keyClick(Editor(), Qt::Key_Escape);
    }
    EditCell(0, 1, Open(open), QStringLiteral("7"));
    Enter();
    QCOMPARE(LogLines().last(), Q(texts::CorrectedLine(texts::CoefficientLine(2, 1, "7"))));
    QCOMPARE(Cell(0, 1), QStringLiteral("7"));
    QCOMPARE(w->Dialogue().Tag, 3);
    QCOMPARE(w->lbOutput->text(), Q(texts::FreeTermPrompt(1)));
    QCOMPARE(w->beeps, 0);
}

void SystemTableTest::refusedCorrection()
{
    w->TypeAll({ QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("5") });
    ShowTable();
    const QString log = w->mmOutput->toPlainText();
    BoxWatcher boxes;
    EditCell(0, 0, Open::kF2, QStringLiteral("1e39"));
    Enter();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().text, Q(texts::BadValue("1e39")));
    QCOMPARE(w->beeps, 1);
    QCOMPARE(Cell(0, 0), QStringLiteral("1"));
    QCOMPARE(w->mmOutput->toPlainText(), log);
}

void SystemTableTest::correctionAfterSolveSolvesAgain()
{
    w->TypeAll({ QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("3"),
        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("4") });
    ShowTable();
    // The equations, «Решение» and «Точно».
    QCOMPARE(w->Table()->Model()->rowCount(), 4);
    QCOMPARE(Cell(2, 0), QStringLiteral("3.00000"));
    EditCell(0, 2, Open::kTyping, QStringLiteral("8"));
    Enter();
    const QStringList lines = LogLines();
    QCOMPARE(lines.at(lines.size() - 3), Q(texts::CorrectedLine(texts::FreeTermLine(1, "8"))));
    QCOMPARE(lines.at(lines.size() - 2), Q(texts::UnknownLine(1, "        8.00000")));
    QCOMPARE(Cell(2, 0), QStringLiteral("8.00000"));
    QCOMPARE(Cell(2, 1), QStringLiteral("4.00000"));
    QCOMPARE(w->lbOutput->text(), Q(texts::kCountPrompt));
    // Corrected to undefined: the row follows.
    EditCell(1, 1, Open::kTyping, QStringLiteral("0"));
    Enter();
    QCOMPARE(Cell(2, 0), Q(texts::kUndefinedSolution));
    QCOMPARE(View()->columnSpan(2, 0), 3);
    const QModelIndex solution = w->Table()->Model()->index(2, 0);
    QVERIFY(View()->viewport()->rect().intersects(View()->visualRect(solution)));
}

void SystemTableTest::takeBackAfterSolveReopens()
{
    w->TypeAll({ QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("6") });
    ShowTable();
    QCOMPARE(w->Table()->Model()->rowCount(), 3);
    QTest::keyClick(View(), Qt::Key_Backspace, Qt::ControlModifier);
    QCOMPARE(LogLines().last(), Q(texts::TakenBackLine(texts::FreeTermLine(1, "6"))));
    QCOMPARE(w->Dialogue().Tag, 2);
    QCOMPARE(w->Table()->Model()->rowCount(), 1);
    QCOMPARE(Cell(0, 1), QString());
    QCOMPARE(View()->currentIndex(), w->Table()->Model()->index(0, 1));
    // And on from there, as from the field.
    QTest::keyClick(View(), Qt::Key_Backspace, Qt::ControlModifier);
    QCOMPARE(w->Dialogue().Tag, 1);
}

void SystemTableTest::escInTheEditorAndOut()
{
    w->TypeAll({ QStringLiteral("2"), QStringLiteral("1") });
    ShowTable();
    const QString log = w->mmOutput->toPlainText();
    Type(QStringLiteral("9"));
    QVERIFY(Editor());
    QTest::keyClick(Editor(), Qt::Key_Escape);
    QVERIFY(!Editor() || !Editor()->isVisible());
    QVERIFY(w->Table()->isVisible());
    QCOMPARE(w->mmOutput->toPlainText(), log);
    QCOMPARE(w->Dialogue().Tag, 2);
    QTest::keyClick(View(), Qt::Key_Escape);
    QVERIFY(!w->Table()->isVisible());
    if (tebrisol::test::PlatformActivatesWindows())
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->meInput));
}

void SystemTableTest::countTypedInTheTableGoesToTheField()
{
    ShowTable();
    Type(QStringLiteral("3"));
    QCOMPARE(w->meInput->text(), QStringLiteral("3"));
    QTest::keyClick(View(), Qt::Key_Return);
    QCOMPARE(w->Dialogue().Tag, 1);
    QCOMPARE(w->Table()->Model()->rowCount(), 3);
    // The next value in the marked cell at once.
    Type(QStringLiteral("5"));
    Enter();
    QCOMPARE(Cell(0, 0), QStringLiteral("5"));
}

void SystemTableTest::escInTheTableCancelsABatch()
{
    ShowTable();
    // Long enough for its progress dialog, which lets events in.
    const QString batch = QStringLiteral("1\n2\n6\n").repeated(100000);
    bool editable = true;
    QTimer::singleShot(800, this, [&] {
        editable = w->Table()->Model()->IsEditable(w->Table()->Model()->index(0, 0));
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(View(), &esc);
    });
    BoxWatcher boxes;
    const tebrisol::FeedOutcome outcome = w->FeedBatch(batch);
    QCOMPARE(int(outcome.end), int(tebrisol::FeedOutcome::End::kCancelled));
    QVERIFY(!editable);
    QVERIFY(w->Table()->isVisible());
}

void SystemTableTest::copyFormats()
{
    if (!tebrisol::test::SetClipboardText(QStringLiteral("-")))
        QSKIP("The platform keeps no clipboard here.");
    w->TypeAll({ QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0.5"),
        QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("4") });
    ShowTable();
    QClipboard* clipboard = QGuiApplication::clipboard();
    QTest::keyClick(View(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(View(), Qt::Key_C, Qt::ControlModifier);
    // «Точно» is empty here: no worker computes the exact answer.
    QCOMPARE(clipboard->text(), QStringLiteral("1\t0.5\t3\n0\t2\t4\n2.00000\t2.00000\t\n\t\t\n"));
    QTest::keyClick(w->Table()->windowHandle(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("2\n1\t0.5\t3\n0\t2\t4\n"));
    QTest::keyClick(w->Table()->windowHandle(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("X(1)=        2.00000\nX(2)=        2.00000\n"));
    // The log has the same lines.
    QVERIFY(w->mmOutput->toPlainText().contains(clipboard->text()));
}

void SystemTableTest::copyPasteRoundTrip()
{
    if (!tebrisol::test::SetClipboardText(QStringLiteral("-")))
        QSKIP("The platform keeps no clipboard here.");
    w->TypeAll({ QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("-2"),
        QStringLiteral("1e3"), QStringLiteral("7"), QStringLiteral(".25"), QStringLiteral("0"),
        QStringLiteral("1"), QStringLiteral("2") });
    ShowTable();
    QTest::keyClick(w->Table()->windowHandle(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    const tebrisol::SystemView before(w->Dialogue());
    QCOMPARE(tebrisol::SystemText(before), copied);
    // Into a fresh window by Ctrl+V in its table: the same system.
    w = std::make_unique<TestWindow>();
    QVERIFY(tebrisol::test::ShowActive(w.get()));
    ShowTable();
    QTest::keyClick(View(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->Dialogue().Tag, 1 + 8);
    QCOMPARE(tebrisol::SystemText(tebrisol::SystemView(w->Dialogue())), copied);
}

void SystemTableTest::savedSystemOpensAgain()
{
    w->TypeAll({ QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("2") });
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("system.txt"));
    QVERIFY(w->SaveSystemTo(path));
    const QString saved = tebrisol::SystemText(tebrisol::SystemView(w->Dialogue()));
    w = std::make_unique<TestWindow>();
    QVERIFY(tebrisol::test::ShowActive(w.get()));
    w->FeedFile(path);
    QCOMPARE(tebrisol::SystemText(tebrisol::SystemView(w->Dialogue())), saved);
    QCOMPARE(LogLines().last(), Q(texts::UnknownLine(1, "        0.50000")));
}

void SystemTableTest::placement_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QRect>("main"); // the main window's frame
    QTest::addColumn<int>("keepClear"); // how high its input row, buttons and log's last line are
    QTest::addColumn<QSize>("wanted"); // the table's frame, the whole grid
    QTest::addColumn<QSize>("least");
    QTest::addColumn<QString>("where");
    // The main window centred at the design's size, and at a 16 pt font on 1280 x 1024, with the
    // frames openbox gives; the tables at 9 pt and at 16 pt, N = 3 solved (header, rows,
    // «Решение», «Точно», the line under them).
    const auto centred = [](QSize screen, QSize size) {
        return QRect(
            QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2),
            size);
    };
    const QSize small(1024, 768);
    const QSize medium(1280, 1024);
    const QSize large(1920, 1080);
    const QSize design(440, 320);
    const QRect large16 = centred(medium, QSize(917, 646));
    const QSize least(160, 80);
    const QSize least16(300, 207);
    const QSize n3(430, 190);
    const QSize n3At16(851, 306);
    const QSize n100(10000, 3000);
    QTest::newRow("1024x768, N = 3")
        << small << centred(small, design) << 110 << n3 << least << "below";
    QTest::newRow("1024x768, N = 10, over the window")
        << small << centred(small, design) << 110 << QSize(1100, 400) << least << "over";
    QTest::newRow("1024x768, N = 100")
        << small << centred(small, design) << 110 << n100 << least << "edge";
    QTest::newRow("1280x1024, N = 3")
        << medium << centred(medium, design) << 110 << n3 << least << "below";
    QTest::newRow("1280x1024, small")
        << medium << centred(medium, design) << 110 << QSize(300, 200) << least << "right";
    QTest::newRow("1920x1080, N = 3")
        << large << centred(large, design) << 110 << n3 << least << "right";
    QTest::newRow("1920x1080, N = 100")
        << large << centred(large, design) << 110 << n100 << least << "edge";
    // The strips beside, below and above are each too small for the grid: not cut into one
    // of them, but whole over the window's top.
    QTest::newRow("1280x1024 at 16 pt, N = 3")
        << medium << large16 << 205 << n3At16 << least16 << "over";
    QTest::newRow("1280x1024 at 16 pt, window at the top")
        << medium << large16.translated(0, -large16.top()) << 205 << n3At16 << least16 << "below";
    QTest::newRow("1280x1024 at 16 pt, window at the bottom")
        << medium << large16.translated(0, 1024 - large16.bottom() - 1) << 205 << n3At16 << least16
        << "above";
    QTest::newRow("1280x1024 at 16 pt, N = 20")
        << medium << large16 << 205 << QSize(1900, 1000) << least16 << "edge";
    // Too high even for the strip over the window: the strips beside it are too narrow to
    // count.
    QTest::newRow("1280x1024 at 16 pt, little room over the window")
        << medium << large16 << 600 << n3At16 << least16 << "edge";
}

void SystemTableTest::placement()
{
    QFETCH(QSize, screen);
    QFETCH(QRect, main);
    QFETCH(int, keepClear);
    QFETCH(QSize, wanted);
    QFETCH(QSize, least);
    QFETCH(QString, where);
    const QRect room(QPoint(0, 0), screen);
    const int keepClearTop = main.bottom() + 1 - keepClear;
    const QSize bars(15, 15);
    const QRect at = tebrisol::PlaceTable(room, main, keepClearTop, wanted, least, bars);
    QVERIFY(room.contains(at));
    QVERIFY(!at.intersects(QRect(QPoint(main.left(), keepClearTop), main.bottomRight())));
    // Whole where the screen allows, with the scroll bar a cut across brings.
    const QSize whole = wanted.width() > screen.width()
        ? QSize(screen.width(), wanted.height() + bars.height()).boundedTo(screen)
        : wanted.boundedTo(screen);
    if (where == QLatin1String("right")) {
        QCOMPARE(at.size(), whole);
        QCOMPARE(at.left(), main.right() + 1);
        QCOMPARE(at.top(), main.top());
    } else if (where == QLatin1String("below")) {
        QCOMPARE(at.size(), whole);
        QCOMPARE(at.top(), main.bottom() + 1);
    } else if (where == QLatin1String("above")) {
        QCOMPARE(at.size(), whole);
        QCOMPARE(at.bottom(), main.top() - 1);
    } else if (where == QLatin1String("over")) {
        QCOMPARE(at.size(), whole);
        QCOMPARE(at.top(), room.top());
        QVERIFY(at.intersects(main));
    } else {
        // At an edge of the screen, cut to the room there but showing the solution's rows.
        QVERIFY(at.left() == room.left() || at.right() == room.right() || at.top() == room.top()
            || at.bottom() == room.bottom());
        QVERIFY(at.width() < whole.width() || at.height() < whole.height());
        QVERIFY(at.width() >= least.width() && at.height() >= least.height());
    }
}

void SystemTableTest::largeFont()
{
    const QFont before = QApplication::font();
    QFont large = before;
    large.setPointSizeF(16);
    QApplication::setFont(large);
    w->TypeAll({ QStringLiteral("2"), QStringLiteral("49402.123"), QStringLiteral("1E+30") });
    ShowTable();
    const QFontMetrics metrics(View()->font());
    QVERIFY(View()->font().pixelSize() > 11);
    QVERIFY(View()->verticalHeader()->sectionSize(0) > metrics.height());
    for (int column = 0; column < 2; ++column) {
        const QString text = Cell(0, column);
        QVERIFY2(View()->columnWidth(column) > metrics.horizontalAdvance(text), qPrintable(text));
    }
    QVERIFY(View()->columnWidth(2)
        >= metrics.horizontalAdvance(Q(tebrisol::window_texts::kFreeTermHeader)));
    QApplication::setFont(before);
}

void SystemTableTest::wholeGridAfterASolve_data()
{
    QTest::addColumn<int>("points"); // the desktop's font, 0 for the default
    QTest::addColumn<int>("shownAfter"); // values typed before Ctrl+T, the count included
    QTest::newRow("default font, shown at the count") << 0 << 0;
    QTest::newRow("16 pt, shown at the count") << 16 << 0;
    QTest::newRow("16 pt, shown while typing") << 16 << 1;
    QTest::newRow("16 pt, shown after the solve") << 16 << 13;
}

// The table opens sized for what a solve adds (the rows «Решение» and «Точно», their headers,
// the line under the grid): after the solve every cell is in view, and the table is clear of
// the main window's input row, buttons and the log's last line.
void SystemTableTest::wholeGridAfterASolve()
{
    QFETCH(int, points);
    QFETCH(int, shownAfter);
    const AppFont font(points);
    const QStringList values = { QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1"),
        QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("3"),
        QStringLiteral("1"), QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("1"),
        QStringLiteral("4"), QStringLiteral("7") };
    w->Table()->Exact()->UseWorker(TEBRISOL_EXACT_WORKER);
    w->TypeAll(values.mid(0, shownAfter));
    w->ToggleSystemTable();
    w->TypeAll(values.mid(shownAfter));
    QTRY_COMPARE(Cell(4, 0), QStringLiteral("23/17"));
    QTRY_VERIFY(w->Table()->Summary()->isVisible());
    const auto* model = w->Table()->Model();
    QTRY_VERIFY(!View()->horizontalScrollBar()->isVisible());
    QTRY_VERIFY(!View()->verticalScrollBar()->isVisible());
    const QRect view = View()->viewport()->rect();
    QVERIFY(view.contains(View()->visualRect(model->index(0, 0))));
    QVERIFY(view.contains(View()->visualRect(model->index(4, 3))));
    // Where it is, is the compositor's choice on Wayland.
    if (!tebrisol::test::PlatformPlacesWindows())
        return;
    // From the log's last line in view down.
    const QWidget* log = w->mmOutput->viewport();
    const int lastLine
        = log->mapToGlobal(QPoint(0, log->height())).y() - w->mmOutput->fontMetrics().height();
    const QRect keep(QPoint(w->frameGeometry().left(), lastLine), w->frameGeometry().bottomRight());
    QVERIFY(!w->Table()->frameGeometry().intersects(keep));
    QVERIFY(w->screen()->availableGeometry().contains(w->Table()->frameGeometry()));
}

// A column the user narrows keeps its width as values come; a cell whose text it cuts shows
// the whole text as its tool tip, one that fits shows none.
void SystemTableTest::narrowedColumnShowsTheWholeText()
{
    w->TypeAll({ QStringLiteral("2"), QStringLiteral("123456.789"), QStringLiteral("5"),
        QStringLiteral("7") });
    w->ToggleSystemTable();
    QHeaderView* columns = View()->horizontalHeader();
    const int narrowed = columns->sectionSize(0) / 3;
    columns->resizeSection(0, narrowed);
    w->TypeAll({ QStringLiteral("-98765.4321") });
    QCOMPARE(columns->sectionSize(0), narrowed);
    QCOMPARE(Cell(1, 0), QStringLiteral("-98765.4321"));
    const auto tip = [this](int row, int column) {
        const QPoint at = View()->visualRect(w->Table()->Model()->index(row, column)).center();
        QHelpEvent help(QEvent::ToolTip, at, View()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(View()->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The one that fits first: a tip hidden stays on screen a while.
    QCOMPARE(tip(0, 1), QString());
    QCOMPARE(tip(0, 0), QStringLiteral("123456.789"));
    QCOMPARE(tip(1, 0), QStringLiteral("-98765.4321"));
    QToolTip::hideText();
}

void SystemTableTest::exactAnswerFollowsACorrection_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("exact");
    QTest::addColumn<QString>("summary");
    QTest::newRow("to fractions") << 0 << 2 << QStringLiteral("1")
                                  << QStringList { QStringLiteral("2/3"), QStringLiteral("1/3") }
                                  << QStringLiteral("Все результаты верны до последней цифры.");
    QTest::newRow("to no solution")
        << 1 << 1 << QStringLiteral("1") << QStringList { QString(), QString() }
        << QStringLiteral("Решений нет: уравнения несовместны.");
}

// With the real worker: a correction after a solve brings the corrected system's exact answer,
// not the old one, and no worker is left once the window has gone.
void SystemTableTest::exactAnswerFollowsACorrection()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, value);
    QFETCH(QStringList, exact);
    QFETCH(QString, summary);
    w->ToggleSystemTable();
    w->Table()->Exact()->UseWorker(TEBRISOL_EXACT_WORKER);
    const QLabel* line = w->Table()->Summary();
    // x + y = 3, x - 2y = 0.
    w->TypeAll({ QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("3"),
        QStringLiteral("1"), QStringLiteral("-2"), QStringLiteral("0") });
    const int exactRow = w->Table()->Model()->ExactRow();
    QTRY_COMPARE(line->text(), QStringLiteral("Все результаты верны до последней цифры."));
    QCOMPARE(Cell(exactRow, 0), QStringLiteral("2"));
    QCOMPARE(Cell(exactRow, 1), QStringLiteral("1"));

    EditCell(row, column, Open::kF2, value);
    Enter();
    QCOMPARE(Cell(row, column), value);
    // The old answer goes at once; the new one comes from the worker.
    QCOMPARE(line->text(), QString());
    QCOMPARE(Cell(exactRow, 0), QString());
    QTRY_COMPARE(line->text(), summary);
    QVERIFY(line->isVisible());
    QCOMPARE(Cell(exactRow, 0), exact[0]);
    QCOMPARE(Cell(exactRow, 1), exact[1]);
    // The worker that answered is reaped once it has ended, while the window stays: only the
    // one waiting in reserve is left.
    QTRY_COMPARE(Children(), 1);

    w.reset();
    QVERIFY(NoChildLeft());
}

QTEST_MAIN(SystemTableTest)
#include "tst_system_table.moc"
