// The message boxes on a 1280 x 1024 screen: the text wraps at half its width, a text that
// fits is shown whole, and one too tall keeps its start and its end in a box that fits. The
// same cases run again on a screen so wide that Qt caps the box's width.
#include "app/boxes/centred_message_box.h"
#include "box_watcher.h"
#include "platform_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <memory>

using tebrisol::CentredMessageBox;
using tebrisol::test::BoxWatcher;

namespace {

// What a test needs to see of a box beyond what BoxWatcher records.
struct Shown {
    QString text;
    QRect frame;
    QRect labelRect; // in the box
    QRect okRect; // in the box
    QRect boxRect;
    int widestLine = 0; // of the text's lines, in pixels
    int widestWord = 0; // of what the label cannot wrap: the lines' parts between blanks
};

const QString kBadValue = QString::fromUtf8("Ошибочный ввод числа ");
constexpr QChar kEllipsis(0x2026);

QString Words(int count)
{
    QStringList words;
    for (int i = 0; i < count; ++i)
        words << QString::fromUtf8("слово%1").arg(i);
    return words.join(u' ');
}

QString Lines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QString::fromUtf8("строка %1").arg(i);
    return lines.join(u'\r');
}

} // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void screenIs1280x1024();
    void wholeWhenItFits_data();
    void wholeWhenItFits();
    void tooTallKeepsStartAndEnd_data();
    void tooTallKeepsStartAndEnd();
    void typingAtTheBoxIsRefused();

private:
    Shown Show(const QString& text, bool error = false)
    {
        Shown shown;
        BoxWatcher boxes(Qt::Key_Return, [&](QMessageBox* box) {
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            const QAbstractButton* ok = box->buttons().value(0);
            shown.text = box->text();
            shown.frame = box->frameGeometry();
            shown.boxRect = box->rect();
            shown.labelRect = QRect(label->mapTo(box, QPoint()), label->size());
            shown.okRect = QRect(ok->mapTo(box, QPoint()), ok->size());
            const QFontMetrics metrics = label->fontMetrics();
            for (const QString& line : shown.text.split(u'\n')) {
                shown.widestLine = qMax(shown.widestLine, metrics.horizontalAdvance(line));
                for (const QString& word : line.split(u' '))
                    shown.widestWord = qMax(shown.widestWord, metrics.horizontalAdvance(word));
            }
        });
        if (error)
            CentredMessageBox::ShowError(parent.get(), QStringLiteral("tebrisol"), text);
        else
            CentredMessageBox::ShowMessage(parent.get(), QStringLiteral("tebrisol"), text);
        [&] {
            QCOMPARE(boxes.stuck, 0);
            QCOMPARE(boxes.seen.size(), 1);
        }();
        return shown;
    }
    // The box, with room for a frame above it, is on the screen with its OK button.
    static void VerifyOnScreen(const Shown& shown)
    {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(available.contains(shown.frame),
            qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                           .arg(shown.frame.x())
                           .arg(shown.frame.y())
                           .arg(shown.frame.width())
                           .arg(shown.frame.height())));
        QVERIFY(shown.boxRect.contains(shown.okRect));
        QVERIFY(shown.boxRect.contains(shown.labelRect));
    }

    std::unique_ptr<QWidget> parent;
};

void MessageBoxTest::init()
{
    parent = std::make_unique<QWidget>();
    parent->resize(400, 300);
    QVERIFY(tebrisol::test::ShowActive(parent.get()));
}

void MessageBoxTest::cleanup()
{
    parent.reset();
}

void MessageBoxTest::screenIs1280x1024()
{
    // The test's platform configuration; every width and height below depends on it.
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1280, 1024));
}

