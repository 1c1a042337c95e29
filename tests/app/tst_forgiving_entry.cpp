// Mending slips in the window: the take-back and abandon keys, the input field's menu entries,
// the question before a system is dropped, and the table of the system.
#include "box_watcher.h"
#include "platform_support.h"
#include "test_window.h"

#include "app/help/help_window.h"
#include "app/table/exact_answer_watcher.h"
#include "app/table/system_table_model.h"
#include "app/table/system_table_window.h"
#include "app/texts/window_texts.h"
#include "app/window/undo_menu.h"
#include "dialogue/texts.h"
#include "exact/exact_texts.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include <memory>

using tebrisol::test::BoxWatcher;
using tebrisol::test::TestWindow;
namespace texts = tebrisol::texts;
namespace window_texts = tebrisol::window_texts;

namespace {

QString Q(std::string_view s)
{
    // The explicit length means the view needs no terminating zero; the bytes are read as UTF-8,
    // so Cyrillic texts from the text headers compare equal to the widgets' strings.
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Ctrl+Backspace and Ctrl+Shift+Backspace, as keys the tests send.
enum class Undo { kTakeBack, kAbandon };

// A whole N = 100 system: a lower triangle of ones, each free term its row's sum, so that
// every unknown is 1; `undefined` makes the last equation a copy of the one before.
QString HundredSystem(bool undefined)
{
    // The batch opens with the count, then 100 lines of 100 coefficients and a free term, so the
    // window gets 100 * 101 + 1 = 10101 values in one feed.
    QString values = QStringLiteral("100\n");
    for (int e = 1; e <= 100; ++e) {
        const int row = undefined && e == 100 ? 99 : e;
        for (int c = 1; c <= 100; ++c)
            values += c <= row ? QStringLiteral("1 ") : QStringLiteral("0 ");
        // The free term equals the number of ones in the row, so X(1) = 1 satisfies equation 1,
        // X(1) + X(2) = 2 gives X(2) = 1, and so on down the triangle.
        values += QString::number(row) + u'\n';
    }
    return values;
}

} // namespace

// Each test function and each data row runs on a fresh TestWindow, made in init and destroyed in
// cleanup, so no step of one row reaches the next.
class ForgivingEntryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void keys_data();
    void keys();
    void menuEntries_data();
    void menuEntries();
    void menuEntriesAct();
    void question_data();
    void question();
    void tableShowsWithoutTakingTheKeyboard();
    void tableFollowsTheEntry();
    void tableAfterSolve_data();
    void tableAfterSolve();
    void tableIsAnAccessibleTable();
    void tableShowsTheExactAnswer_data();
    void tableShowsTheExactAnswer();

private:
    void Send(Undo undo, bool autoRepeat = false)
    {
        // Ctrl alone is the take-back key and Ctrl+Shift the abandon key; both ride on Backspace,
        // so the field's own Ctrl+Backspace word deletion competes with the take-back.
        const Qt::KeyboardModifiers modifiers = undo == Undo::kTakeBack
            ? Qt::ControlModifier
            : Qt::ControlModifier | Qt::ShiftModifier;
        // Only a press is built, with the auto-repeat flag as given, so the tests can check that a
        // held key does not act a second time.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, modifiers, QString(), autoRepeat);
        // sendEvent delivers at once to the input field, so the window's state can be read on the
        // next line without processing events.
        QApplication::sendEvent(w->meInput, &press);
    }
    QString LastLogLine() const
    {
        // SkipEmptyParts drops the empty piece after the log's trailing newline, so `last()` is
        // the last written line.
        QStringList lines = w->mmOutput->toPlainText().split(u'\n', Qt::SkipEmptyParts);
        return lines.last();
    }
    QString Cell(int row, int column) const
    {
        const auto* model = w->Table()->Model();
        // The default role is the display text, so an empty cell compares equal to an empty
        // QString.
        return model->data(model->index(row, column)).toString();
    }
    QString Header(Qt::Orientation orientation, int section) const
    {
        return w->Table()->Model()->headerData(section, orientation).toString();
    }
    // The key goes to the main window's handle, so it passes through the window's shortcut
    // handling, as a user's Ctrl+T would.
    void ToggleTable() { QTest::keyClick(w->windowHandle(), Qt::Key_T, Qt::ControlModifier); }

