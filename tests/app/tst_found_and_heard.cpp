// What a screen reader is told of each step, and what a newcomer finds from inside the window:
// the notifications, the tool tips, F1, Shift+F10 and the log's context menu.
#include "box_watcher.h"
#include "platform_support.h"
#include "test_window.h"

#include "app/help/help_window.h"
#include "app/speech/announcer.h"
#include "app/table/exact_answer_watcher.h"
#include "app/table/system_table_model.h"
#include "app/table/system_table_window.h"
#include "app/texts/qt_translations.h"
#include "app/texts/window_texts.h"
#include "app/window/undo_menu.h"
#include "cli/window_keys.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QToolTip>
#include <QTranslator>

#include <memory>

using tebrisol::test::BoxWatcher;
using tebrisol::test::TestWindow;

namespace {

QString Q(std::string_view s)
{
    // The explicit length means the view needs no terminating zero; the bytes are read as UTF-8,
    // as the Russian texts need.
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The texts of a menu's entries, separators left out.
QStringList EntryTexts(const QMenu& menu)
{
    // Separators have no text and are left out, so the last entry is the last action with text.
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    return texts;
}

} // namespace

// Each test function and each data row runs on a fresh TestWindow, made in init and destroyed in
// cleanup.
class FoundAndHeardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void spokenSteps_data();
    void spokenSteps();
    void aLongBatchIsCounted();
    void noticeIsAnInvisibleNotification();
    void toolTips_data();
    void toolTips();
    void f1OpensTheHelp();
    void shiftF10OpensTheMenu_data();
    void shiftF10OpensTheMenu();
    void logMenuEntries();
    void logMenuUndoRestoresTheKeptDeletion();
    void helpIsReadLineByLine();
    void helpCloseButtonPassesTyping();
    void ctrlF1ShowsTheToolTip();
    void qtTextsInRussianButBoxButtonsInEnglish();
    void f6MovesBetweenFieldAndTable();
    void tableCellsSayWhatTheyAre();
    void tableMarksAMeaningfulCell_data();
    void tableMarksAMeaningfulCell();
    void tableSummaryIsReachedAndSaid();
    void tableMenuOpensFromTheKeyboard_data();
    void tableMenuOpensFromTheKeyboard();

private:
    // What a screen reader gets of a cell, through Qt's accessibility interface of the view.
    QString Heard(int row, int column, QAccessible::Text text = QAccessible::Name) const
    {
        // The window's own grid is asked through QAccessible, as a screen reader would ask.
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(w->Table()->Table());
        QAccessibleInterface* cell = view->tableInterface()->cellAt(row, column);
        // A missing cell gives a text that no expected value has, so the comparison fails with it
        // instead of dereferencing null.
        return cell ? cell->text(text) : QStringLiteral("(none)");
    }
    // Looked up each time, so a test always reaches the announcer of the current window.
    tebrisol::Announcer* Announcer() const { return w->findChild<tebrisol::Announcer*>(); }

    std::unique_ptr<TestWindow> w;
};

void FoundAndHeardTest::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
}

void FoundAndHeardTest::init()
{
    w = std::make_unique<TestWindow>();
    QVERIFY(tebrisol::test::ShowActive(w.get()));
    w->meInput->setFocus();
}

void FoundAndHeardTest::cleanup()
{
    w.reset();
}

