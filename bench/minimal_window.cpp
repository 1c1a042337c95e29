// The start-up floor: a bare Qt 6 Widgets window with the same controls as the program's
// (banner, log, prompt, input, two buttons on two panels) and nothing else.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

// Every geometry is fixed in pixels: the banner (29), log (182), entry panel (41) and button panel
// (41) stack to the window's height of 293.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal window"));
    window.resize(432, 293);

    // Each widget is created with a parent, so the window owns it and destroys it with itself;
    // none needs deleting.
    auto* banner = new QLabel(QStringLiteral("Системы линейных уравнений"), &window);
    banner->setGeometry(0, 0, 432, 29);
    banner->setAlignment(Qt::AlignCenter);

    auto* log = new QPlainTextEdit(&window);
    log->setGeometry(0, 29, 432, 182);
    log->setPlainText(QStringLiteral("Программа решает системы линейных уравнений\n"
                                     "методом Гаусса-Жордана.\n"));

    auto* entry = new QFrame(&window);
    entry->setGeometry(0, 211, 432, 41);
    auto* prompt
        = new QLabel(QStringLiteral("Введите количество уравнений (не более 100):"), entry);
    prompt->move(0, 16);
    auto* input = new QLineEdit(entry);
    input->setGeometry(250, 12, 175, 21);

    auto* buttons = new QFrame(&window);
    buttons->setGeometry(0, 252, 432, 41);
    buttons->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* run = new QPushButton(QStringLiteral("OK"), buttons);
    run->setGeometry(134, 8, 75, 25);
    auto* close = new QPushButton(QStringLiteral("&Close"), buttons);
    close->setGeometry(227, 8, 75, 25);
    // Closing the only window ends app.exec(), since QApplication quits on its last window closing
    // by default.
    QObject::connect(close, &QPushButton::clicked, &window, &QWidget::close);

    window.show();
    return app.exec();
}
