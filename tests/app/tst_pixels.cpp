// The window's pixels at rest after a typed session are those of tests/app/pixels/session.png,
// taken from the window before it spoke its steps, had tool tips, a help window and glyphs
// drawn at any size. Set TEBRISOL_PIXELS_OUT=file.png to write the image instead.
#include "platform_support.h"
#include "test_window.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QTest>

using tebrisol::test::TestWindow;

namespace {

// What the reference depends on beyond the program: the toolkit, the font and its resolution.
QString Conditions(const QWidget& window)
{
    const QFontInfo font(window.font());
    return QStringLiteral("Qt %1, %2 %3 px, %4 dpi, %5")
        .arg(QString::fromLatin1(qVersion()), font.family())
        .arg(font.pixelSize())
        .arg(window.logicalDpiY())
        .arg(QGuiApplication::platformName());
}

} // namespace

class PixelsTest : public QObject {
    Q_OBJECT

private slots:
    void sessionAtRest();
};

void PixelsTest::sessionAtRest()
{
    // A caret that blinks would make two grabs differ.
    QApplication::setCursorFlashTime(0);
    TestWindow w;
    QVERIFY(tebrisol::test::ShowActive(&w));
    w.meInput->setFocus();
    // A solve, a slip taken back, and a system under way.
    for (const char* value : { "2", "1", "1", "3", "1", "-1", "1", "2", "1", "5" }) {
        w.meInput->setText(QString::fromLatin1(value));
        QTest::keyClick(w.windowHandle(), Qt::Key_Return);
    }
    w.TakeBack();
    QTest::qWait(200);
    QImage shot = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    shot.setText(QStringLiteral("Conditions"), Conditions(w));

    if (const QByteArray out = qgetenv("TEBRISOL_PIXELS_OUT"); !out.isEmpty()) {
        QVERIFY(shot.save(QString::fromLocal8Bit(out)));
        return;
    }
    const QImage reference(QStringLiteral(TEBRISOL_PIXELS_DIR "/session.png"));
    QVERIFY(!reference.isNull());
    if (reference.text(QStringLiteral("Conditions")) != Conditions(w))
        QSKIP(qPrintable(QStringLiteral("the reference was taken with %1, this is %2")
                             .arg(reference.text(QStringLiteral("Conditions")), Conditions(w))));
    QCOMPARE(shot.size(), reference.size());
    int differing = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x)
            differing += shot.pixel(x, y) != reference.pixel(x, y);
    }
    if (differing > 0)
        shot.save(QDir::temp().filePath(QStringLiteral("tebrisol-pixels-now.png")));
    QCOMPARE(differing, 0);
}

QTEST_MAIN(PixelsTest)
#include "tst_pixels.moc"