void FoundAndHeardTest::spokenSteps_data()
{
    // "^B" takes back, "^A" abandons, "^Y" too, answering Yes to its question, "^T" is Ctrl+T,
    // "<text" is a batch
    QTest::addColumn<QStringList>("typed");
    // One entry for each announcement, in order; an empty entry is counted but its words are not
    // compared.
    QTest::addColumn<QStringList>("said");

    // The count prompt ends the announcement of every step that finishes a system.
    const QString count = QStringLiteral("Введите количество уравнений (не более 100):");
    QTest::newRow("a value") << QStringList({ "2" })
                             << QStringList({ "Количество уравнений: 2. Введите 1-й коэффициент "
                                              "1-го уравнения:" });
    // A refusal's message box says it all; the watcher dismisses the box with Enter and nothing is
    // announced.
    QTest::newRow("a refusal is its box alone") << QStringList({ "0", "x" }) << QStringList();
    // Spaces alone are not a value, so no step is announced.
    QTest::newRow("blank input says nothing") << QStringList({ "  " }) << QStringList();
    QTest::newRow("a solve")
        << QStringList({ "1", "2", "6" })
        << QStringList({ "Количество уравнений: 1. Введите 1-й коэффициент 1-го уравнения:",
               "1-й коэффициент 1-го уравнения равен: 2. Введите свободный член 1-го уравнения:",
               "Свободный член 1-го уравнения равен: 6. X(1)= 3.00000. " + count });
    QTest::newRow("undefined") << QStringList({ "1", "0", "5" })
                               << QStringList({ QString(), QString(),
                                      "Свободный член 1-го уравнения равен: 5. Решение не "
                                      "определено! "
                                          + count });
    QTest::newRow("take-back and abandon")
        << QStringList({ "2", "7", "^B", "^A" })
        << QStringList({ QString(), QString(),
               "Отменено: 1-й коэффициент 1-го уравнения равен: 7. Введите 1-й коэффициент "
               "1-го уравнения:",
               "Ввод системы отменён. " + count });
    // System 1: 3x1 = 6, x1 = 2; system 2: x1 + x2 = 3 and x1 - x2 = 1 give 2 and 1; then "1 2"
    // waits for a free term. 3 + 7 + 2 = 12 values.
    QTest::newRow("a batch: each system solved, then the count")
        << QStringList({ "<1 3 6\n2 1 1 3 1 -1 1\n1 2" })
        << QStringList({ "Система 1: X(1)= 2.00000.", "Система 2: X(1)= 2.00000. X(2)= 1.00000.",
               "Принято значений: 12. Введите свободный член 1-го уравнения:" });
    // Three systems of 7 values, 21 in all; the last system's result shares its announcement with
    // the count and the prompt.
    QTest::newRow("a batch of three systems: the last one's with the count")
        << QStringList({ "<2 1 1 3 1 -1 1\n2 1 1 2 1 -1 0\n2 2 0 4 0 2 6" })
        << QStringList({ "Система 1: X(1)= 2.00000. X(2)= 1.00000.",
               "Система 2: X(1)= 1.00000. X(2)= 1.00000.",
               "Принято значений: 21. Система 3: X(1)= 2.00000. X(2)= 3.00000. " + count });
    QTest::newRow("a batch of one system, as before")
        << QStringList({ "<2 1 1 3 1 -1 1" })
        << QStringList({ "Принято значений: 7. X(1)= 2.00000. X(2)= 1.00000. " + count });
    QTest::newRow("nothing to take back")
        << QStringList({ "^B" }) << QStringList({ "Нечего отменять. " + count });
    QTest::newRow("the table shown and hidden")
        << QStringList({ "^T", "^T" })
        << QStringList(
               { "Таблица системы показана. " + count, "Таблица системы скрыта. " + count });
    // The field says the prompt again as the keyboard comes back from the question.
    QTest::newRow("abandoned after the question") << QStringList(
        { "2", "1", "^Y" }) << QStringList({ QString(), QString(), "Ввод системы отменён." });
    QTest::newRow("a batch that solves nothing")
        << QStringList({ "<2 1 1" })
        << QStringList({ "Принято значений: 3. Введите свободный член 1-го уравнения:" });
}

void FoundAndHeardTest::spokenSteps()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, said);
    // Yes for the question, by a click (the key after it presses nothing); Enter for the rest.
    const bool yes = typed.contains(QStringLiteral("^Y"));
    // With ^Y the callback clicks Yes and the watcher's key is Shift, which presses nothing;
    // otherwise Enter dismisses any box.
    BoxWatcher boxes(yes ? Qt::Key_Shift : Qt::Key_Return, [yes](QMessageBox* box) {
        if (yes)
            box->button(QMessageBox::Yes)->click();
    });
    // Created before the steps, so it records every announcement; the first signal argument is the
    // spoken text.
    QSignalSpy spoken(Announcer(), &tebrisol::Announcer::announced);
    for (const QString& step : typed) {
        // The steps call the window's own actions directly instead of sending keys.
        if (step == u"^B")
            w->TakeBack();
        else if (step == u"^A" || step == u"^Y")
            w->Abandon();
        else if (step == u"^T")
            w->ToggleSystemTable();
        else if (step.startsWith(u'<'))
            w->FeedBatch(step.mid(1));
        else
            w->TypeAll({ step });
    }
    QStringList heard;
    for (const QList<QVariant>& call : spoken)
        heard << call.at(0).toString();
    // An empty text in the table is a step whose words are not checked.
    QCOMPARE(heard.size(), said.size());
    for (qsizetype i = 0; i < said.size(); ++i) {
        if (!said[i].isEmpty())
            QCOMPARE(heard[i], said[i]);
    }
}

