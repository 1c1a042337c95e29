// Many values at once through the window: pastes, drops, files, the saved log and Cancel.
#include "box_watcher.h"
#include "paint_recorder.h"
#include "platform_support.h"
#include "test_window.h"

#include "app/help/help_window.h"
#include "app/table/system_table_view.h"
#include "app/texts/window_texts.h"
#include "dialogue/texts.h"
#include "dialogue/value_feed.h"
#include "files/file_texts.h"
#include "files/text_file.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include <memory>
#include <optional>

using tebrisol::FeedOutcome;
using tebrisol::test::BoxWatcher;
using tebrisol::test::PaintRecorder;
using tebrisol::test::TestWindow;

namespace {

QString Q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// x + y = 3, x - y = 1, with each value on a line of its own.
const QString kSystem = QStringLiteral("2\n1\n1\n3\n1\n-1\n1\n");
const QString kX1 = QStringLiteral("X(1)=        2.00000");
const QString kX2 = QStringLiteral("X(2)=        1.00000");

// A million values: 99 systems of 100 equations and one more count, a batch long enough to
// show its progress dialog.
QString MillionValues()
{
    QString text;
    for (int system = 0; system < 99; ++system) {
        text += QStringLiteral("100\n");
        for (int e = 1; e <= 100; ++e) {
            for (int c = 1; c <= 100; ++c)
                text += c == e ? QStringLiteral("5 ") : QStringLiteral("1 ");
            text += QStringLiteral("1\n");
        }
    }
    return text + QStringLiteral("1\n");
}

// The batch's progress dialog, once it shows.
QProgressDialog* ShownProgress(QWidget& window)
{
    auto* progress = window.findChild<QProgressDialog*>();
    return progress && progress->isVisible() ? progress : nullptr;
}

// A drag of `data` onto the window and its drop; true for each the window accepted.
struct DropTried {
    bool entered = false;
    bool dropped = false;
};
DropTried TryDrop(QWidget& window, const QPoint& at, QMimeData& data)
{
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&window, &enter);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&window, &dropped);
    return { enter.isAccepted(), dropped.isAccepted() && dropped.dropAction() != Qt::IgnoreAction };
}

} // namespace

class BatchEntryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void goldenSessionsPastedAsTyped_data();
    void goldenSessionsPastedAsTyped();
    void pasteKeys_data();
    void pasteKeys();
    void pasteFromTheContextMenu();
    void pasteWithoutBreakGoesIntoTheField();
    void pasteTakesTheFieldsResultingText();
    void twoSystemsInOneBatch();
    void refusedValueInTheMiddle();
    void separators_data();
    void separators();
    void overflowEndsTheBatch();
    void droppedTextAndFiles();
    void refusedValueNamesItsPlace_data();
    void refusedValueNamesItsPlace();
    void sizeLimit_data();
    void sizeLimit();
    void oneLinePaste_data();
    void oneLinePaste();
    void files_data();
    void files();
    void saveAndReadBack();
    void saveIntoAFolderWithoutWriteAccess();
    void saveOntoAFullDisk_data();
    void saveOntoAFullDisk();
    void shortcutsOpenFileDialogs_data();
    void shortcutsOpenFileDialogs();
    void dropWhileBusy_data();
    void dropWhileBusy();
    void closeDuringBatch();
    void cancel_data();
    void cancel();
    void stuckFile_data();
    void stuckFile();

private:
    QStringList LogLines() const
    {
        QStringList lines = w->mmOutput->toPlainText().split(u'\n');
        if (lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    QString Dir(const QString& name) const { return temp.filePath(name); }
    // Drags data onto the log and drops it there.
    void Drop(QMimeData* data);
    // The size box came, once, with its beep.
    void VerifyTooLarge(BoxWatcher& boxes) const
    {
        QTRY_COMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.first().text,
            Q(tebrisol::file_texts::kBatchTooLarge).arg(tebrisol::kMaxTextFileMiB));
        QCOMPARE(w->beeps, 1);
    }
    // Opens the input field's context menu and chooses Paste; true once chosen.
    bool PasteFromTheMenu()
    {
        bool triggered = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            const QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            poll.stop();
            for (QAction* action : menu->actions()) {
                if (action->text().startsWith(QStringLiteral("&Paste"))) {
                    triggered = true;
                    action->trigger();
                    break;
                }
            }
            if (menu)
                menu->close();
        });
        poll.start(10);
        QContextMenuEvent event(
            QContextMenuEvent::Mouse, QPoint(5, 5), w->meInput->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(w->meInput, &event);
        return QTest::qWaitFor([&] { return triggered; });
    }

    std::unique_ptr<TestWindow> w;
    QTemporaryDir temp;
};

void BatchEntryTest::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(temp.isValid());
}

void BatchEntryTest::init()
{
    w = std::make_unique<TestWindow>();
    QVERIFY(tebrisol::test::ShowActive(w.get()));
    w->meInput->setFocus();
}

void BatchEntryTest::cleanup()
{
    w.reset();
}