    std::unique_ptr<TestWindow> w;
};

void ForgivingEntryTest::initTestCase()
{
    // Tests hide and close the table and help windows and destroy the main window between rows;
    // without this the application could quit once the last window closes.
    QApplication::setQuitOnLastWindowClosed(false);
}

void ForgivingEntryTest::init()
{
    w = std::make_unique<TestWindow>();
    // A window that is not shown active fails the row in init, before any keys are sent.
    QVERIFY(tebrisol::test::ShowActive(w.get()));
    // Keys the tests send by window handle go to the focus widget, which must be the input field.
    w->meInput->setFocus();
}

void ForgivingEntryTest::cleanup()
{
    w.reset();
}

void ForgivingEntryTest::keys_data()
{
    // `tag` is the dialogue's Tag after the key: 0 at the count prompt, and it rises by one with
    // each value taken, as the rows below show.
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("field"); // what the field holds when the key comes
    QTest::addColumn<int>("undo");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<int>("tag"); // afterwards
    QTest::addColumn<QString>("fieldAfter");
    QTest::addColumn<QString>("logged"); // the last log line afterwards

    // The count 2 and then 1.5 as the first coefficient of equation 1, which leaves Tag at 2.
    const QStringList value = { QStringLiteral("2"), QStringLiteral("1.5") };
    // The log line that taking 1.5 wrote; the take-back line quotes it.
    const QString taken = Q(texts::CoefficientLine(1, 1, "1.5"));
    const int takeBack = int(Undo::kTakeBack);
    const int abandon = int(Undo::kAbandon);
    // An empty field turns Ctrl+Backspace into a take-back: Tag drops from 2 to 1 and the log says
    // what was taken back.
    QTest::newRow("take back in the empty field") << value << "" << takeBack << false << 1 << ""
                                                  << Q(texts::TakenBackLine(taken.toStdString()));
    // A repeat of a held key is ignored, so Tag stays 2 and the last log line is still the taken
    // value.
    QTest::newRow("an auto-repeat takes nothing back")
        << value << "" << takeBack << true << 2 << "" << taken;
    // With text in the field the key is the line edit's own word deletion: "12 34" becomes "12 "
    // and nothing is taken back.
    QTest::newRow("with text it deletes a word")
        << value << "12 34" << takeBack << false << 2 << "12 " << taken;
    // With nothing typed, Tag stays 0 and the log still ends with its second opening line.
    QTest::newRow("at the count nothing")
        << QStringList() << "" << takeBack << false << 0 << "" << Q(window_texts::kLogLine2);
    QTest::newRow("the count taken back")
        << QStringList({ QStringLiteral("3") }) << "" << takeBack << false << 0 << ""
        << Q(texts::TakenBackLine(texts::CountLine(3)));
    // With only the count taken there is nothing to lose, so abandon asks no question (keys checks
    // that no box appeared) and leaves the field's text alone.
    QTest::newRow("abandon with the count alone asks nothing")
        << QStringList({ QStringLiteral("3") }) << "x" << abandon << false << 0 << "x"
        << Q(texts::kSystemAbandoned);
    // As with take-back, a repeated abandon does nothing: Tag stays 1 and the log still ends with
    // the count.
    QTest::newRow("an auto-repeat abandons nothing")
        << QStringList({ QStringLiteral("3") }) << "" << abandon << true << 1 << ""
        << Q(texts::CountLine(3));
}

void ForgivingEntryTest::keys()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, field);
    QFETCH(int, undo);
    QFETCH(bool, autoRepeat);
    QFETCH(int, tag);
    QFETCH(QString, fieldAfter);
    QFETCH(QString, logged);
    w->TypeAll(typed);
    // The field's text is set after typing, so the key meets exactly the text in the row.
    w->meInput->setText(field);
    // Made before the key so that any message box the key opens is recorded.
    BoxWatcher boxes;
    Send(Undo(undo), autoRepeat);
    QCOMPARE(w->Dialogue().Tag, tag);
    QCOMPARE(w->meInput->text(), fieldAfter);
    QCOMPARE(LastLogLine(), logged);
    QVERIFY(boxes.seen.isEmpty());
    // No row may beep, not even those where the key does nothing.
    QCOMPARE(w->beeps, 0);
}