// A batch of many systems says the first few one by one, then at most a count a second, and
// the last one in full at its end.
void FoundAndHeardTest::aLongBatchIsCounted()
{
    constexpr int kSystems = 2000;
    QString batch;
    for (int i = 0; i < kSystems; ++i)
        batch += QStringLiteral("1 2 %1\n").arg(2 * (i + 1));
    QSignalSpy spoken(Announcer(), &tebrisol::Announcer::announced);
    QElapsedTimer clock;
    clock.start();
    w->FeedBatch(batch);
    // Whole seconds, rounded down; the bound below allows one count for each second plus one for
    // the part second.
    const qint64 seconds = clock.elapsed() / 1000;
    QStringList heard;
    for (const QList<QVariant>& call : spoken)
        heard << call.at(0).toString();
    const int oneByOne = tebrisol::Announcer::kSystemsOneByOne;
    // At least the one-by-one announcements and the final one.
    QVERIFY2(heard.size() >= oneByOne + 1, qPrintable(heard.join(u'\n')));
    for (int i = 0; i < oneByOne; ++i)
        QCOMPARE(heard[i], QStringLiteral("Система %1: X(1)= %2.00000.").arg(i + 1).arg(i + 1));
    // Everything between the one-by-one announcements and the last is a count of solved systems.
    for (qsizetype i = oneByOne; i + 1 < heard.size(); ++i)
        QVERIFY2(heard[i].startsWith(QStringLiteral("Решено систем: ")), qPrintable(heard[i]));
    // At most one count a second: with elapsed 2.7 s, seconds is 2, so at most oneByOne + 4
    // announcements in all.
    QVERIFY2(heard.size() <= oneByOne + 1 + seconds + 1, qPrintable(heard.join(u'\n')));
    // 2000 systems of 3 values: 6000 accepted, and the last system, X(1) = 2000, said in full
    // before the count prompt.
    QCOMPARE(heard.last(),
        QStringLiteral("Принято значений: %1. Решено систем: %2. Система %2: X(1)= %2.00000. "
                       "Введите количество уравнений (не более 100):")
            .arg(3 * kSystems)
            .arg(kSystems));
}

void FoundAndHeardTest::noticeIsAnInvisibleNotification()
{
    w->TypeAll({ "2" });
    // QPointer, so the old notice can still be inspected after the next step replaces it.
    QPointer<QWidget> notice = Announcer()->Notice();
    QVERIFY(notice);
    QVERIFY(notice->isVisible());
    // An empty size keeps it off the screen while it is still visible to accessibility.
    QVERIFY(notice->size().isEmpty());
    QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(notice);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Notification);
    // The notification's name is the announced text.
    QCOMPARE(accessible->text(QAccessible::Name),
        QStringLiteral("Количество уравнений: 2. Введите 1-й коэффициент 1-го уравнения:"));
    // The keyboard stays in the field.
    QCOMPARE(QApplication::focusWidget(), w->meInput);
    // A later step is a new notification: a screen reader keeps the name it read of the old,
    // which is hidden.
    w->TypeAll({ "1" });
    // Each step makes a new notice and hides the previous one.
    QVERIFY(Announcer()->Notice() != notice);
    QVERIFY(!notice->isVisible());
    QVERIFY(Announcer()->Notice()->isVisible());
}

void FoundAndHeardTest::toolTips_data()
{
    QTest::addColumn<QString>("control");
    // Each line of the tip begins with one of these, in this order; the line count must match.
    QTest::addColumn<QStringList>("keys"); // named at the start of the tip's lines, in order

    QTest::newRow("input field") << "meInput"
                                 << QStringList({ "Enter", "Ctrl+Backspace", "Ctrl+Shift+Backspace",
                                        "Ctrl+V", "Ctrl+O", "Ctrl+T", "F1" });
    QTest::newRow("OK") << "bbRun" << QStringList({ "Принять введённое значение (Enter)" });
    QTest::newRow("Close") << "bbClose" << QStringList({ "Закрыть программу (Alt+C)" });
    QTest::newRow("log") << "mmOutput" << QStringList({ "Ctrl+S", "Ctrl+Z" });
}