void BatchEntryTest::goldenSessionsPastedAsTyped_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("separator");
    const QDir golden(QStringLiteral(TEBRISOL_GOLDEN_DIR));
    for (const QString& name : golden.entryList({ QStringLiteral("*.in") })) {
        const QString base = name.chopped(3);
        QTest::newRow(qPrintable(base))
            << QString::fromUtf8(ReadAll(golden.filePath(name)))
            << (golden.exists(base + QStringLiteral(".args")) ? "," : ".");
    }
}

// Each golden session pasted as one batch (and what is left pasted again after a refusal)
// leaves the log and the prompt that typing the same values one by one leaves.
void BatchEntryTest::goldenSessionsPastedAsTyped()
{
    QFETCH(QString, input);
    QFETCH(QString, separator);
    w->ChangeDecimalSymbol(separator);
    TestWindow typed;
    typed.ChangeDecimalSymbol(separator);
    const QByteArray utf8 = input.toUtf8();
    const auto values = tebrisol::SplitValues(
        { utf8.constData(), std::size_t(utf8.size()) }, separator.toStdString());
    QStringList typedBoxes;
    {
        BoxWatcher boxes;
        for (std::string_view v : values) {
            typed.meInput->setText(Q(v));
            typed.bbRun->click();
        }
        for (const auto& box : boxes.seen)
            typedBoxes << box.text;
    }

    QStringList pastedBoxes;
    BoxWatcher boxes;
    std::size_t from = 0;
    while (from < values.size()) {
        QString rest;
        for (std::size_t i = from; i < values.size(); ++i)
            rest += Q(values[i]) + u'\n';
        const FeedOutcome outcome = w->FeedBatch(rest);
        QVERIFY(outcome.fed > 0);
        from += outcome.fed;
    }
    for (const auto& box : boxes.seen)
        pastedBoxes << box.text;

    QCOMPARE(w->mmOutput->toPlainText(), typed.mmOutput->toPlainText());
    QCOMPARE(w->lbOutput->text(), typed.lbOutput->text());
    QCOMPARE(w->windowTitle(), typed.windowTitle());
    QCOMPARE(w->Dialogue().Tag, typed.Dialogue().Tag);
    QCOMPARE(pastedBoxes.size(), typedBoxes.size());
    for (qsizetype i = 0; i < typedBoxes.size(); ++i)
        QVERIFY2(pastedBoxes[i].startsWith(typedBoxes[i]), qPrintable(pastedBoxes[i]));
    QCOMPARE(w->beeps, typed.beeps);
}

void BatchEntryTest::pasteKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Shift+Insert") << int(Qt::Key_Insert)
                                  << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

void BatchEntryTest::pasteKeys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    TEBRISOL_CLIPBOARD_OR_SKIP(kSystem);
    QTest::keyClick(w->meInput, Qt::Key(key), modifiers);
    QCOMPARE(LogLines().mid(LogLines().size() - 2), QStringList({ kX1, kX2 }));
    QCOMPARE(w->meInput->text(), QString());
    QCOMPARE(w->Dialogue().Tag, 0);
}

void BatchEntryTest::pasteFromTheContextMenu()
{
    TEBRISOL_CLIPBOARD_OR_SKIP(kSystem);
    QVERIFY(PasteFromTheMenu());
    // The block is taken once the menu's paste is done.
    QTRY_COMPARE(LogLines().mid(LogLines().size() - 2), QStringList({ kX1, kX2 }));
    QCOMPARE(w->meInput->text(), QString());
}

void BatchEntryTest::pasteWithoutBreakGoesIntoTheField()
{
    const QString logBefore = w->mmOutput->toPlainText();
    TEBRISOL_CLIPBOARD_OR_SKIP(QStringLiteral("5 5"));
    QTest::keyClick(w->meInput, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->meInput->text(), QStringLiteral("5 5"));
    QCOMPARE(w->mmOutput->toPlainText(), logBefore);
    QCOMPARE(w->Dialogue().Tag, 0);
}

