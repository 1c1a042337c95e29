// The help's text and its window.
#include "app/help/help_window.h"

#include "app/desktop/typed_keys.h"
#include "app/desktop/window_placement.h"
#include "app/desktop/window_scale.h"
#include "app/texts/window_texts.h"
#include "cli/window_keys.h"
#include "files/text_file_limit.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tebrisol {
namespace {

// Decodes the view by its length, so it needs no terminating NUL, then escapes it so that a key
// name such as "<" or "&" shows as text rather than as markup.
QString Html(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toHtmlEscaped();
}

} // namespace

// The page is built in three steps: a fixed introduction, one table row per entry of kWindowKeys
// in their order, then a second fixed part whose markers %1 to %8 are filled in one arg() call at
// the end.
QString HelpHtml()
{
    QString html = QStringLiteral(
        "<h2>Системы линейных уравнений</h2>"
        "<p>Tebrisol решает систему из N линейных уравнений с N неизвестными (N от 1 до 100) "
        "методом Гаусса-Жордана.<br>"
        "Значения вводятся по одному: подсказка у поля ввода называет следующее, а каждое "
        "принятое значение записывается в журнал.<br>"
        "После свободного члена последнего уравнения система решается сразу, и в журнал "
        "выводятся неизвестные X(1), X(2), …</p>"
        "<h3>Клавиши</h3><table border=\"1\" cellpadding=\"3\" cellspacing=\"0\">"
        "<tr><th>Клавиша</th><th>Что делает</th></tr>");
    for (const WindowKey& key : kWindowKeys) {
        html += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
                    .arg(Html(key.russianKeys), Html(key.russianUse));
    }
    // The file size limit and the table menu's entry names come from elsewhere, so the help always
    // shows the same limit and names as the program uses.
    html += QStringLiteral(
        "</table>"
        "<h3>Вставка, файлы и журнал</h3>"
        "<p>Блок значений, вставленный в поле ввода (Ctrl+V), перетащенный в окно или открытый "
        "из файла (Ctrl+O), вводится пакетом: каждое значение как набранное и принятое. "
        "Значения разделяются пробелами, табуляциями, переводами строк, «;» и «,» (если "
        "запятая не десятичный разделитель). Файл, вставка или перетаскивание — не более %1 "
        "МиБ. Ошибочное значение останавливает пакет; Esc прерывает его, сохраняя принятое.</p>"
        "<p>Ctrl+S сохраняет журнал в текстовый файл (UTF-8). Контекстное меню журнала "
        "(Shift+F10) тоже сохраняет журнал и открывает файл со значениями; меню поля ввода "
        "отменяет последнее значение или ввод системы.</p>"
        "<h3>Таблица системы</h3>"
        "<p>Ctrl+T показывает рядом с окном таблицу вводимой системы или скрывает её: каждое "
        "значение как введено, выделена ячейка следующего значения, после решения — строка "
        "«Решение» и под ней строка «Точно» с точным ответом.</p>"
        "<p>В таблице можно вводить и исправлять значения. Набор в выделенной ячейке открывает "
        "её редактор, и Enter принимает значение так же, как поле ввода: те же проверки, тот "
        "же сигнал и сообщение, та же строка журнала; выделение переходит к следующей ячейке. "
        "Набор на уже введённом значении, F2 или двойной щелчок открывают его для исправления: "
        "Enter записывает в журнал «Исправлено: » и строку этого значения, а после решения "
        "система сразу решается заново. Отвергнутое исправление оставляет прежнее значение. "
        "Количество уравнений — не ячейка: чтобы его изменить, отмените ввод системы "
        "(Ctrl+Shift+Backspace). Ctrl+Backspace сразу после решения открывает систему снова и "
        "отменяет её последний свободный член.</p>"
        "<p>Ctrl+O, Ctrl+S, Ctrl+V, F1 и клавиши отмены действуют в таблице так же, как в "
        "окне. Пока вводится пакет, таблица не принимает правок, а Esc прерывает пакет. Esc в "
        "редакторе ячейки отменяет правку, следующий Esc скрывает таблицу и возвращает "
        "клавиатуру в поле ввода; F6 переводит её из поля ввода в таблицу и обратно.</p>"
        "<p>Меню «%2»:</p><ul>"
        "<li>«%3» (Ctrl+C) и «%4» (Ctrl+A) — выделенные ячейки строками, значения через "
        "табуляцию;</li>"
        "<li>«%5» (Ctrl+Shift+C) — вся система как вход программы: количество уравнений в "
        "первой строке, затем по уравнению в строке; вставленная обратно, она даёт ту же "
        "систему;</li>"
        "<li>«%6» (Ctrl+Shift+R) — строки результата, как в журнале;</li>"
        "<li>«%7» (Ctrl+Shift+S) — тот же текст системы в файл, который открывается по "
        "Ctrl+O;</li>"
        "<li>«%8» (Ctrl+T, Esc).</li></ul>"
        "<p>Место и размер таблицы и то, была ли она показана, сохраняются до следующего "
        "запуска.</p>"
        "<h3>Командная строка</h3>"
        "<p><code>tebrisol ФАЙЛ</code> — открыть окно и ввести значения из файла.<br>"
        "<code>tebrisol --batch [ФАЙЛ|-]</code> — решить без окна: значения из файла или со "
        "стандартного ввода, строки журнала — на стандартный вывод.<br>"
        "<code>tebrisol --batch --exact [ФАЙЛ|-]</code> — то же, и точные ответы строками, "
        "начинающимися с «# ».<br>"
        "<code>tebrisol --help</code> — все параметры; <code>man tebrisol</code> — "
        "руководство.</p>");
    namespace t = window_texts;
    // With several strings, arg() replaces the lowest-numbered markers in one pass, %1 to %8 in
    // order; the menu names are escaped like the key texts.
    return html.arg(QString::number(kMaxTextFileMiB), Html(t::kTableMenu), Html(t::kCopyEntry),
        Html(t::kSelectAllEntry), Html(t::kCopySystemEntry), Html(t::kCopySolutionEntry),
        Html(t::kSaveSystemEntry), Html(t::kHideTableEntry));
}