void FoundAndHeardTest::toolTips()
{
    QFETCH(QString, control);
    QFETCH(QStringList, keys);
    auto* widget = w->findChild<QWidget*>(control);
    QVERIFY(widget);
    // One line per key, split on newlines.
    const QStringList lines = widget->toolTip().split(u'\n');
    QCOMPARE(lines.size(), keys.size());
    for (qsizetype i = 0; i < keys.size(); ++i) {
        QVERIFY2(lines[i].startsWith(keys[i]), qPrintable(lines[i]));
        // In Russian, as the window is.
        QVERIFY2(lines[i].contains(QRegularExpression(QStringLiteral("[а-яё]{4}"))),
            qPrintable(lines[i]));
    }
    // What a screen reader says of the control stays its own description, not the tip.
    QVERIFY(!widget->accessibleDescription().isEmpty());
}

void FoundAndHeardTest::f1OpensTheHelp()
{
    QVERIFY(!w->Help()->isVisible());
    // F1 is sent to the main window's handle, as a user would press it with the input field
    // focused.
    QTest::keyClick(w->windowHandle(), Qt::Key_F1);
    tebrisol::HelpWindow* help = w->Help();
    QTRY_VERIFY(help->isVisible());
    // Not modal, so the main window still takes values while the help is open.
    QVERIFY(!help->isModal());
    QCOMPARE(help->windowTitle(), QStringLiteral("Справка"));
    // Never past the screen, whatever its font.
    if (tebrisol::test::PlatformPlacesWindows())
        QVERIFY(help->screen()->availableGeometry().contains(help->frameGeometry()));
    const QString text = help->PlainText();
    // Each window key the command-line list names is written in the help in its Russian form.
    for (const tebrisol::WindowKey& key : tebrisol::kWindowKeys)
        QVERIFY2(text.contains(Q(key.russianKeys)), key.keys.data());
    for (const char* word : { "--batch", "--exact", "Ctrl+V", "Ctrl+O", "Ctrl+S", "Ctrl+T" })
        QVERIFY2(text.contains(QLatin1String(word)), word);
    // The table's menu, and typing and correcting in its cells, are told in words too.
    namespace t = tebrisol::window_texts;
    for (const char* words : { t::kTableMenu, t::kCopySystemEntry, t::kCopySolutionEntry,
             t::kSaveSystemEntry, t::kHideTableEntry, "Исправлено: ", "F2", "двойной щелчок" })
        QVERIFY2(text.contains(QString::fromUtf8(words)), words);
    // A "%" followed by a digit would be an argument placeholder left unfilled in the help text.
    QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("%\\d"))), qPrintable(text));
    // The text has the keyboard, for a screen reader to read it.
    if (tebrisol::test::PlatformActivatesWindows())
        QTRY_COMPARE(QApplication::focusWidget(), help->findChild<QWidget*>("helpText"));
    // A value typed while the help has the keyboard is entered, not lost; its reading keys
    // stay its own.
    QWidget* helpText = help->findChild<QWidget*>("helpText");
    // Ctrl+End and Backspace stay the help text's own keys; the digits and Enter go to the input
    // field.
    QTest::keyClick(helpText, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(helpText, QStringLiteral("23"));
    QTest::keyClick(helpText, Qt::Key_Backspace);
    // "23" with the last digit deleted leaves "2" in the field.
    QCOMPARE(w->meInput->text(), QStringLiteral("2"));
    QTest::keyClick(helpText, Qt::Key_Return);
    // So are the undo keys: the count taken back, and typed again.
    QTest::keyClick(helpText, Qt::Key_Backspace, Qt::ControlModifier);
    QVERIFY2(
        w->mmOutput->toPlainText().endsWith(QStringLiteral("Отменено: Количество уравнений: 2\n")),
        qPrintable(w->mmOutput->toPlainText()));
    QTest::keyClicks(helpText, QStringLiteral("2"));
    QTest::keyClick(helpText, Qt::Key_Return);
    QVERIFY2(w->mmOutput->toPlainText().endsWith(QStringLiteral("Количество уравнений: 2\n")),
        qPrintable(w->mmOutput->toPlainText()));
    // Typing through the help does not close it.
    QVERIFY(help->isVisible());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(helpText, &esc);
    // Esc in the help text hides the help window.
    QTRY_VERIFY(!help->isVisible());
}

