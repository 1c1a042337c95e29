// Working in the table of the system: typing the next value in its cell, correcting a value in
// place, the keys there, copying and saving, and where the table goes.
#include "box_watcher.h"
#include "platform_support.h"
#include "test_window.h"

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
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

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

private:
    void TypeAll(const QStringList& values)
    {
        for (const QString& v : values) {
            w->meInput->setText(v);
            QTest::keyClick(w->windowHandle(), Qt::Key_Return);
        }
    }
    tebrisol::SystemTableWindow* Table() const
    {
        return w->findChild<tebrisol::SystemTableWindow*>();
    }
    tebrisol::SystemTableView* View() const { return Table()->View(); }
    QString Cell(int row, int column) const
    {
        const auto* model = Table()->Model();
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
        Table()->activateWindow();
        QVERIFY(tebrisol::test::ShowActive(Table()));
        View()->setFocus();
    }
    // Opens the editor of the cell and types `text` into it (typing over what it holds).
    void EditCell(int row, int column, Open open, const QString& text)
    {
        const QModelIndex cell = Table()->Model()->index(row, column);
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
    TypeAll({ QStringLiteral("2") });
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
    QCOMPARE(View()->currentIndex(), Table()->Model()->index(0, 1));
    QCOMPARE(w->meInput->text(), QStringLiteral("half-typed"));
    // Typed on a cell that takes nothing, a value still goes to the marked one.
    View()->setCurrentIndex(Table()->Model()->index(1, 2));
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
    TypeAll({ QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("5") });
    ShowTable();
    if (Open(open) != Open::kTyping) {
        // The editor opens with the value's text.
        View()->setCurrentIndex(Table()->Model()->index(0, 1));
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
    TypeAll({ QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("5") });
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
    TypeAll({ QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("3"),
        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("4") });
    ShowTable();
    // The equations, «Решение» and «Точно».
    QCOMPARE(Table()->Model()->rowCount(), 4);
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
    const QModelIndex solution = Table()->Model()->index(2, 0);
    QVERIFY(View()->viewport()->rect().intersects(View()->visualRect(solution)));
}

void SystemTableTest::takeBackAfterSolveReopens()
{
    TypeAll({ QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("6") });
    ShowTable();
    QCOMPARE(Table()->Model()->rowCount(), 3);
    QTest::keyClick(View(), Qt::Key_Backspace, Qt::ControlModifier);
    QCOMPARE(LogLines().last(), Q(texts::TakenBackLine(texts::FreeTermLine(1, "6"))));
    QCOMPARE(w->Dialogue().Tag, 2);
    QCOMPARE(Table()->Model()->rowCount(), 1);
    QCOMPARE(Cell(0, 1), QString());
    QCOMPARE(View()->currentIndex(), Table()->Model()->index(0, 1));
    // And on from there, as from the field.
    QTest::keyClick(View(), Qt::Key_Backspace, Qt::ControlModifier);
    QCOMPARE(w->Dialogue().Tag, 1);
}

void SystemTableTest::escInTheEditorAndOut()
{
    TypeAll({ QStringLiteral("2"), QStringLiteral("1") });
    ShowTable();
    const QString log = w->mmOutput->toPlainText();
    Type(QStringLiteral("9"));
    QVERIFY(Editor());
    QTest::keyClick(Editor(), Qt::Key_Escape);
    QVERIFY(!Editor() || !Editor()->isVisible());
    QVERIFY(Table()->isVisible());
    QCOMPARE(w->mmOutput->toPlainText(), log);
    QCOMPARE(w->Dialogue().Tag, 2);
    QTest::keyClick(View(), Qt::Key_Escape);
    QVERIFY(!Table()->isVisible());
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
    QCOMPARE(Table()->Model()->rowCount(), 3);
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
        editable = Table()->Model()->IsEditable(Table()->Model()->index(0, 0));
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(View(), &esc);
    });
    BoxWatcher boxes;
    const tebrisol::FeedOutcome outcome = w->FeedBatch(batch);
    QCOMPARE(int(outcome.end), int(tebrisol::FeedOutcome::End::kCancelled));
    QVERIFY(!editable);
    QVERIFY(Table()->isVisible());
}

