// The window's parts that need no window: the glyphs, the icon, the title, the separator rule and
// where the help goes beside the main window.
#include "app/desktop/desktop_settings.h"
#include "app/desktop/glyphs.h"
#include "app/desktop/window_placement.h"
#include "cli/command_line.h"
#include "files/decimal_separator.h"

#include <QTest>

class WindowPartsTest : public QObject {
    Q_OBJECT

private slots:
    void glyphs_data();
    void glyphs();
    void programIconHasEverySize();
    void applicationTitle_data();
    void applicationTitle();
    void decimalSeparator_data();
    void decimalSeparator();
    void commandLine_data();
    void commandLine();
    void besideTheMainWindow_data();
    void besideTheMainWindow();
};

namespace {

struct Pixels {
    int opaque = 0;
    int coloured = 0; // pixels whose channels differ: not grey
};

Pixels Count(const QImage& image)
{
    Pixels p;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb c = argb.pixel(x, y);
            if (qAlpha(c) < 128)
                continue;
            ++p.opaque;
            if (qAbs(qRed(c) - qGreen(c)) > 24 || qAbs(qGreen(c) - qBlue(c)) > 24)
                ++p.coloured;
        }
    return p;
}

} // namespace

void WindowPartsTest::glyphs_data()
{
    QTest::addColumn<QIcon>("glyph");
    QTest::newRow("BBOK") << tebrisol::BbOkGlyph();
    QTest::newRow("BBCLOSE") << tebrisol::BbCloseGlyph();
}

void WindowPartsTest::glyphs()
{
    QFETCH(QIcon, glyph);
    const QSize size(tebrisol::kGlyphSize, tebrisol::kGlyphSize);
    // Both images are our own, not the style's guess at a disabled look.
    QVERIFY(glyph.availableSizes(QIcon::Normal).contains(size));
    QVERIFY(glyph.availableSizes(QIcon::Disabled).contains(size));

    const QImage normal = glyph.pixmap(size, 1.0, QIcon::Normal).toImage();
    const QImage greyed = glyph.pixmap(size, 1.0, QIcon::Disabled).toImage();
    QCOMPARE(normal.size(), size);
    const Pixels n = Count(normal);
    const Pixels g = Count(greyed);
    // Something is drawn, in colour, and the greyed image is grey.
    QVERIFY2(n.opaque > 30, qPrintable(QString::number(n.opaque)));
    QVERIFY2(
        n.coloured > n.opaque / 3, qPrintable(QString("%1 of %2").arg(n.coloured).arg(n.opaque)));
    QVERIFY(g.opaque >= n.opaque);
    QCOMPARE(g.coloured, 0);
}

void WindowPartsTest::programIconHasEverySize()
{
    const QIcon icon = tebrisol::ProgramIcon();
    QVERIFY(!tebrisol::WindowIconSizes().empty());
    for (int s : tebrisol::WindowIconSizes()) {
        const QPixmap p = icon.pixmap(QSize(s, s), 1.0);
        QCOMPARE(p.size(), QSize(s, s));
        QVERIFY(Count(p.toImage()).coloured > 0);
    }
}

void WindowPartsTest::applicationTitle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("installed") << "/usr/bin/tebrisol"
                               << "tebrisol";
    QTest::newRow("upper case with extension") << "C:/Programs/TEBRISOL.EXE"
                                               << "Tebrisol";
    QTest::newRow("mixed case") << "./build/app/TeBriSol"
                                << "Tebrisol";
    QTest::newRow("first letter lower, the rest upper") << "/usr/bin/tEBRISOL"
                                                        << "tebrisol";
    QTest::newRow("cut at the first point") << "/opt/solver.v2.bin"
                                            << "solver";
    QTest::newRow("one letter before the points") << "a.b.c"
                                                  << "a";
    QTest::newRow("directory points do not count") << "/opt/a.b/tebrisol"
                                                   << "tebrisol";
    QTest::newRow("Cyrillic name")
        << QString::fromUtf8("/usr/bin/РЕШАТЕЛЬ") << QString::fromUtf8("Решатель");
    // U+10400 is an upper-case letter outside the BMP, U+10428 its lower case.
    QTest::newRow("letters outside the BMP") << QString::fromUcs4(U"/usr/bin/\U00010400\U00010400")
                                             << QString::fromUcs4(U"\U00010400\U00010428");
}

void WindowPartsTest::applicationTitle()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(tebrisol::ApplicationTitle(path), title);
}

void WindowPartsTest::decimalSeparator_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QByteArray>("separator");
    QTest::newRow("point") << "." << QByteArray(".");
    QTest::newRow("comma") << "," << QByteArray(",");
    QTest::newRow("Arabic, one character in two bytes")
        << QString(QChar(0x066B)) << QByteArray("\xd9\xab");
    QTest::newRow("outside the BMP, one character")
        << QString::fromUcs4(U"\U0001D7CE") << QByteArray("\xf0\x9d\x9f\x8e");
    QTest::newRow("empty") << "" << QByteArray(".");
    QTest::newRow("two characters") << ", " << QByteArray(".");
}

void WindowPartsTest::decimalSeparator()
{
    QFETCH(QString, symbol);
    QFETCH(QByteArray, separator);
    QCOMPARE(QByteArray::fromStdString(tebrisol::DecimalSeparator(symbol)), separator);
}

Q_DECLARE_METATYPE(tebrisol::CommandLine::Action)