void BatchEntryTest::pasteTakesTheFieldsResultingText()
{
    // "1" typed, then "0\t5" pasted after it: the count 10, then coefficient 1 of equation 1.
    QTest::keyClicks(w->meInput, QStringLiteral("1"));
    TEBRISOL_CLIPBOARD_OR_SKIP(QStringLiteral("0\t5"));
    QTest::keyClick(w->meInput, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->Dialogue().EqCount, 10);
    QCOMPARE(LogLines().last(), Q(tebrisol::texts::CoefficientLine(1, 1, "5")));

    // A selection is replaced by the paste: "98" with the 8 selected gives "97\n".
    QTest::keyClicks(w->meInput, QStringLiteral("98"));
    w->meInput->setSelection(1, 1);
    TEBRISOL_CLIPBOARD_OR_SKIP(QStringLiteral("7\n"));
    QTest::keyClick(w->meInput, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(LogLines().last(), Q(tebrisol::texts::CoefficientLine(2, 1, "97")));
}

void BatchEntryTest::twoSystemsInOneBatch()
{
    const FeedOutcome outcome = w->FeedBatch(QStringLiteral("1 2 6\n") + kSystem);
    QCOMPARE(outcome.end, FeedOutcome::End::kAll);
    const QStringList lines = LogLines();
    QVERIFY(lines.contains(QStringLiteral("X(1)=        3.00000")));
    QCOMPARE(lines.mid(lines.size() - 2), QStringList({ kX1, kX2 }));
    QCOMPARE(w->lbOutput->text(), Q(tebrisol::texts::kCountPrompt));
    QCOMPARE(w->windowTitle(), QStringLiteral("Quarnelt's Tebrisol"));
}

void BatchEntryTest::refusedValueInTheMiddle()
{
    BoxWatcher boxes;
    const FeedOutcome outcome = w->FeedBatch(QStringLiteral("2 1 1 x 1 -1 1"));
    QCOMPARE(outcome.end, FeedOutcome::End::kRefused);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().text,
        QStringLiteral("Ошибочный ввод числа x\nОстальные значения не приняты: 3."));
    QCOMPARE(w->beeps, 1);
    // The values before it stay taken, and the refused one is asked for again.
    QCOMPARE(LogLines().last(), Q(tebrisol::texts::CoefficientLine(2, 1, "1")));
    QCOMPARE(w->lbOutput->text(), Q(tebrisol::texts::FreeTermPrompt(1)));
    QCOMPARE(w->meInput->text(), QString());
    QTRY_COMPARE(QApplication::focusWidget(), w->meInput);
}

void BatchEntryTest::separators_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("results");
    const QStringList halves = { QStringLiteral("X(1)=        1.50000") };
    QTest::newRow("';' under the point") << "."
                                         << "1;2;3" << halves;
    QTest::newRow("',' under the point") << "."
                                         << "1,2,3,\n"
                                         << halves;
    QTest::newRow("';' under the comma") << ","
                                         << "1;2,0;3" << halves;
    QTest::newRow("a comma CSV line under the comma") << ","
                                                      << "1,2,3" << QStringList();
    QTest::newRow("decimals under the point") << "."
                                              << "1,0.5;0.75\n"
                                              << halves;
}

void BatchEntryTest::separators()
{
    QFETCH(QString, symbol);
    QFETCH(QString, text);
    QFETCH(QStringList, results);
    w->ChangeDecimalSymbol(symbol);
    BoxWatcher boxes;
    w->FeedBatch(text);
    if (results.isEmpty()) {
        // "1,2,3" is one value under the comma, and no count: refused.
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(w->Dialogue().Tag, 0);
    } else {
        QVERIFY(boxes.seen.isEmpty());
        QCOMPARE(LogLines().last(), results.last());
    }
}

void BatchEntryTest::overflowEndsTheBatch()
{
    BoxWatcher boxes;
    const FeedOutcome outcome
        = w->FeedBatch(QStringLiteral("1 5.877471754111437539843682686111228389093e-39 1 1 2 6"));
    QCOMPARE(outcome.end, FeedOutcome::End::kOverflow);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().icon, QMessageBox::Critical);
    QCOMPARE(boxes.seen.first().text,
        QStringLiteral("Floating point overflow.\nОстальные значения не приняты: 3."));
    QCOMPARE(w->Dialogue().Tag, 0);
    QCOMPARE(w->lbOutput->text(), Q(tebrisol::texts::kCountPrompt));
    QCOMPARE(w->windowTitle(), QStringLiteral("Quarnelt's Tebrisol"));
}

void BatchEntryTest::Drop(QMimeData* data)
{
    const QPoint at = w->mmOutput->geometry().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(w.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(w.get(), &dropped);
    QVERIFY(dropped.isAccepted());
}

void BatchEntryTest::droppedTextAndFiles()
{
    const auto drop = [this](QMimeData* data) { Drop(data); };
    QMimeData text;
    text.setText(QStringLiteral("1\n2\n6\n"));
    drop(&text);
    QTRY_COMPARE(LogLines().last(), QStringLiteral("X(1)=        3.00000"));

    QVERIFY(Write(Dir(QStringLiteral("a.txt")), "2 1 1 3\n"));
    QVERIFY(Write(Dir(QStringLiteral("b.txt")), "1 -1 1\n"));
    QMimeData files;
    files.setUrls({ QUrl::fromLocalFile(Dir(QStringLiteral("a.txt"))),
        QUrl::fromLocalFile(Dir(QStringLiteral("b.txt"))) });
    drop(&files);
    QTRY_COMPARE(LogLines().last(), kX2);

    // A name that is not valid UTF-8 keeps its bytes in the URL's percent-encoding; decoded to
    // a QString it would name another file.
    const QByteArray odd = QFile::encodeName(temp.path()) + "/\xff\xfe.txt";
    const int fd = ::open(odd.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, "1 2 6\n", 6), 6);
    ::close(fd);
    QMimeData oddName;
    oddName.setUrls({ QUrl::fromEncoded("file://" + odd.toPercentEncoding("/")) });
    BoxWatcher boxes;
    drop(&oddName);
    QTRY_COMPARE(LogLines().last(), QStringLiteral("X(1)=        3.00000"));
    ::unlink(odd.constData());
    QVERIFY(boxes.seen.isEmpty());
}