void MessageBoxTest::wholeWhenItFits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown"); // what the box says, its line breaks left out
    QTest::addColumn<bool>("wraps"); // wider than half the screen
    QTest::addColumn<bool>("error");

    QTest::newRow("one short line") << "Floating point overflow."
                                    << "Floating point overflow." << false << true;
    QTest::newRow("carriage returns") << "one\rtwo\r\nthree"
                                      << "onetwothree" << false << false;
    QTest::newRow("words wider than half the screen") << Words(200) << Words(200) << true << false;
    QTest::newRow("a long value, broken over lines")
        << kBadValue + QString(3000, u'9') + u'x' << kBadValue + QString(3000, u'9') + u'x' << true
        << false;
    QTest::newRow("as many lines as fit") << Lines(60) << Lines(60).remove(u'\r') << false << false;
}

void MessageBoxTest::wholeWhenItFits()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(bool, wraps);
    QFETCH(bool, error);

    const Shown box = Show(text, error);
    QCOMPARE(QString(box.text).remove(u'\n'), shown);
    QVERIFY(!box.text.contains(kEllipsis));
    const int half = QGuiApplication::primaryScreen()->availableGeometry().width() / 2;
    // Wrapped at half the screen's width, where Qt by itself would wrap at about 500 pixels.
    QVERIFY2(box.labelRect.width() <= half, qPrintable(QString::number(box.labelRect.width())));
    QVERIFY2(box.widestWord <= box.labelRect.width(), qPrintable(QString::number(box.widestWord)));
    // On a screen so wide that Qt caps the box, the label wraps at the room the box has.
    const int wrapAt = qMin(half, box.boxRect.width() - box.labelRect.x());
    if (wraps)
        QVERIFY2(box.labelRect.width() > wrapAt - 100,
            qPrintable(QString::number(box.labelRect.width())));
    VerifyOnScreen(box);
}

void MessageBoxTest::tooTallKeepsStartAndEnd_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("error");

    QTest::newRow("a refused value of 100,000 characters")
        << kBadValue + QString(99999, u'9') + u'x' << false;
    QTest::newRow("a refused value of 1,000,000 characters")
        << kBadValue + QString(999999, u'0') + u'x' << false;
    QTest::newRow("100,000 words") << Words(100000) << false;
    QTest::newRow("1,000 lines") << Lines(1000) << false;
    QTest::newRow("an error box") << QString(100000, u'e') << true;
}

void MessageBoxTest::tooTallKeepsStartAndEnd()
{
    QFETCH(QString, text);
    QFETCH(bool, error);

    const Shown box = Show(text, error);
    VerifyOnScreen(box);
    // The start, a line "…", the end; what remains of the text is its start and its end.
    const QString lines = QString(text).replace(u'\r', u'\n');
    const QStringList halves = box.text.split(QString(u'\n') + kEllipsis + u'\n');
    QCOMPARE(halves.size(), 2);
    const QString start = QString(halves[0]).remove(u'\n');
    const QString end = QString(halves[1]).remove(u'\n');
    QVERIFY(!start.isEmpty() && !end.isEmpty());
    QVERIFY(QString(lines).remove(u'\n').remove(u' ').startsWith(QString(start).remove(u' ')));
    QVERIFY(QString(lines).remove(u'\n').remove(u' ').endsWith(QString(end).remove(u' ')));
    const int half = QGuiApplication::primaryScreen()->availableGeometry().width() / 2;
    QVERIFY2(box.widestLine <= qMin(half, box.labelRect.width()),
        qPrintable(QString::number(box.widestLine)));
}

// A value typed while a box is up is refused with the bell, not dropped in silence; the box
// stays until it is answered, and a question's own letters still answer it.
void MessageBoxTest::typingAtTheBoxIsRefused()
{
    int refused = 0;
    BoxWatcher boxes(Qt::Key_Return, [&](QMessageBox* box) {
        connect(static_cast<CentredMessageBox*>(box), &CentredMessageBox::typingRefused, this,
            [&] { ++refused; });
        QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : box;
        QTest::keyClicks(keys, QStringLiteral("7a"));
        QTest::keyClick(keys, Qt::Key_Shift);
        QVERIFY(box->isVisible());
    });
    CentredMessageBox::ShowMessage(parent.get(), QStringLiteral("tebrisol"), QStringLiteral("x"));
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(refused, 2);
}

QTEST_MAIN(MessageBoxTest)
#include "tst_message_box.moc"