void SystemTableTest::copyFormats()
{
    if (!tebrisol::test::SetClipboardText(QStringLiteral("-")))
        QSKIP("The platform keeps no clipboard here.");
    TypeAll({ QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0.5"), QStringLiteral("3"),
        QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("4") });
    ShowTable();
    QClipboard* clipboard = QGuiApplication::clipboard();
    QTest::keyClick(View(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(View(), Qt::Key_C, Qt::ControlModifier);
    // «Точно» is empty here: no worker computes the exact answer.
    QCOMPARE(clipboard->text(), QStringLiteral("1\t0.5\t3\n0\t2\t4\n2.00000\t2.00000\t\n\t\t\n"));
    QTest::keyClick(Table()->windowHandle(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("2\n1\t0.5\t3\n0\t2\t4\n"));
    QTest::keyClick(Table()->windowHandle(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("X(1)=        2.00000\nX(2)=        2.00000\n"));
    // The log has the same lines.
    QVERIFY(w->mmOutput->toPlainText().contains(clipboard->text()));
}

void SystemTableTest::copyPasteRoundTrip()
{
    if (!tebrisol::test::SetClipboardText(QStringLiteral("-")))
        QSKIP("The platform keeps no clipboard here.");
    TypeAll({ QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("-2"), QStringLiteral("1e3"),
        QStringLiteral("7"), QStringLiteral(".25"), QStringLiteral("0"), QStringLiteral("1"),
        QStringLiteral("2") });
    ShowTable();
    QTest::keyClick(Table()->windowHandle(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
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
    TypeAll({ QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("2") });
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
    QTest::addColumn<QSize>("wanted"); // the table's frame
    QTest::addColumn<QString>("where");
    const QSize n3(430, 190);
    const QSize n100(10000, 3000);
    QTest::newRow("1024x768, N = 3") << QSize(1024, 768) << n3 << "below";
    QTest::newRow("1024x768, N = 10") << QSize(1024, 768) << QSize(1100, 400) << "edge";
    QTest::newRow("1024x768, N = 100") << QSize(1024, 768) << n100 << "edge";
    QTest::newRow("1280x1024, N = 3") << QSize(1280, 1024) << n3 << "below";
    QTest::newRow("1280x1024, small") << QSize(1280, 1024) << QSize(300, 200) << "right";
    QTest::newRow("1920x1080, N = 3") << QSize(1920, 1080) << n3 << "right";
    QTest::newRow("1920x1080, N = 100") << QSize(1920, 1080) << n100 << "edge";
}

void SystemTableTest::placement()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, wanted);
    QFETCH(QString, where);
    const QRect room(QPoint(0, 0), screen);
    // The main window's frame, centred, at the design's size.
    const QSize mainSize(440, 320);
    const QRect main(
        QPoint((screen.width() - mainSize.width()) / 2, (screen.height() - mainSize.height()) / 2),
        mainSize);
    const int keepClearTop = main.bottom() - 110;
    const QRect at = tebrisol::PlaceTable(room, main, keepClearTop, wanted, QSize(160, 80));
    QVERIFY(room.contains(at));
    QVERIFY(!at.intersects(QRect(QPoint(main.left(), keepClearTop), main.bottomRight())));
    if (where == QLatin1String("right")) {
        QCOMPARE(at.size(), wanted);
        QCOMPARE(at.left(), main.right() + 1);
        QCOMPARE(at.top(), main.top());
    } else if (where == QLatin1String("below")) {
        QCOMPARE(at.size(), wanted);
        QCOMPARE(at.top(), main.bottom() + 1);
    } else {
        // At an edge of the screen, as large as the room there lets it.
        QVERIFY(at.left() == room.left() || at.right() == room.right() || at.top() == room.top()
            || at.bottom() == room.bottom());
        QVERIFY(at.width() >= 160 && at.height() >= 80);
    }
}

void SystemTableTest::largeFont()
{
    const QFont before = QApplication::font();
    QFont large = before;
    large.setPointSizeF(16);
    QApplication::setFont(large);
    TypeAll({ QStringLiteral("2"), QStringLiteral("49402.123"), QStringLiteral("1E+30") });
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

QTEST_MAIN(SystemTableTest)
#include "tst_system_table.moc"
