// tebrisol --batch against the window: for the same file, standard output holds exactly the
// lines the window's log gains, and standard error says where it stopped, on the line the
// window's box names.
#include "box_watcher.h"
#include "test_window.h"

#include "app/window/log_view.h"
#include "dialogue/texts.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using tebrisol::test::BoxWatcher;
using tebrisol::test::TestWindow;

class CommandLineModeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sameAsTheWindow_data();
    void sameAsTheWindow();

private:
    // One directory serves the whole run; every row writes values.txt into it and overwrites the
    // previous row's file.
    QTemporaryDir temp;
};

void CommandLineModeTest::initTestCase()
{
    // Keeps the application running when a row's TestWindow closes, so the next row can still open
    // its own window.
    QApplication::setQuitOnLastWindowClosed(false);
    // Stops the run at once if the temporary directory could not be made, since every row writes
    // its file there.
    QVERIFY(temp.isValid());
}

void CommandLineModeTest::sameAsTheWindow_data()
{
    QTest::addColumn<QByteArray>("file");
    // The window's decimal symbol, and the locale that gives the program the same one.
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("status");
    // What standard error says after "tebrisol: FILE", and the line of the file the window's
    // box names for a refused value (0: it names none).
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("boxLine");

    // Reused by the byte-order-mark row and the incomplete row, which put bytes before or after
    // it.
    const QByteArray two = "3\n2 1 -1 8\n-3 -1 2 -11\n-2 1 2 -3\n"
                           "2\n0.1 0.2 0.3\n1e-3 -7.25 1e5\n";
    const QString point = QStringLiteral(".");
    const QString plain = QStringLiteral("C.UTF-8");
    // Status 0 with an empty error means the program must print nothing at all to standard error.
    QTest::newRow("two systems") << two << point << plain << 0 << QString() << 0;
    QTest::newRow("two systems under the comma")
        << QByteArray("2;0,1;0,2;0,3\r\n1;-7,25;1e5\r\n1;,;5\r\n") << QStringLiteral(",")
        << QStringLiteral("ru_RU.UTF-8") << 0 << QString() << 0;
    QTest::newRow("with a byte-order mark")
        << "\xEF\xBB\xBF" + two << point << plain << 0 << QString() << 0;
    QTest::newRow("undefined, then a refused value")
        << QByteArray("2 1 1 2 2 2 4\n2 1 x 3 1") << point << plain << 1
        << QStringLiteral(":2: Ошибочный ввод числа x") << 2;
    QTest::newRow("refused after CR LF lines")
        << QByteArray("2\r\n1\r\n1 3\r\n\r\n1 -1 ;\r\nЖ") << point << plain << 1
        << QStringLiteral(":6: Ошибочный ввод числа Ж") << 6;
    QTest::newRow("overflow") << QByteArray("1 5.877471754111437539843682686111228389093e-39 1 2 1")
                              << point << plain << 1
                              << QStringLiteral(":1: Floating point overflow.") << 0;
    // No line number follows the path here; the expected text comes from the same texts function
    // the program uses.
    QTest::newRow("ends inside a system")
        << two + "3 1 2" << point << plain << 1
        << QStringLiteral(": ") + QString::fromStdString(tebrisol::texts::BatchIncomplete(10)) << 0;
}

void CommandLineModeTest::sameAsTheWindow()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, symbol);
    QFETCH(QString, locale);
    QFETCH(int, status);
    QFETCH(QString, error);
    QFETCH(int, boxLine);
    const QString path = temp.filePath(QStringLiteral("values.txt"));
    {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // A write shorter than the data would leave a truncated file, so the byte count must
        // match.
        QCOMPARE(out.write(file), file.size());
    }

    TestWindow w;
    w.ChangeDecimalSymbol(symbol);
    w.show();
    // Only the text the log gains after this point is compared with the program's output.
    const QString before = w.mmOutput->LogText();
    QStringList boxTexts;
    {
        // The watcher records the boxes shown while the file is fed; their texts are copied before
        // it goes out of scope.
        BoxWatcher boxes;
        w.FeedFile(path);
        for (const auto& box : boxes.seen)
            boxTexts << box.text;
    }
    const QString after = w.mmOutput->LogText();
    // The window may only append: otherwise mid(before.size()) would not be the new lines.
    QVERIFY(after.startsWith(before));

    QProcess batch;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without these variables the program gets no display settings, so --batch must work with no
    // window.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // LC_ALL overrides the other locale variables and gives the program the row's decimal symbol.
    env.insert(QStringLiteral("LC_ALL"), locale);
    batch.setProcessEnvironment(env);
    batch.start(QStringLiteral(TEBRISOL_PROGRAM), { QStringLiteral("--batch"), path });
    // Returns false if the program fails to start or runs longer than 30 seconds.
    QVERIFY(batch.waitForFinished(30000));
    QCOMPARE(batch.exitStatus(), QProcess::NormalExit);
    QCOMPARE(batch.exitCode(), status);
    QCOMPARE(batch.readAllStandardOutput(), after.mid(before.size()).toUtf8());
    // An error reads "tebrisol: ", the path, the row's text and a newline.
    QCOMPARE(QString::fromUtf8(batch.readAllStandardError()),
        error.isEmpty() ? QString() : QStringLiteral("tebrisol: ") + path + error + u'\n');
    // The window's box and standard error name the same line.
    if (boxLine > 0) {
        // Exactly one box must have appeared, the one for the refused value.
        QCOMPARE(boxTexts.size(), 1);
        // On failure the box's whole text is printed.
        QVERIFY2(boxTexts.first().endsWith(
                     QStringLiteral("Файл «%1», строка %2.").arg(path).arg(boxLine)),
            qPrintable(boxTexts.first()));
    }
}

// Creates the QApplication that the window's widgets need, then runs every slot for every data
// row.
QTEST_MAIN(CommandLineModeTest)
#include "tst_command_line_mode.moc"