void FoundAndHeardTest::shiftF10OpensTheMenu_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("lastEntry");
    QTest::newRow("input field") << "meInput" << Q(tebrisol::window_texts::kHelpEntry);
    // The last entry differs by control: help in the input field's menu, opening a file in the
    // log's.
    QTest::newRow("log") << "mmOutput" << Q(tebrisol::window_texts::kOpenFileEntry);
}

void FoundAndHeardTest::shiftF10OpensTheMenu()
{
    QFETCH(QString, control);
    QFETCH(QString, lastEntry);
    auto* widget = w->findChild<QWidget*>(control);
    widget->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
    QApplication::sendEvent(widget, &press);
    // QTRY because the popup opens only after events are processed.
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    const QStringList entries = EntryTexts(*menu);
    // Opened from the keyboard, its first enabled entry is active, for a screen reader to say.
    QAction* active = menu->activeAction();
    QVERIFY(active);
    QVERIFY(active->isEnabled());
    // Every action before the active one must be a separator or disabled, so the active entry is
    // the first enabled one.
    for (QAction* action : menu->actions()) {
        if (action == active)
            break;
        QVERIFY(action->isSeparator() || !action->isEnabled());
    }
    menu->close();
    QCOMPARE(entries.last(), lastEntry);
    // The key does not reach the control as text.
    QVERIFY(w->meInput->text().isEmpty());
}

void FoundAndHeardTest::logMenuEntries()
{
    // BuildMenu returns a menu owned by the caller; the unique_ptr deletes it.
    std::unique_ptr<QMenu> menu(w->mmOutput->BuildMenu());
    const QList<QAction*> actions = menu->actions();
    QVERIFY(actions.size() > 3);
    QAction* save = actions.at(actions.size() - 2);
    QAction* open = actions.last();
    // The last two entries are save and open, each carrying the standard shortcut the keyboard
    // uses for it.
    QCOMPARE(save->text(), QStringLiteral("Сохранить журнал…"));
    QCOMPARE(save->shortcut(), QKeySequence(QKeySequence::Save));
    QCOMPARE(open->text(), QStringLiteral("Открыть файл со значениями…"));
    QCOMPARE(open->shortcut(), QKeySequence(QKeySequence::Open));
    // Below the toolkit's own entries, after a separator.
    QVERIFY(menu->findChild<QAction*>(QStringLiteral("edit-undo")));
    QVERIFY(actions.at(actions.size() - 3)->isSeparator());
    // Each opens the window's file dialog, as Ctrl+S and Ctrl+O do; closed here unanswered.
    QStringList dialogs;
    QTimer poll;
    poll.setInterval(20);
    // Triggering an entry opens a modal dialog in its own event loop; the timer keeps firing
    // inside that loop, records the dialog's title and rejects it so the trigger returns.
    connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            dialogs << dialog->windowTitle();
            dialog->reject();
        }
    });
    poll.start();
    save->trigger();
    open->trigger();
    QCOMPARE(dialogs,
        QStringList(
            { QStringLiteral("Сохранить журнал"), QStringLiteral("Открыть файл со значениями") }));
}

void FoundAndHeardTest::logMenuUndoRestoresTheKeptDeletion()
{
    const QString first = Q(tebrisol::window_texts::kLogLine1);
    // The user types over the whole log; then the program adds its own line.
    w->mmOutput->selectAll();
    QTest::keyClicks(w->mmOutput, QStringLiteral("x"));
    QVERIFY(!w->mmOutput->toPlainText().startsWith(first));
    // The program then adds its own line; the undo must still reach the deletion beneath it.
    w->TypeAll({ "2" });

    std::unique_ptr<QMenu> menu(w->mmOutput->BuildMenu());
    QAction* undo = menu->findChild<QAction*>(QStringLiteral("edit-undo"));
    QVERIFY(undo);
    QVERIFY(undo->isEnabled());
    undo->trigger();
    // After the undo the log starts with its first opening line again.
    QVERIFY(w->mmOutput->toPlainText().startsWith(first));
    // Once restored there is nothing more to undo.
    std::unique_ptr<QMenu> after(w->mmOutput->BuildMenu());
    // With the deletion restored the undo stack is empty and the entry is disabled.
    QVERIFY(!after->findChild<QAction*>(QStringLiteral("edit-undo"))->isEnabled());
}