void BatchEntryTest::refusedValueNamesItsPlace_data()
{
    QTest::addColumn<QString>("way"); // how the values come in
    QTest::addColumn<QString>("place"); // the box's last line; %1 stands for the folder
    QTest::newRow("paste") << "paste" << QStringLiteral("Вставка, строка 3.");
    QTest::newRow("paste in the table") << "table paste" << QStringLiteral("Вставка, строка 3.");
    QTest::newRow("dropped text") << "drop text" << QStringLiteral("Вставка, строка 3.");
    QTest::newRow("file") << "file" << QStringLiteral("Файл «%1/a.txt», строка 3.");
    // Counted from the start of the file it is in, which the batch joins after another.
    QTest::newRow("second dropped file")
        << "drop files" << QStringLiteral("Файл «%1/b.txt», строка 2.");
}

// A value refused from a paste, a drop or a file: its box says the usual, how many values
// were not taken, and where the value was. Typed, the same value's box has no such line.
void BatchEntryTest::refusedValueNamesItsPlace()
{
    QFETCH(QString, way);
    QFETCH(QString, place);
    const QString values = QStringLiteral("2\r\n1 1\r\n3 x\n1 1");
    auto boxes = std::make_unique<BoxWatcher>();
    if (way == u"paste") {
        TEBRISOL_CLIPBOARD_OR_SKIP(values);
        QTest::keyClick(w->meInput, Qt::Key_V, Qt::ControlModifier);
    } else if (way == u"table paste") {
        TEBRISOL_CLIPBOARD_OR_SKIP(values);
        w->ToggleSystemTable();
        QTest::keyClick(w->Table()->View(), Qt::Key_V, Qt::ControlModifier);
    } else if (way == u"drop text") {
        QMimeData text;
        text.setText(values);
        Drop(&text);
    } else if (way == u"file") {
        QVERIFY(Write(Dir(QStringLiteral("a.txt")), values.toUtf8()));
        w->FeedFile(Dir(QStringLiteral("a.txt")));
    } else {
        QVERIFY(Write(Dir(QStringLiteral("a.txt")), "2\n1 1\n"));
        QVERIFY(Write(Dir(QStringLiteral("b.txt")), "3\r\nx 1 1"));
        QMimeData files;
        files.setUrls({ QUrl::fromLocalFile(Dir(QStringLiteral("a.txt"))),
            QUrl::fromLocalFile(Dir(QStringLiteral("b.txt"))) });
        Drop(&files);
    }
    QTRY_COMPARE(boxes->seen.size(), 1);
    QCOMPARE(boxes->seen.first().text,
        QStringLiteral("Ошибочный ввод числа x\nОстальные значения не приняты: 2.\n")
            + (place.contains(u"%1") ? place.arg(QDir::toNativeSeparators(temp.path())) : place));
    QCOMPARE(w->beeps, 1);
    boxes.reset();

    // The typed box is the dialogue's own, as ever.
    BoxWatcher typedBoxes;
    w->meInput->setText(QStringLiteral("x"));
    w->bbRun->click();
    QCOMPARE(typedBoxes.seen.size(), 1);
    QCOMPARE(typedBoxes.seen.first().text, QStringLiteral("Ошибочный ввод числа x"));
}

void BatchEntryTest::sizeLimit_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<qint64>("bytes"); // in all
    const qint64 limit = tebrisol::kMaxTextFileBytes;
    for (const char* way : { "paste", "drop", "two files" }) {
        QTest::addRow("%s at the limit", way) << QString::fromLatin1(way) << limit;
        QTest::addRow("%s one byte over", way) << QString::fromLatin1(way) << limit + 1;
    }
}

// One limit for a paste, a drop and several files together: at it the values are taken, past
// it none are.
void BatchEntryTest::sizeLimit()
{
    QFETCH(QString, way);
    QFETCH(qint64, bytes);
    // Blanks, then x = 3.
    const QString tail = QStringLiteral("1 2 6\n");
    const QString text = QString(bytes - tail.size(), u' ') + tail;
    const QString logBefore = w->mmOutput->toPlainText();
    BoxWatcher boxes;
    if (way == QStringLiteral("paste")) {
        TEBRISOL_CLIPBOARD_OR_SKIP(text);
        QTest::keyClick(w->meInput, Qt::Key_V, Qt::ControlModifier);
    } else if (way == QStringLiteral("drop")) {
        QMimeData data;
        data.setText(text);
        Drop(&data);
    } else {
        // Fed as one text, the files joined by a line break.
        const qsizetype half = text.size() / 2;
        QVERIFY(Write(Dir(QStringLiteral("a.txt")), text.left(half).toUtf8()));
        QVERIFY(Write(Dir(QStringLiteral("b.txt")), text.mid(half + 1).toUtf8()));
        QMimeData data;
        data.setUrls({ QUrl::fromLocalFile(Dir(QStringLiteral("a.txt"))),
            QUrl::fromLocalFile(Dir(QStringLiteral("b.txt"))) });
        Drop(&data);
    }
    if (bytes <= tebrisol::kMaxTextFileBytes) {
        QTRY_COMPARE(LogLines().last(), QStringLiteral("X(1)=        3.00000"));
        QVERIFY(boxes.seen.isEmpty());
        return;
    }
    VerifyTooLarge(boxes);
    QCOMPARE(w->mmOutput->toPlainText(), logBefore);
}