void ForgivingEntryTest::menuEntries_data()
{
    QTest::addColumn<QStringList>("typed");
    // `enabled` is the abandon entry's state, `takeBackEnabled` that of the take-back entry.
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("takeBackEnabled");
    QTest::newRow("at the start") << QStringList() << false << false;
    QTest::newRow("after the count") << QStringList({ QStringLiteral("2") }) << true << true;
    QTest::newRow("after a value")
        << QStringList({ QStringLiteral("2"), QStringLiteral("1") }) << true << true;
    // Right after a solve the take-back reopens the system; nothing is left to abandon.
    QTest::newRow("after a solve")
        << QStringList({ QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("6") }) << false
        << true;
}

void ForgivingEntryTest::menuEntries()
{
    QFETCH(QStringList, typed);
    QFETCH(bool, enabled);
    QFETCH(bool, takeBackEnabled);
    w->TypeAll(typed);
    auto* undoMenu = w->meInput->findChild<tebrisol::UndoMenu*>();
    QVERIFY(undoMenu);
    // Build makes a new menu each call, with the entries' states read at that moment; the
    // unique_ptr deletes it at the end of the test.
    const std::unique_ptr<QMenu> menu(undoMenu->Build());
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // The line edit's own entries come first, then the undo entries, then two that work at
    // any step, so that the menu is never all greyed out.
    const qsizetype takeBack = texts.indexOf(Q(window_texts::kTakeBackEntry));
    // More than three of the line edit's own entries come before the take-back; on failure the
    // whole menu is printed.
    QVERIFY2(takeBack > 3, qPrintable(texts.join(u'|')));
    QCOMPARE(texts.mid(takeBack),
        QStringList({ Q(window_texts::kTakeBackEntry), Q(window_texts::kAbandonEntry),
            QStringLiteral("-"), Q(window_texts::kOpenFileEntry), Q(window_texts::kHelpEntry) }));
    // The tail's order fixes the offsets: take-back at takeBack, abandon at +1, the separator at
    // +2, open file at +3 and help last.
    QCOMPARE(menu->actions().at(takeBack)->isEnabled(), takeBackEnabled);
    QCOMPARE(menu->actions().at(takeBack + 1)->isEnabled(), enabled);
    QVERIFY(menu->actions().at(takeBack + 3)->isEnabled());
    QVERIFY(menu->actions().last()->isEnabled());
}

void ForgivingEntryTest::menuEntriesAct()
{
    // The count 2 and one value, so Tag starts at 2.
    w->TypeAll({ QStringLiteral("2"), QStringLiteral("1") });
    auto* undoMenu = w->meInput->findChild<tebrisol::UndoMenu*>();
    // A fresh menu for each choice, since a take-back or abandon changes which entries are
    // enabled; the menu is deleted as the lambda returns.
    const auto choose = [&](const char* entry) {
        const std::unique_ptr<QMenu> menu(undoMenu->Build());
        for (QAction* action : menu->actions()) {
            if (action->text() == Q(entry))
                action->trigger();
        }
    };
    choose(window_texts::kTakeBackEntry);
    // The take-back removes the value, leaving only the count.
    QCOMPARE(w->Dialogue().Tag, 1);
    // With only the count left, abandon asks no question, so no box has to be answered here.
    choose(window_texts::kAbandonEntry);
    QCOMPARE(w->Dialogue().Tag, 0);
    QCOMPARE(LastLogLine(), Q(texts::kSystemAbandoned));
    choose(window_texts::kHelpEntry);
    // QTRY because the help window may appear only after events are processed.
    QTRY_VERIFY(w->Help()->isVisible());
}