void FoundAndHeardTest::f6MovesBetweenFieldAndTable()
{
    // Without window activation the keyboard cannot move between the two windows.
    if (!tebrisol::test::PlatformActivatesWindows())
        QSKIP("the platform activates no window");
    // F6 in the main window shows the table and gives its grid the keyboard.
    QTest::keyClick(w->windowHandle(), Qt::Key_F6);
    QTRY_VERIFY(w->Table()->isVisible());
    QTRY_VERIFY(w->Table()->isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), w->Table()->Table());
    // F6 in the table goes back to the input field and leaves the table shown.
    QTest::keyClick(w->Table()->windowHandle(), Qt::Key_F6);
    QTRY_VERIFY(w->isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), w->meInput);
    // The table stays shown; Esc in it is the other way back, and hides it.
    QVERIFY(w->Table()->isVisible());
    QTest::keyClick(w->windowHandle(), Qt::Key_F6);
    QTRY_COMPARE(QApplication::focusWidget(), w->Table()->Table());
    // Esc in the table also goes back, and hides the table as well.
    QTest::keyClick(w->Table()->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(w->isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), w->meInput);
    QVERIFY(!w->Table()->isVisible());
}

void FoundAndHeardTest::tableCellsSayWhatTheyAre()
{
    QTest::keyClick(w->windowHandle(), Qt::Key_T, Qt::ControlModifier);
    QVERIFY(w->Table()->isVisible());
    // The worker is set before the solve, so the exact row can follow the solution.
    w->Table()->Exact()->UseWorker(TEBRISOL_EXACT_WORKER);
    w->TypeAll({ "2", "5" });
    QCOMPARE(Heard(0, 0), QStringLiteral("1-й коэффициент 1-го уравнения: 5"));
    // The next value's cell is named empty and described as the next value, while a filled cell
    // has no description.
    QCOMPARE(Heard(0, 1), QStringLiteral("2-й коэффициент 1-го уравнения"));
    QCOMPARE(Heard(0, 1, QAccessible::Description), QStringLiteral("следующее значение"));
    QCOMPARE(Heard(0, 0, QAccessible::Description), QString());
    QCOMPARE(w->Table()->Model()->headerData(1, Qt::Vertical, Qt::AccessibleTextRole).toString(),
        QStringLiteral("2-е уравнение"));
    // 5x1 + x2 = 3 and x1 - x2 = 1 give 6x1 = 4: X(1) = 0.66667 and X(2) = -0.33333.
    w->TypeAll({ "1", "3", "1", "-1", "1" });
    const int solution = w->Table()->Model()->SolutionRow();
    QCOMPARE(Heard(1, 2), QStringLiteral("Свободный член 2-го уравнения: 1"));
    // The first cell of a row a solve adds names it: the row is read whole from there.
    QCOMPARE(Heard(solution, 0), QStringLiteral("Решение: X(1) = 0.66667"));
    QCOMPARE(Heard(solution, 1), QStringLiteral("X(2) = -0.33333"));
    QCOMPARE(
        w->Table()->Model()->headerData(solution, Qt::Vertical, Qt::AccessibleTextRole).toString(),
        QStringLiteral("Решение"));

    // A one-equation system, 9x1 = 1: its solution row is row 1, one above the old solution row 2,
    // which now holds the exact answer.
    w->TypeAll({ "1", "9", "1" });
    QCOMPARE(Heard(solution - 1, 0), QStringLiteral("Решение: X(1) = 0.11111"));
    // QTRY because the exact answer comes from the worker after the solve.
    QTRY_COMPARE(Heard(solution, 0), QStringLiteral("Точно: X(1) = 1/9"));
    QCOMPARE(
        w->Table()->Model()->headerData(solution, Qt::Vertical, Qt::AccessibleTextRole).toString(),
        QStringLiteral("Точно"));
}