void BatchEntryTest::oneLinePaste_data()
{
    QTest::addColumn<qint64>("bytes"); // what the field would hold after the paste
    QTest::addColumn<QString>("way"); // Ctrl+V, the context menu, a key, an input method
    const qint64 limit = tebrisol::kMaxTextFileBytes;
    QTest::newRow("at the limit") << limit << "Ctrl+V";
    QTest::newRow("one byte over") << limit + 1 << "Ctrl+V";
    QTest::newRow("16 MB") << qint64(16'000'001) << "Ctrl+V";
    QTest::newRow("one byte over, from the menu") << limit + 1 << "menu";
    QTest::newRow("a key up to the limit") << limit << "key";
    QTest::newRow("a key past the limit") << limit + 1 << "key";
    QTest::newRow("an input method up to the limit") << limit << "input method";
    QTest::newRow("an input method past the limit") << limit + 1 << "input method";
}

// A paste without a line break is no batch, but the same limit holds: at it the text goes into
// the field, past it none of it does, with the size box. So it is for a key or an input
// method's text, which the field would otherwise drop without a word.
void BatchEntryTest::oneLinePaste()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, way);
    QTest::keyClicks(w->meInput, QStringLiteral("1"));
    const QString clip = QStringLiteral("0.") + QString(bytes - 4, u'0') + u'1';
    const QString logBefore = w->mmOutput->toPlainText();
    BoxWatcher boxes;
    if (way == QLatin1String("key") || way == QLatin1String("input method")) {
        // All but the last character is in already.
        w->meInput->setText(u'1' + clip.chopped(1));
    } else {
        TEBRISOL_CLIPBOARD_OR_SKIP(clip);
    }
    const QString before = w->meInput->text();
    if (way == QLatin1String("key")) {
        QTest::keyClick(w->meInput, '1');
    } else if (way == QLatin1String("input method")) {
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("1"));
        QApplication::sendEvent(w->meInput, &commit);
    } else if (way == QLatin1String("menu")) {
        QVERIFY(PasteFromTheMenu());
    } else {
        QTest::keyClick(w->meInput, Qt::Key_V, Qt::ControlModifier);
    }
    if (bytes <= tebrisol::kMaxTextFileBytes) {
        QCOMPARE(w->meInput->text(), u'1' + clip);
        QVERIFY(boxes.seen.isEmpty());
        return;
    }
    VerifyTooLarge(boxes);
    QCOMPARE(w->meInput->text(), before);
    QCOMPARE(w->mmOutput->toPlainText(), logBefore);
}

void BatchEntryTest::files_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
    QTest::addColumn<QString>("message"); // empty: the file is fed
    QTest::newRow("good") << QByteArray("\xef\xbb\xbf"
                                        "2\r\n1;1;3\r\n1;-1;1\r\n")
                          << QString();
    QTest::newRow("missing") << QByteArray() << QStringLiteral("Файл «%1» не найден.");
    QTest::newRow("binary") << QByteArray("2\n1\0\1\2", 7)
                            << QStringLiteral("Файл «%1» содержит нулевой байт");
    QTest::newRow("not UTF-8") << QByteArray("2\n1\xff\n")
                               << QStringLiteral("Файл «%1» не является текстом в кодировке UTF-8");
    QTest::newRow("one byte over the limit") << QByteArray(tebrisol::kMaxTextFileBytes + 1, ' ')
                                             << QStringLiteral("Файл «%1» больше ")
            + QString::number(tebrisol::kMaxTextFileMiB) + QStringLiteral(" МиБ");
}

void BatchEntryTest::files()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString path = Dir(QStringLiteral("values.txt"));
    QFile::remove(path);
    if (!bytes.isEmpty())
        QVERIFY(Write(path, bytes));
    const QString logBefore = w->mmOutput->toPlainText();

    BoxWatcher boxes;
    w->FeedFile(path);
    if (message.isEmpty()) {
        QVERIFY(boxes.seen.isEmpty());
        QCOMPARE(LogLines().mid(LogLines().size() - 2), QStringList({ kX1, kX2 }));
        return;
    }
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY2(boxes.seen.first().text.startsWith(message.arg(QDir::toNativeSeparators(path))),
        qPrintable(boxes.seen.first().text));
    QCOMPARE(w->beeps, 1);
    // Nothing of it is taken.
    QCOMPARE(w->mmOutput->toPlainText(), logBefore);
    QCOMPARE(w->Dialogue().Tag, 0);
}