void ForgivingEntryTest::question_data()
{
    // A QMessageBox::StandardButton value, or NoButton when a key answers.
    QTest::addColumn<int>("click"); // the button clicked, or none
    QTest::addColumn<int>("key"); // else the key pressed
    QTest::addColumn<int>("tag");
    // Only Yes drops the system; in every other row Tag stays at 3, where the three typed values
    // left it.
    QTest::newRow("Yes") << int(QMessageBox::Yes) << 0 << 0;
    QTest::newRow("No") << int(QMessageBox::No) << 0 << 3;
    QTest::newRow("Esc") << int(QMessageBox::NoButton) << int(Qt::Key_Escape) << 3;
    // Enter presses the default button, so this row checks that No is the default.
    QTest::newRow("Enter, No by default") << int(QMessageBox::NoButton) << int(Qt::Key_Return) << 3;
}

void ForgivingEntryTest::question()
{
    QFETCH(int, click);
    QFETCH(int, key);
    QFETCH(int, tag);
    // The count and two values, so abandon has something to lose and asks first.
    w->TypeAll({ QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1") });
    const QString logBefore = w->mmOutput->toPlainText();
    bool noIsDefault = false;
    bool noOnEscape = false;
    {
        // A click closes the box at once; the key that follows goes nowhere.
        BoxWatcher boxes(key ? key : int(Qt::Key_Shift), [&](QMessageBox* box) {
            noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
            noOnEscape = box->escapeButton() == box->button(QMessageBox::No);
            if (click)
                box->button(QMessageBox::StandardButton(click))->click();
        });
        Send(Undo::kAbandon);
        QCOMPARE(boxes.seen.size(), 1);
        // `stuck` counts boxes that were still open, so 0 means every box was answered.
        QCOMPARE(boxes.stuck, 0);
        const auto& box = boxes.seen.first();
        QCOMPARE(box.text, Q(texts::AbandonQuestion(2)));
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        // The buttons stay in English even where the window's texts are Russian.
        QCOMPARE(box.buttons, QStringList({ QStringLiteral("Yes"), QStringLiteral("No") }));
        QCOMPARE(box.modality, Qt::ApplicationModal);
    }
    QVERIFY(noIsDefault);
    QVERIFY(noOnEscape);
    QCOMPARE(w->beeps, 0);
    QCOMPARE(w->Dialogue().Tag, tag);
    if (tag == 0) {
        QCOMPARE(LastLogLine(), Q(texts::kSystemAbandoned));
        QCOMPARE(w->lbOutput->text(), Q(texts::kCountPrompt));
    } else {
        // Answered No, the log is unchanged to the character, not only in its last line.
        QCOMPARE(w->mmOutput->toPlainText(), logBefore);
    }
}

void ForgivingEntryTest::tableShowsWithoutTakingTheKeyboard()
{
    QVERIFY(!w->Table()->isVisible());
    ToggleTable();
    QVERIFY(w->Table()->isVisible());
    QCOMPARE(w->Table()->windowTitle(), Q(window_texts::kSystemTitle));
    // The offscreen platform activates every window it shows; the real window test shows
    // that typing goes on in the input field.
    QVERIFY(w->Table()->testAttribute(Qt::WA_ShowWithoutActivating));
    // Beside the main window, not over it, where the program may place its windows.
    if (tebrisol::test::PlatformPlacesWindows()) {
        // No overlap, the same top edge and the whole frame on the screen's available area.
        QVERIFY(!w->Table()->frameGeometry().intersects(w->frameGeometry()));
        QCOMPARE(w->Table()->frameGeometry().top(), w->frameGeometry().top());
        QVERIFY(w->screen()->availableGeometry().contains(w->Table()->frameGeometry()));
    }
    w->TypeAll({ QStringLiteral("2") });
    // The count alone sizes the grid: two equations give two rows.
    QCOMPARE(w->Table()->Model()->rowCount(), 2);
    ToggleTable();
    QVERIFY(!w->Table()->isVisible());
    ToggleTable();
    // Esc in the grid hides the table as Ctrl+T does.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w->Table()->Table(), &esc);
    QVERIFY(!w->Table()->isVisible());
    ToggleTable();
    // Closing the table only hides it; the main window stays shown.
    w->Table()->close();
    QVERIFY(!w->Table()->isVisible());
    QVERIFY(w->isVisible());
}

void ForgivingEntryTest::tableFollowsTheEntry()
{
    ToggleTable();
    // The spaces around " -2.5 " are trimmed, so the cell shows "-2.5".
    w->TypeAll({ QStringLiteral("100"), QStringLiteral("1"), QStringLiteral(" -2.5 ") });
    const QTableView* view = w->Table()->Table();
    const auto* model = w->Table()->Model();
    QCOMPARE(model->rowCount(), 100);
    // 100 unknowns and the free term: 101 columns.
    QCOMPARE(model->columnCount(), 101);
    QCOMPARE(Header(Qt::Horizontal, 0), QStringLiteral("X(1)"));
    QCOMPARE(Header(Qt::Horizontal, 99), QStringLiteral("X(100)"));
    QCOMPARE(Header(Qt::Horizontal, 100), Q(window_texts::kFreeTermHeader));
    QCOMPARE(Header(Qt::Vertical, 0), QStringLiteral("1"));
    QCOMPARE(Header(Qt::Vertical, 99), QStringLiteral("100"));
    QCOMPARE(Cell(0, 0), QStringLiteral("1"));
    QCOMPARE(Cell(0, 1), QStringLiteral("-2.5"));
    QCOMPARE(Cell(0, 2), QString());
    // The current cell is the next value's, (0, 2), and it is selected as well.
    QCOMPARE(view->currentIndex(), model->index(0, 2));
    QVERIFY(view->selectionModel()->isSelected(model->index(0, 2)));
    // A value taken and the next value's cell take an edit; the cells after it do not.
    QVERIFY(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    QVERIFY(model->flags(model->index(0, 2)) & Qt::ItemIsEditable);
    QVERIFY(!(model->flags(model->index(0, 3)) & Qt::ItemIsEditable));

    // Taking back -2.5 empties its cell and moves the mark back to it.
    Send(Undo::kTakeBack);
    QCOMPARE(Cell(0, 1), QString());
    QCOMPARE(view->currentIndex(), model->index(0, 1));
    QVERIFY(view->selectionModel()->isSelected(model->index(0, 1)));

    // The rest of the first equation and the next few: the current cell is kept in view.
    QStringList values;
    // 100 values fill columns 1..100 of row 0; three more fill (1, 0), (1, 1) and (1, 2), so the
    // next value is at (1, 3).
    for (int i = 0; i < 100 + 3; ++i)
        values << QStringLiteral("7");
    w->TypeAll(values);
    QCOMPARE(Cell(0, 100), QStringLiteral("7"));
    QCOMPARE(Cell(1, 2), QStringLiteral("7"));
    const QModelIndex next = model->index(1, 3);
    QCOMPARE(view->currentIndex(), next);
    // The visual rectangle inside the viewport shows the view scrolled to the current cell.
    QVERIFY(view->viewport()->rect().contains(view->visualRect(next)));
}

void ForgivingEntryTest::tableAfterSolve_data()
{
    QTest::addColumn<bool>("undefined");
    QTest::newRow("solved") << false;
    QTest::newRow("undefined") << true;
}

void ForgivingEntryTest::tableAfterSolve()
{
    QFETCH(bool, undefined);
    ToggleTable();
    w->FeedBatch(HundredSystem(undefined));
    const auto* model = w->Table()->Model();
    QCOMPARE(w->Dialogue().Tag, 0);
    // 100 equations, then one row for the solution and one for the exact answer: 102.
    QCOMPARE(model->rowCount(), 102);
    QCOMPARE(Header(Qt::Vertical, 100), Q(window_texts::kSolutionHeader));
    QCOMPARE(Header(Qt::Vertical, 101), Q(tebrisol::exact_texts::kExactRowTitle));
    // The system as entered stays above the solution.
    QCOMPARE(Cell(99, 0), QStringLiteral("1"));
    QCOMPARE(Cell(99, 100), undefined ? QStringLiteral("99") : QStringLiteral("100"));
    if (undefined) {
        QCOMPARE(Cell(100, 0), Q(texts::kUndefinedSolution));
        QCOMPARE(Cell(100, 1), QString());
        // The undefined result is one cell spanning all 101 columns.
        QCOMPARE(w->Table()->Table()->columnSpan(100, 0), 101);
    } else {
        // Results are shown with five decimals; the free-term column of the solution row stays
        // empty.
        QCOMPARE(Cell(100, 0), QStringLiteral("1.00000"));
        QCOMPARE(Cell(100, 99), QStringLiteral("1.00000"));
        QCOMPARE(Cell(100, 100), QString());
    }
    // The mark on the first result, for the arrows to start from.
    QCOMPARE(w->Table()->Table()->currentIndex(), model->index(100, 0));
    // The solution row is in view from its first cell.
    const QTableView* view = w->Table()->Table();
    // Only the top-left corner is checked: the first cell is reached, though the row may be wider
    // than the viewport.
    QVERIFY(view->viewport()->rect().contains(view->visualRect(model->index(100, 0)).topLeft()));

    // The next count clears the grid.
    w->TypeAll({ QStringLiteral("2") });
    QCOMPARE(model->rowCount(), 2);
    // The new count gives a 2 by 3 grid with no span left over in its rows.
    QCOMPARE(model->columnCount(), 3);
    QCOMPARE(Cell(0, 0), QString());
    QCOMPARE(w->Table()->Table()->columnSpan(1, 0), 1);
}

void ForgivingEntryTest::tableIsAnAccessibleTable()
{
    ToggleTable();
    // The count 2 and one value 5, so cell (0, 0) has a value to say.
    w->TypeAll({ QStringLiteral("2"), QStringLiteral("5") });
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w->Table()->Table());
    QVERIFY(a);
    // Qt's accessibility bridge sees the view as a table, which lets a screen reader move by row
    // and column.
    QCOMPARE(a->role(), QAccessible::Table);
    // Not the window's title again, which a screen reader says as the window gets the keyboard.
    QCOMPARE(a->text(QAccessible::Name), Q(window_texts::kGridName));
    QAccessibleTableInterface* table = a->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->columnCount(), 3);
    QAccessibleInterface* cell = table->cellAt(0, 0);
    QVERIFY(cell);
    // Each cell says what it is, and a row's header which equation it is.
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("1-й коэффициент 1-го уравнения: 5"));
    const auto headers = cell->tableCellInterface()->columnHeaderCells();
    QCOMPARE(headers.size(), 1);
    QCOMPARE(headers.first()->text(QAccessible::Name), QStringLiteral("X(1)"));
    // The row header is checked on the free-term cell, (1, 2), which belongs to equation 2.
    const auto rowHeaders = table->cellAt(1, 2)->tableCellInterface()->rowHeaderCells();
    QCOMPARE(rowHeaders.size(), 1);
    QCOMPARE(rowHeaders.first()->text(QAccessible::Name), QStringLiteral("2-е уравнение"));
}