void FoundAndHeardTest::helpIsReadLineByLine()
{
    tebrisol::HelpWindow* help = w->Help();
    help->Open();
    QTRY_VERIFY(help->isVisible());
    auto* text = help->findChild<QTextBrowser*>(QStringLiteral("helpText"));
    QVERIFY(text);
    // The arrows move a caret, whose line a screen reader reads; they do not only scroll.
    QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
    // The caret's block number moves, which shows the arrows move a caret and do not only scroll.
    const int first = text->textCursor().blockNumber();
    QTest::keyClick(text, Qt::Key_Down);
    QTest::keyClick(text, Qt::Key_Down);
    QVERIFY(text->textCursor().blockNumber() > first);
    // Its headings are the document's own.
    QVERIFY(text->document()->firstBlock().blockFormat().headingLevel() > 0);
    help->close();
}

void FoundAndHeardTest::helpCloseButtonPassesTyping()
{
    tebrisol::HelpWindow* help = w->Help();
    help->Open();
    QTRY_VERIFY(help->isVisible());
    auto* close = help->findChild<QPushButton*>(QStringLiteral("helpClose"));
    QVERIFY(close);
    close->setFocus();
    // Digits and Enter on the Close button are the input field's, as in the help's text.
    QTest::keyClicks(close, QStringLiteral("12"));
    QTest::keyClick(close, Qt::Key_Backspace);
    QCOMPARE(w->meInput->text(), QStringLiteral("1"));
    // Enter enters the count 1 and does not press Close.
    QTest::keyClick(close, Qt::Key_Return);
    QVERIFY(help->isVisible());
    QVERIFY2(w->mmOutput->toPlainText().endsWith(QStringLiteral("Количество уравнений: 1\n")),
        qPrintable(w->mmOutput->toPlainText()));
    // Space still presses it.
    QTest::keyClick(close, Qt::Key_Space);
    QTRY_VERIFY(!help->isVisible());
}

void FoundAndHeardTest::ctrlF1ShowsTheToolTip()
{
    w->meInput->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), w->meInput);
    QTest::keyClick(w->windowHandle(), Qt::Key_F1, Qt::ControlModifier);
    // QTRY because the tip is shown after events are processed.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), w->meInput->toolTip());
    QToolTip::hideText();
    // The controls' descriptions say where their keys are.
    QVERIFY(w->meInput->accessibleDescription().contains(QStringLiteral("Ctrl+F1")));
}

void FoundAndHeardTest::qtTextsInRussianButBoxButtonsInEnglish()
{
    // A null result means no translations were found and the row is skipped.
    QTranslator* russian = tebrisol::InstallQtTranslations();
    if (!russian)
        QSKIP("Qt's translations are not installed (scripts/install-deps installs them)");
    // On any exit the translator is removed and deleted, so the Russian Qt texts do not reach
    // later rows.
    const auto remove = qScopeGuard([&] {
        QCoreApplication::removeTranslator(russian);
        delete russian;
    });
    const std::unique_ptr<QMenu> menu(w->meInput->findChild<tebrisol::UndoMenu*>()->Build());
    // The line edit's own first entry, Undo.
    QAction* undo = menu->actions().first();
    QVERIFY2(undo->text().contains(QRegularExpression(QStringLiteral("[а-яё]{4}"))),
        qPrintable(undo->text()));
    BoxWatcher boxes;
    // The count 0 is refused with a box whose button text is checked below.
    w->TypeAll({ "0" });
    QCOMPARE(boxes.seen.size(), 1);
    // With the Qt translations in Russian, the box still shows the English "OK".
    QCOMPARE(boxes.seen[0].buttons, QStringList({ "OK" }));
}