void BatchEntryTest::saveAndReadBack()
{
    w->FeedBatch(kSystem);
    // Typed into the log by the user, without a line break of its own.
    w->mmOutput->moveCursor(QTextCursor::End);
    w->mmOutput->insertPlainText(QStringLiteral("заметка"));
    const QString path = Dir(QStringLiteral("log.txt"));
    QVERIFY(Write(path, "old"));
    QVERIFY(w->SaveLogTo(path));
    const QByteArray saved = ReadAll(path);
    QCOMPARE(QString::fromUtf8(saved), w->mmOutput->toPlainText());
    QVERIFY(!saved.contains('\r'));
    QVERIFY(saved.contains(kX2.toUtf8() + "\n"));
    QVERIFY(saved.endsWith("заметка"));
}

void BatchEntryTest::saveIntoAFolderWithoutWriteAccess()
{
    // No one, root included, may create a file in /proc/self; comm there is a file its owner
    // may write, so a save that wrote it in place would change it.
    const QString comm = QStringLiteral("/proc/self/comm");
    const QByteArray before = ReadAll(comm);
    BoxWatcher boxes;
    QVERIFY(!w->SaveLogTo(comm));
    QCOMPARE(ReadAll(comm), before);
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY(boxes.seen.first().text.startsWith(
        QStringLiteral("Не удалось сохранить журнал в файл «/proc/self/comm».")));

    // Where permissions bind (not as root), an ordinary read-only folder does the same.
    if (geteuid() != 0) {
        const QString folder = Dir(QStringLiteral("read-only"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/log.txt");
        QVERIFY(Write(path, "old"));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        QVERIFY(!w->SaveLogTo(path));
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(ReadAll(path), QByteArray("old"));
    }
}

// On a tmpfs of 64 KiB, nearly empty or filled up, a save of a larger log fails: the old file
// stays byte for byte, and the box gives the system's reason on its second line.
void BatchEntryTest::saveOntoAFullDisk_data()
{
    QTest::addColumn<bool>("filled");
    QTest::newRow("too small") << false;
    QTest::newRow("full") << true;
}

void BatchEntryTest::saveOntoAFullDisk()
{
    QFETCH(bool, filled);
    const QString disk = Dir(QStringLiteral("small-disk"));
    QVERIFY(QDir().mkpath(disk));
    const QByteArray diskName = QFile::encodeName(disk);
    if (::mount("tmpfs", diskName.constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP("mounting a tmpfs needs root");
    const auto unmount = qScopeGuard([&] { ::umount2(diskName.constData(), MNT_DETACH); });
    const QString path = disk + QStringLiteral("/log.txt");
    const QByteArray old = QByteArray("старый журнал\n").repeated(1000);
    QVERIFY(Write(path, old));
    QStringList files { QStringLiteral("log.txt") };
    if (filled) {
        QFile filler(disk + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        while (filler.write(QByteArray(4096, 'x')) > 0) { }
        files.prepend(QStringLiteral("filler"));
    }
    w->mmOutput->insertPlainText(QStringLiteral("заметка\n").repeated(40000));

    BoxWatcher boxes;
    QVERIFY(!w->SaveLogTo(path));
    QCOMPARE(ReadAll(path), old);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().text,
        QStringLiteral("Не удалось сохранить журнал в файл «%1».\n").arg(path)
            + qt_error_string(ENOSPC));
    // No temporary file is left to fill the disk.
    QCOMPARE(QDir(disk).entryList(QDir::Files, QDir::Name), files);
}

void BatchEntryTest::shortcutsOpenFileDialogs_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("inHelp"); // pressed while the help has the keyboard
    QTest::newRow("Ctrl+O") << int(Qt::Key_O) << false;
    QTest::newRow("Ctrl+S") << int(Qt::Key_S) << false;
    QTest::newRow("Ctrl+O in the help") << int(Qt::Key_O) << true;
    QTest::newRow("Ctrl+S in the help") << int(Qt::Key_S) << true;
}

void BatchEntryTest::shortcutsOpenFileDialogs()
{
    QFETCH(int, key);
    QFETCH(bool, inHelp);
    bool seen = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            seen = true;
            dialog->reject();
        }
    });
    poll.start(10);
    QWidget* window = w.get();
    if (inHelp) {
        w->Help()->Open();
        QVERIFY(QTest::qWaitForWindowExposed(w->Help()));
        window = w->Help();
    }
    QTest::keyClick(window->windowHandle(), Qt::Key(key), Qt::ControlModifier);
    QVERIFY(seen);
}

void BatchEntryTest::dropWhileBusy_data()
{
    QTest::addColumn<bool>("inBatch"); // else while the box for a typed value is open
    QTest::newRow("a box open") << false;
    QTest::newRow("a batch running") << true;
}