void ForgivingEntryTest::tableShowsTheExactAnswer_data()
{
    QTest::addColumn<QString>("values");
    QTest::addColumn<QStringList>("exact");
    // Each result's accessible description, empty where it is right.
    QTest::addColumn<QStringList>("inexact");
    QTest::addColumn<QString>("summary");
    // 2x1 + x2 = 1 and x1 + 5x2 = 3: the determinant is 9, so x1 = (5 - 3) / 9 = 2/9 and x2 = (6 -
    // 1) / 9 = 5/9.
    QTest::newRow("fractions") << QStringLiteral("2  2 1 1  1 5 3")
                               << QStringList { QStringLiteral("2/9"), QStringLiteral("5/9") }
                               << QStringList { QString(), QString() }
                               << QStringLiteral("Все результаты верны до последней цифры.");
    // The 8 x 8 Hilbert matrix times lcm(1..15), its row sums on the right.
    QString hilbert = QStringLiteral("8");
    for (int i = 1; i <= 8; ++i) {
        int sum = 0;
        for (int j = 1; j <= 8; ++j) {
            // i + j - 1 runs from 1 to 15 and 360360 divides by each, so every entry is an exact
            // integer, e.g. 360360 at (1, 1) and 24024 at (8, 8).
            sum += 360360 / (i + j - 1);
            hilbert += u' ' + QString::number(360360 / (i + j - 1));
        }
        // Each free term is its row's sum, so every unknown is exactly 1.
        hilbert += u' ' + QString::number(sum);
    }
    QStringList ones;
    QStringList digits;
    for (int m = 1; m <= 8; ++m)
        ones << QStringLiteral("1");
    // The first result is right; the seven after it have 5, 4, 3, 2, 2, 2 and 3 correct
    // significant digits, the least being 2.
    digits << QString();
    for (const char* d : { "5", "4", "3", "2", "2", "2", "3" })
        digits << QStringLiteral("неточно: верных значащих цифр ") + QLatin1String(d);
    QTest::newRow("hilbert") << hilbert << ones << digits
                             << QStringLiteral("Неточных результатов: 7 из 8; наименьшее число "
                                               "верных цифр: 2.");
    // The second equation is three times the first; from 0.1x1 + 0.7x2 = 0.3, x1 = 3 - 7x2 with
    // X(2) free.
    QTest::newRow("infinitely many")
        << QStringLiteral("2  0.1 0.7 0.3  0.3 2.1 0.9")
        << QStringList { QStringLiteral("3 - 7*X(2)"), QStringLiteral("свободная") }
        << QStringList { QString(), QString() }
        << QStringLiteral("Решений бесконечно много; свободные неизвестные: X(2).");
    // x1 + x2 = 1 and x1 + 1.00000000000001x2 = 2 give x2 = 1 / 1e-14 = 1e14 and x1 = 1 - 1e14;
    // the exact answer is unique though the program's own solve calls it undefined.
    QTest::newRow("undefined but unique")
        << QStringLiteral("2  1 1 1  1 1.00000000000001 2")
        << QStringList { QStringLiteral("-99999999999999"), QStringLiteral("100000000000000") }
        << QStringList { QString(), QString() }
        << QStringLiteral("Решение единственно, но программа его не нашла.");
}