void WindowPartsTest::commandLine_data()
{
    using Action = tebrisol::CommandLine::Action;
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("given"); // a FILE, even an empty one, was named
    QTest::newRow("nothing") << QStringList() << Action::kRun << "" << false;
    QTest::newRow("a file") << QStringList({ "a.txt" }) << Action::kRun << "a.txt" << true;
    QTest::newRow("help") << QStringList({ "a.txt", "--help" }) << Action::kHelp << "" << false;
    QTest::newRow("short help") << QStringList({ "-h" }) << Action::kHelp << "" << false;
    QTest::newRow("version") << QStringList({ "--version" }) << Action::kVersion << "" << false;
    QTest::newRow("unknown") << QStringList({ "--values" }) << Action::kUsageError << "" << false;
    QTest::newRow("two files") << QStringList({ "a", "b" }) << Action::kUsageError << "" << false;
    QTest::newRow("a file after --")
        << QStringList({ "--", "-x.txt" }) << Action::kRun << "-x.txt" << true;
    QTest::newRow("help after -- is a file")
        << QStringList({ "--", "--help" }) << Action::kRun << "--help" << true;
    QTest::newRow("a lone dash is a file") << QStringList({ "-" }) << Action::kRun << "-" << true;
    QTest::newRow("toolkit options are left alone")
        << QStringList({ "-platform", "offscreen", "--style=Fusion", "-reverse", "a.txt" })
        << Action::kRun << "a.txt" << true;
    QTest::newRow("batch from standard input")
        << QStringList({ "--batch" }) << Action::kBatch << "" << false;
    QTest::newRow("batch from a file")
        << QStringList({ "a.txt", "--batch" }) << Action::kBatch << "a.txt" << true;
    QTest::newRow("batch of a lone dash")
        << QStringList({ "--batch", "-" }) << Action::kBatch << "-" << true;
    QTest::newRow("batch of two files")
        << QStringList({ "--batch", "a", "b" }) << Action::kUsageError << "" << false;
    QTest::newRow("batch with an unknown option")
        << QStringList({ "--batch", "--bogus" }) << Action::kUsageError << "" << false;
    // An unset "$F" in a script: a name that names nothing, not standard input.
    QTest::newRow("an empty name") << QStringList({ "" }) << Action::kRun << "" << true;
    QTest::newRow("batch of an empty name")
        << QStringList({ "--batch", "" }) << Action::kBatch << "" << true;
    QTest::newRow("two empty names")
        << QStringList({ "--batch", "", "" }) << Action::kUsageError << "" << false;
    QTest::newRow("toolkit option without its value")
        << QStringList({ "-style" }) << Action::kUsageError << "" << false;
}

void WindowPartsTest::commandLine()
{
    QFETCH(QStringList, args);
    QFETCH(tebrisol::CommandLine::Action, action);
    QFETCH(QString, file);
    QFETCH(bool, given);
    std::vector<std::string> argv { "tebrisol" };
    for (const QString& a : args)
        argv.push_back(a.toStdString());
    const tebrisol::CommandLine line = tebrisol::ParseCommandLine(argv);
    QCOMPARE(line.action, action);
    QCOMPARE(QString::fromStdString(line.file), file);
    QCOMPARE(line.fileGiven, given);
    QCOMPARE(line.error.empty(), action != tebrisol::CommandLine::Action::kUsageError);
}

// Frames on a 1280 x 1024 screen, the main window's as it opens at each font (centred), the help
// as large as it asks to be at that font.
void WindowPartsTest::besideTheMainWindow_data()
{
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("mainAfter");
    QTest::addColumn<QRect>("helpAfter");
    const int inputRow = 200; // the main window's input row, from its top
    QTest::addColumn<int>("inputRow");
    // Room on the right as it is.
    QTest::newRow("a small help") << QRect(420, 352, 440, 320) << QSize(400, 600)
                                  << QRect(420, 352, 440, 320) << QRect(860, 352, 400, 600)
                                  << inputRow;
    // 9 pt: the main window moves left so that the help has its whole width.
    QTest::newRow("9 pt") << QRect(420, 352, 440, 320) << QSize(560, 640)
                          << QRect(280, 352, 440, 320) << QRect(720, 352, 560, 640) << inputRow;
    // 16 pt: no room for its whole width even then; narrowed to what is beside the main window
    // at the screen's left edge.
    QTest::newRow("16 pt") << QRect(250, 232, 780, 560) << QSize(1012, 999)
                           << QRect(0, 232, 780, 560) << QRect(780, 25, 500, 999) << 400;
    // 48 pt: the main window fills the screen's width; over it, clear of its input row.
    QTest::newRow("48 pt") << QRect(10, 100, 1260, 860) << QSize(1100, 900)
                           << QRect(10, 100, 1260, 860) << QRect(180, 0, 1100, 700) << 600;
}

void WindowPartsTest::besideTheMainWindow()
{
    QFETCH(QRect, main);
    QFETCH(QSize, size);
    QFETCH(QRect, mainAfter);
    QFETCH(QRect, helpAfter);
    QFETCH(int, inputRow);
    const QRect room(0, 0, 1280, 1024);
    const tebrisol::Beside placed
        = tebrisol::PlaceBesideIn(room, main, size, 300, main.top() + inputRow);
    QCOMPARE(placed.main, mainAfter);
    QCOMPARE(placed.window, helpAfter);
    QVERIFY(room.contains(placed.main));
    QVERIFY(room.contains(placed.window));
    // Never over the input row and the buttons below it.
    QVERIFY(!placed.window.intersects(QRect(placed.main.left(), placed.main.top() + inputRow,
        placed.main.width(), placed.main.height() - inputRow)));
}

QTEST_MAIN(WindowPartsTest)
#include "tst_window_parts.moc"