// A drop while the window cannot take it is refused at once rather than taken later or lost.
void BatchEntryTest::dropWhileBusy()
{
    QFETCH(bool, inBatch);
    QMimeData data;
    data.setText(QStringLiteral("1\n2\n6\n")); // x = 3
    const QPoint at = w->mmOutput->geometry().center();
    std::optional<DropTried> tried;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        QProgressDialog* progress = ShownProgress(*w);
        if (!progress || tried)
            return;
        tried = TryDrop(*w, at, data);
        QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
    });
    BoxWatcher boxes(Qt::Key_Return, [&](QMessageBox*) {
        if (!tried)
            tried = TryDrop(*w, at, data);
    });
    if (inBatch) {
        poll.start(10);
        w->FeedBatch(MillionValues());
    } else {
        w->meInput->setText(QStringLiteral("0"));
        w->bbRun->click();
    }
    QVERIFY(tried);
    QVERIFY(!tried->entered);
    QVERIFY(!tried->dropped);
    QTest::qWait(50);
    QVERIFY(!LogLines().contains(QStringLiteral("X(1)=        3.00000")));

    // Once idle, the same drop is accepted.
    const DropTried idle = TryDrop(*w, at, data);
    QVERIFY(idle.entered && idle.dropped);
}

// A close request (here the window manager's) while the progress shows stops the batch after the
// step under way; then the window closes as always, with one beep and the notice.
void BatchEntryTest::closeDuringBatch()
{
    bool requested = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        if (!ShownProgress(*w) || requested)
            return;
        requested = true;
        w->windowHandle()->close();
    });
    poll.start(10);
    BoxWatcher boxes;
    const FeedOutcome outcome = w->FeedBatch(MillionValues());
    QVERIFY(requested);
    QCOMPARE(outcome.end, FeedOutcome::End::kCancelled);
    QVERIFY(outcome.left > 0);
    QTRY_VERIFY(!w->isVisible());
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().text,
        QString::fromUtf8(tebrisol::window_texts::kAboutNotice).replace(u'\r', u'\n'));
    QCOMPARE(w->beeps, 1);
}

void BatchEntryTest::cancel_data()
{
    QTest::addColumn<int>("key"); // pressed first; 0 for none
    QTest::addColumn<bool>("onWindow"); // on the main window's input field, not the dialog
    QTest::addColumn<bool>("keyCancels"); // else the Cancel button is clicked next
    QTest::newRow("Cancel clicked") << 0 << false << false;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << false << true;
    QTest::newRow("Esc in the window") << int(Qt::Key_Escape) << true << true;
    QTest::newRow("Enter") << int(Qt::Key_Return) << false << false;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << false << false;
    QTest::newRow("Enter in the window") << int(Qt::Key_Return) << true << false;
    // A user typing "1 2" as the dialog comes up.
    QTest::newRow("Space") << int(Qt::Key_Space) << false << false;
    QTest::newRow("a letter") << int(Qt::Key_A) << false << false;
    QTest::newRow("Space in the window") << int(Qt::Key_Space) << true << false;
}

// A million values: 99 systems of 100 equations and one more count. The progress dialog comes
// up; Esc or a click on its Cancel button stops the batch with everything taken so far in the
// log, and a box says how many were not taken. No other key cancels, nor is taken: the key is
// pressed twice, and the first press beeps.
void BatchEntryTest::cancel()
{
    QFETCH(int, key);
    QFETCH(bool, onWindow);
    QFETCH(bool, keyCancels);
    const QString text = MillionValues();
    bool cancelled = false;
    bool keyCancelled = false;
    bool focusTaken = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        QProgressDialog* progress = ShownProgress(*w);
        if (!progress || cancelled)
            return;
        if (key != 0) {
            // Cancel takes no focus: the keys go to the dialog itself.
            focusTaken = progress->focusWidget() != nullptr;
            QWidget* target = onWindow ? static_cast<QWidget*>(w->meInput) : progress;
            for (int i = 0; i < 2; ++i)
                QTest::keyClick(target, Qt::Key(key),
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            keyCancelled = progress->wasCanceled();
        }
        cancelled = true;
        if (!keyCancelled)
            QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
    });
    poll.start(10);
    BoxWatcher boxes;

    const FeedOutcome outcome = w->FeedBatch(text);
    poll.stop();
    QVERIFY(cancelled);
    QVERIFY(!focusTaken);
    QCOMPARE(keyCancelled, keyCancels);
    QCOMPARE(outcome.end, FeedOutcome::End::kCancelled);
    QCOMPARE(outcome.fed + outcome.left, std::size_t(1'000'000));
    QVERIFY(outcome.left > 0);
    QVERIFY(!ShownProgress(*w));
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().text, Q(tebrisol::texts::BatchStopped(outcome.left)));
    QCOMPARE(boxes.seen.first().icon, QMessageBox::NoIcon);
    QCOMPARE(w->beeps, key != 0 && key != Qt::Key_Escape ? 1 : 0);

    // The same values fed without a cancel leave the same log and prompt.
    QString taken;
    const QStringList values = text.split(QRegularExpression(QStringLiteral("\\s+")));
    for (std::size_t i = 0; i < outcome.fed; ++i)
        taken += values[qsizetype(i)] + u'\n';
    TestWindow uncancelled;
    QCOMPARE(uncancelled.FeedBatch(taken).end, FeedOutcome::End::kAll);
    QCOMPARE(w->mmOutput->toPlainText(), uncancelled.mmOutput->toPlainText());
    QCOMPARE(w->lbOutput->text(), uncancelled.lbOutput->text());
}