void ForgivingEntryTest::tableShowsTheExactAnswer()
{
    QFETCH(QString, values);
    QFETCH(QStringList, exact);
    QFETCH(QStringList, inexact);
    QFETCH(QString, summary);
    ToggleTable();
    // The exact answer is computed by the worker given as TEBRISOL_EXACT_WORKER, apart from the
    // window's own solve.
    w->Table()->Exact()->UseWorker(TEBRISOL_EXACT_WORKER);
    const QLabel* line = w->Table()->Summary();
    // The summary line is hidden until an exact answer arrives.
    QVERIFY(!line->isVisible());
    w->FeedBatch(values);
    const auto* model = w->Table()->Model();
    const int n = int(exact.size());
    // n equations, the solution at row n and the exact row at n + 1.
    QCOMPARE(model->rowCount(), n + 2);
    QCOMPARE(Header(Qt::Vertical, n + 1), QStringLiteral("Точно"));
    // The answer comes from the worker while the window goes on.
    QTRY_COMPARE(line->text(), summary);
    QVERIFY(line->isVisible());
    QAccessibleTableInterface* table
        = QAccessible::queryAccessibleInterface(w->Table()->Table())->tableInterface();
    for (int c = 0; c < n; ++c) {
        QCOMPARE(Cell(n + 1, c), exact[c]);
        const QModelIndex result = model->index(n, c);
        // The description is set for a result that is not exact, and only then does it carry a
        // foreground colour.
        QCOMPARE(model->data(result, Qt::AccessibleDescriptionRole).toString(), inexact[c]);
        QCOMPARE(model->data(result, Qt::ForegroundRole).isValid(), !inexact[c].isEmpty());
        // The screen reader gets the same description through the table's accessible cell.
        QCOMPARE(table->cellAt(n, c)->text(QAccessible::Description), inexact[c]);
    }

    // The next count clears the row and the line.
    w->TypeAll({ QStringLiteral("2") });
    // A new count hides the summary and empties it; the grid is back to two rows.
    QVERIFY(!line->isVisible());
    QCOMPARE(line->text(), QString());
    QCOMPARE(model->rowCount(), 2);
}

QTEST_MAIN(ForgivingEntryTest)
#include "tst_forgiving_entry.moc"