void FoundAndHeardTest::tableMarksAMeaningfulCell_data()
{
    QTest::addColumn<QString>("batch"); // else the values are typed
    QTest::addColumn<QStringList>("typed");
    // -1 stands for no current cell.
    QTest::addColumn<int>("row"); // of the current cell; -1 for none
    QTest::addColumn<int>("column");
    const QStringList system({ "2", "1", "1", "3", "1", "-1", "1" });
    // "2", "1", "1": the count and two values, so the next value is the free term at (0, 2).
    QTest::newRow("typed, the next value") << QString() << system.mid(0, 3) << 0 << 2;
    // Solved, the mark is on the first result in row 2, below the two equations.
    QTest::newRow("typed, solved: the first result") << QString() << system << 2 << 0;
    // "2 1 1 3 1" fills row 0 and the first cell of row 1, so the next value is at (1, 1).
    QTest::newRow("a batch, the next value")
        << system.mid(0, 5).join(u' ') << QStringList() << 1 << 1;
    QTest::newRow("a batch, solved: the first result")
        << system.join(u' ') << QStringList() << 2 << 0;
    // With two systems in a batch the mark is on the last system's first result.
    QTest::newRow("a batch of two, solved")
        << (system + system).join(u' ') << QStringList() << 2 << 0;
    QTest::newRow("at the count prompt") << QString() << QStringList() << -1 << -1;
}

void FoundAndHeardTest::tableMarksAMeaningfulCell()
{
    QFETCH(QString, batch);
    QFETCH(QStringList, typed);
    QFETCH(int, row);
    QFETCH(int, column);
    // The table is shown first, so its view follows every value.
    w->ToggleSystemTable();
    if (!batch.isEmpty())
        w->FeedBatch(batch);
    w->TypeAll(typed);
    const QModelIndex current = w->Table()->Table()->currentIndex();
    // An invalid index is turned into -1 so one comparison covers rows with no mark.
    QCOMPARE(current.isValid() ? current.row() : -1, row);
    QCOMPARE(current.isValid() ? current.column() : -1, column);
}

void FoundAndHeardTest::tableSummaryIsReachedAndSaid()
{
    w->ToggleSystemTable();
    w->Table()->Exact()->UseWorker(TEBRISOL_EXACT_WORKER);
    QSignalSpy spoken(Announcer(), &tebrisol::Announcer::announced);
    // 2x = 6 gives one result, so the worker's summary has something to say.
    w->TypeAll({ "1", "2", "6" });
    QLabel* summary = w->Table()->Summary();
    QTRY_VERIFY(!summary->text().isEmpty());
    // Said as it comes, and reached by Tab from the grid, its text read as its name.
    QTRY_COMPARE(spoken.last().at(0).toString(), summary->text());
    QVERIFY(summary->focusPolicy() & Qt::TabFocus);
    // With Tab navigation off in the grid, Tab leaves the grid and reaches the summary line.
    QVERIFY(!w->Table()->Table()->tabKeyNavigation());
    QAccessibleInterface* line = QAccessible::queryAccessibleInterface(summary);
    QCOMPARE(line->text(QAccessible::Name), summary->text());
    // The keyboard check needs window activation; the rest holds on any platform.
    if (tebrisol::test::PlatformActivatesWindows()) {
        w->SwitchToTable();
        QTRY_COMPARE(QApplication::focusWidget(), w->Table()->Table());
        QTest::keyClick(w->Table()->Table(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), summary);
    }
}

void FoundAndHeardTest::tableMenuOpensFromTheKeyboard_data()
{
    QTest::addColumn<bool>("alt"); // else F10
    QTest::newRow("F10") << false;
    QTest::newRow("Alt alone") << true;
}

void FoundAndHeardTest::tableMenuOpensFromTheKeyboard()
{
    if (!tebrisol::test::PlatformActivatesWindows())
        QSKIP("the platform activates no window");
    QFETCH(bool, alt);
    w->SwitchToTable();
    QTRY_COMPARE(QApplication::focusWidget(), w->Table()->Table());
    QWidget* grid = w->Table()->Table();
    if (alt) {
        // A press and release of Alt with no other key opens the menu.
        QTest::keyPress(grid, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(grid, Qt::Key_Alt, Qt::NoModifier);
    } else {
        QTest::keyClick(grid, Qt::Key_F10);
    }
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QCOMPARE(menu->title(), Q(tebrisol::window_texts::kTableMenu));
    QVERIFY(menu->activeAction());
    QCOMPARE(
        menu->activeAction()->text().section(u'\t', 0, 0), Q(tebrisol::window_texts::kCopyEntry));
    menu->close();
}

QTEST_MAIN(FoundAndHeardTest)
#include "tst_found_and_heard.moc"