namespace {

// A read that blocks until it is let go, as on a stuck network share; at most 10 s, so that
// a window that waits for it fails the test instead of hanging it.
class StuckRead {
public:
    tebrisol::TextFile operator()(const QByteArray& name) const
    {
        std::unique_lock lock(gate_->mutex);
        gate_->open.wait_for(lock, std::chrono::seconds(10), [this] { return gate_->letGo; });
        gate_->returned = true;
        return tebrisol::ReadNativeTextFile(name);
    }
    bool Returned() const
    {
        const std::lock_guard lock(gate_->mutex);
        return gate_->returned;
    }
    void LetGo() const
    {
        const std::lock_guard lock(gate_->mutex);
        gate_->letGo = true;
        gate_->open.notify_all();
    }

private:
    struct Gate {
        std::mutex mutex;
        std::condition_variable open;
        bool letGo = false;
        bool returned = false;
    };
    std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
};

enum class StuckEnd { kLetGo, kCancelClicked, kEsc, kClosed };

} // namespace
Q_DECLARE_METATYPE(StuckEnd)

void BatchEntryTest::stuckFile_data()
{
    QTest::addColumn<StuckEnd>("end");
    QTest::newRow("the read returns") << StuckEnd::kLetGo;
    QTest::newRow("Cancel clicked") << StuckEnd::kCancelClicked;
    QTest::newRow("Esc") << StuckEnd::kEsc;
    QTest::newRow("the window closed") << StuckEnd::kClosed;
}

// A file whose read() does not return: the window repaints, shows the progress dialog after
// half a second, takes no keys, and can be closed or stop waiting at once; stopped, it takes
// nothing of the file, even once the read returns.
void BatchEntryTest::stuckFile()
{
    QFETCH(StuckEnd, end);
    const QString path = Dir(QStringLiteral("stuck.txt"));
    QVERIFY(Write(path, kSystem.toUtf8()));
    const StuckRead read;
    const auto letGo = qScopeGuard([&] { read.LetGo(); });
    w->Reader().SetReadFunction(read);
    const QString logBefore = w->mmOutput->toPlainText();

    // What the window does while the read is stuck, seen from its message loop.
    qint64 shownAfter = -1;
    QString label;
    std::optional<PaintRecorder> painted;
    bool repainted = false;
    QString typed;
    QElapsedTimer clock;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        QProgressDialog* progress = ShownProgress(*w);
        if (!progress)
            return;
        if (!painted) {
            shownAfter = clock.elapsed();
            label = progress->labelText();
            painted.emplace(w->mmOutput->viewport());
            w->mmOutput->viewport()->update();
            return;
        }
        poll.stop();
        repainted = !painted->region.isEmpty();
        QTest::keyClicks(w->meInput, QStringLiteral("12"));
        typed = w->meInput->text();
        switch (end) {
        case StuckEnd::kLetGo:
            read.LetGo();
            break;
        case StuckEnd::kCancelClicked:
            QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
            break;
        case StuckEnd::kEsc:
            QTest::keyClick(progress, Qt::Key_Escape);
            break;
        case StuckEnd::kClosed:
            w->windowHandle()->close();
            break;
        }
    });
    poll.start(10);
    BoxWatcher boxes;
    clock.start();
    w->FeedFile(path);
    poll.stop();

    QVERIFY(shownAfter >= 500);
    QVERIFY2(label.contains(QDir::toNativeSeparators(path)), qPrintable(label));
    QVERIFY(repainted);
    // The keys typed meanwhile are not taken; the first beeps.
    QCOMPARE(typed, QString());
    QCOMPARE(w->beeps, 1);
    QVERIFY(!ShownProgress(*w));
    if (end == StuckEnd::kLetGo) {
        QCOMPARE(LogLines().mid(LogLines().size() - 2), QStringList({ kX1, kX2 }));
        QVERIFY(boxes.seen.isEmpty());
        return;
    }
    // Stopped at once, with the read still stuck; what it reads later is not taken.
    QVERIFY(!read.Returned());
    read.LetGo();
    QTRY_VERIFY(read.Returned());
    QTest::qWait(50);
    QCOMPARE(w->mmOutput->toPlainText(), logBefore);
    QCOMPARE(w->Dialogue().Tag, 0);
    if (end == StuckEnd::kClosed) {
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.first().text,
            QString::fromUtf8(tebrisol::window_texts::kAboutNotice).replace(u'\r', u'\n'));
        return;
    }
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().text,
        Q(tebrisol::window_texts::kFileStopped).arg(QDir::toNativeSeparators(path)));
    QCOMPARE(boxes.seen.first().icon, QMessageBox::NoIcon);
    QCOMPARE(w->beeps, 1);
}

QTEST_MAIN(BatchEntryTest)
#include "tst_batch_entry.moc"