// keepClearTop is only called when the window is first placed beside the main one, so it gives
// main's input row position at that moment.
HelpWindow::HelpWindow(QWidget& main, std::function<int()> keepClearTop)
    : QDialog(&main)
    , main_(main)
    , keepClearTop_(std::move(keepClearTop))
    , text_(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QString::fromUtf8(window_texts::kHelpTitle));
    setAccessibleName(windowTitle());
    // Not modal, so the main window keeps taking input while the help stays open.
    setModal(false);
    text_->setObjectName(QStringLiteral("helpText"));
    text_->setAccessibleName(windowTitle());
    // Links are not followed by the browser itself, so clicking one never replaces the help page.
    text_->setOpenLinks(false);
    // A caret that the arrows move, line by line: a screen reader reads the line it reaches.
    text_->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    text_->setHtml(HelpHtml());
    // The filters on the text and the Close button pass keys meant for the input field on to the
    // main window through keyForField().
    text_->installEventFilter(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    close_ = buttons->button(QDialogButtonBox::Close);
    close_->setObjectName(QStringLiteral("helpClose"));
    close_->installEventFilter(this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
    // Grows the Close button's icon with the window's font before the size below is worked out.
    GrowIconsWithFont(*this);
    // Room for the key table without a scroll bar at the window's font.
    const int line = fontMetrics().height();
    // At an average character width of 6 and a line height of 13 pixels, the window starts 552 x
    // 520.
    resize(92 * fontMetrics().averageCharWidth(), 40 * line);
}

// While the main window is hidden nothing is placed and placed_ stays false, so the next Open()
// tries again.
void HelpWindow::Open()
{
    // Beside the main window the first time, so that its input field stays in view; after
    // that where the user left it.
    if (!placed_ && main_.isVisible()) {
        // Never narrower than about 36 average characters; below that PlaceBesideIn() puts the
        // help over the main window, above its input row.
        PlaceBeside(*this, main_, 36 * fontMetrics().averageCharWidth(), keepClearTop_());
        placed_ = true;
    }
    show();
    raise();
    // Shown, raised and activated in that order, then the text gets the focus so that the arrow
    // keys move the caret at once.
    activateWindow();
    text_->setFocus();
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == text_ || watched == close_) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Neither takes typing, a paste or an undo key; reading keys (arrows, pages, Ctrl+C,
        // Ctrl+A, Tab) stay the text's, Space presses Close.
        const bool typing = IsTyping(*key) && !(watched == close_ && key->key() == Qt::Key_Space);
        // Plain Enter goes to the input field rather than pressing Close, the dialog's default
        // button; with Ctrl held, the key is left to the dialog.
        if (typing || (IsEnter(*key) && !(key->modifiers() & Qt::ControlModifier))
            || key->key() == Qt::Key_Backspace || key->matches(QKeySequence::Paste)) {
            emit keyForField(key);
            // Taken here, so neither the text nor the button also acts on a key sent to the field.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The help as the browser holds it, without markup: the key table's cells and the filled-in menu
// names included.
QString HelpWindow::PlainText() const
{
    return text_->toPlainText();
}

} // namespace tebrisol
