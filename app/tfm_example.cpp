// The main window: its controls and layout, the window operations on them, and the file actions.
#include "app/tfm_example.h"

#include "app/batch_entry/drop_guard.h"
#include "app/boxes/abandon_question.h"
#include "app/boxes/centred_message_box.h"
#include "app/desktop/accessible_roles.h"
#include "app/desktop/desktop_bell.h"
#include "app/desktop/desktop_settings.h"
#include "app/desktop/glyphs.h"
#include "app/desktop/session_end_watcher.h"
#include "app/desktop/window_placement.h"
#include "app/desktop/window_scale.h"
#include "app/help/help_window.h"
#include "app/speech/announcer.h"
#include "app/speech/tool_tip_key.h"
#include "app/table/system_table_window.h"
#include "app/table/system_text.h"
#include "app/texts/utf8.h"
#include "app/texts/window_texts.h"
#include "app/window/context_menu_key.h"
#include "app/window/enter_key_policy.h"
#include "app/window/input_field.h"
#include "app/window/undo_keys.h"
#include "app/window/undo_menu.h"
#include "cli/window_keys.h"
#include "dialogue/system_view.h"
#include "dialogue/texts.h"
#include "files/decimal_separator.h"
#include "files/file_checks.h"
#include "files/text_file.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <string>
#include <vector>

namespace tebrisol {
namespace {

// The design: pixel positions and sizes for a font 13 pixels high whose start prompt is
// 237 pixels wide.
constexpr int kDesignPromptWidth = 237;
constexpr QSize kDesignClient(432, 293);
constexpr int kBannerHeight = 29;
constexpr int kPanelHeight = 41;
constexpr QRect kPromptAt(0, 16, 0, 13); // the width follows the text
constexpr QRect kInputAt(250, 12, 175, 21);
constexpr QRect kRunAt(134, 8, 75, 25);
constexpr QRect kCloseAt(227, 8, 75, 25);
// The banner's text height at Debian's default desktop font; larger in proportion for others.
constexpr int kBannerFontPixels = 24;

// The banner's font: the window's, as much larger than it as in the design.
QFont BannerFont(const QFont& windowFont)
{
    QFont banner = windowFont;
    banner.setPixelSize(
        qRound(kBannerFontPixels * double(windowFont.pixelSize()) / kWindowFontPixels));
    return banner;
}

void Describe(QWidget* widget, const QString& name, const char* description)
{
    widget->setAccessibleName(name);
    widget->setAccessibleDescription(QString::fromUtf8(description));
}

// A tool tip naming keys, one a line, from the window's list of keys: "Ctrl+O — открывает ...".
QString KeysTip(std::initializer_list<std::string_view> keys)
{
    QStringList lines;
    for (std::string_view first : keys) {
        const WindowKey& key = WindowKeyFor(first);
        lines << QString::fromUtf8(key.russianKeys.data(), qsizetype(key.russianKeys.size()))
                + QStringLiteral(" — ")
                + QString::fromUtf8(key.russianUse.data(), qsizetype(key.russianUse.size()));
    }
    return lines.join(u'\n');
}

// The longest input whose clearing may be undone.
constexpr qsizetype kUndoableInputChars = 4096;

// The local files a drop names, by their bytes, or none if it names anything else.
QList<QByteArray> DroppedFiles(const QMimeData& data)
{
    QList<QByteArray> files;
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile())
            return {};
        // toLocalFile() decodes the name as UTF-8, losing bytes that are not; the URL's
        // percent-encoding still holds every one.
        files << (url.host().isEmpty()
                ? QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toUtf8())
                : QFile::encodeName(url.toLocalFile()));
    }
    return files;
}

} // namespace

TfmExample::TfmExample(QWidget* parent)
    : QWidget(parent)
    , output_(*this, *this)
    , dialogue_(output_)
    , batch_(*this, dialogue_, output_)
    , files_(*this, output_)
{
    setObjectName(QStringLiteral("fmExample"));
    InstallAccessibleRoles(staticMetaObject);
    setWindowTitle(FromUtf8(texts::kTitle));
    setWindowIcon(ProgramIcon());

    ReadDesktopFont();
    CreateControls();
    ReadDecimalSeparator();
    sessionEnd_ = new SessionEndWatcher(this);

    resize(Scaled(kDesignClient.width()), Scaled(kDesignClient.height()));
}

TfmExample::~TfmExample() = default;

void TfmExample::CreateControls()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setAccessibleName(QString::fromUtf8(window_texts::kButtonsPanelName));

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::NoFrame);
    Panel2->setAccessibleName(QString::fromUtf8(window_texts::kInputPanelName));

    mmOutput = new LogView(this);
    mmOutput->setObjectName(QStringLiteral("mmOutput"));
    Describe(mmOutput, QString::fromUtf8(window_texts::kLogName), window_texts::kLogDescription);

    bbRun = new QPushButton(QString::fromUtf8(window_texts::kRunCaption), Panel1);
    bbRun->setObjectName(QStringLiteral("bbRun"));
    bbRun->setIcon(BbOkGlyph());
    bbRun->setAccessibleDescription(QString::fromUtf8(window_texts::kRunDescription));
    bbRun->setToolTip(bbRun->accessibleDescription());
    connect(bbRun, &QPushButton::clicked, this, &TfmExample::bbRunClick);

    bbClose = new QPushButton(QString::fromUtf8(window_texts::kCloseCaption), Panel1);
    bbClose->setObjectName(QStringLiteral("bbClose"));
    bbClose->setIcon(BbCloseGlyph());
    bbClose->setAccessibleDescription(QString::fromUtf8(window_texts::kCloseDescription));
    bbClose->setToolTip(bbClose->accessibleDescription());
    connect(bbClose, &QPushButton::clicked, this, &QWidget::close);

    lbOutput = new QLabel(Panel2);
    lbOutput->setObjectName(QStringLiteral("lbOutput"));
    lbOutput->setTextFormat(Qt::PlainText);
    lbOutput->setAccessibleDescription(QString::fromUtf8(window_texts::kPromptDescription));

    Label1 = new QLabel(QString::fromUtf8(window_texts::kBanner), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    SetBannerLook();
    Describe(Label1, Label1->text(), window_texts::kBannerDescription);

    // Created last, so that a long prompt runs under it rather than over it.
    auto* input = new InputField(Panel2);
    meInput = input;
    meInput->setObjectName(QStringLiteral("meInput"));
    meInput->setAccessibleDescription(QString::fromUtf8(window_texts::kInputDescription));
    connect(input, &InputField::batchPasted, this, &TfmExample::FeedPastedText);
    // Tool tips show only on hovering; the accessible descriptions stay as they are.
    meInput->setToolTip(KeysTip(
        { "Enter", "Ctrl+Backspace", "Ctrl+Shift+Backspace", "Ctrl+V", "Ctrl+O", "Ctrl+T", "F1" }));
    mmOutput->setToolTip(KeysTip({ "Ctrl+S", "Ctrl+Z" }));
    connect(mmOutput, &LogView::saveChosen, this, &TfmExample::SaveLog);
    connect(mmOutput, &LogView::openChosen, this, &TfmExample::OpenFile);
    new ContextMenuKey(*meInput);
    new ContextMenuKey(*mmOutput);

    // Whatever is dropped on the window, the input field and the log included, is a batch.
    setAcceptDrops(true);
    meInput->setAcceptDrops(false);
    mmOutput->setAcceptDrops(false);
    new DropGuard(*this, [this] { return batch_.Running() || files_.Reading(); });
    connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, this,
        &TfmExample::OpenFile);
    connect(
        new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, &TfmExample::SaveLog);
    auto* undoKeys = new UndoKeys(*meInput);
    connect(undoKeys, &UndoKeys::takeBackPressed, this, &TfmExample::TakeBack);
    connect(undoKeys, &UndoKeys::abandonPressed, this, &TfmExample::Abandon);
    auto* undoMenu = new UndoMenu(*meInput, dialogue_);
    connect(undoMenu, &UndoMenu::takeBackChosen, this, &TfmExample::TakeBack);
    connect(undoMenu, &UndoMenu::abandonChosen, this, &TfmExample::Abandon);
    connect(undoMenu, &UndoMenu::openChosen, this, &TfmExample::OpenFile);
    connect(undoMenu, &UndoMenu::helpChosen, this, [this] { Help()->Open(); });
    table_ = new SystemTableWindow(dialogue_, *this, [this] {
        // The input row, the buttons and the log's last line: the last line of its view, above
        // its scroll bar.
        const QWidget* view = mmOutput->viewport();
        const int lastLine = view->mapTo(this, QPoint(0, view->height())).y()
            - mmOutput->fontMetrics().lineSpacing() - int(mmOutput->document()->documentMargin());
        return QRect(mapToGlobal(QPoint(0, lastLine)), mapToGlobal(QPoint(width(), height())));
    });
    batch_.AlsoBusy(*table_);
    files_.AlsoBusy(*table_);
    // The table follows every dialogue operation, each of which ends in Operate().
    connect(this, &TfmExample::dialogueChanged, table_, &SystemTableWindow::Refresh);
    connect(table_, &SystemTableWindow::cellEdited, this, &TfmExample::EnterInTable);
    connect(table_, &SystemTableWindow::takeBackPressed, this, &TfmExample::TakeBack);
    connect(table_, &SystemTableWindow::abandonPressed, this, &TfmExample::Abandon);
    connect(table_, &SystemTableWindow::pasted, this, &TfmExample::FeedPastedText);
    connect(table_, &SystemTableWindow::saveSystemRequested, this, &TfmExample::SaveSystem);
    connect(table_, &SystemTableWindow::keyForField, this, &TfmExample::TypeInField);
    connect(table_, &SystemTableWindow::hiddenByUser, this, [this] {
        activateWindow();
        meInput->setFocus();
    });
    // F6 there and back, so the table needs no window manager's key to reach.
    auto* switchToTable = new QShortcut(QKeySequence(Qt::Key_F6), this);
    switchToTable->setContext(Qt::ApplicationShortcut);
    connect(switchToTable, &QShortcut::activated, this, &TfmExample::SwitchToTable);
    // Also while the table has the keyboard, to hide it again.
    auto* toggleTable = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this);
    toggleTable->setContext(Qt::ApplicationShortcut);
    connect(toggleTable, &QShortcut::activated, this, &TfmExample::ToggleSystemTable);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
        [this] { Help()->Open(); });
    ShowToolTipsByKeyboard(*this);
    // Each operation's outcome is spoken; it ends in Operate() too. So are the keys that
    // change nothing in the log.
    auto* speech = new Announcer(
        *this, *mmOutput, *lbOutput, dialogue_, [this] { return output_.Holding(); });
    // A batch's lines as the dialogue gives them; the log gets them only at its end.
    output_.OnHeldLine([speech](std::string_view line) { speech->HeldLine(line); });
    connect(this, &TfmExample::dialogueChanged, speech, &Announcer::OperationEnded);
    connect(this, &TfmExample::tookBackNothing, speech,
        [speech] { speech->Say(QString::fromUtf8(window_texts::kNothingToTakeBack)); });
    connect(table_, &SystemTableWindow::summaryChanged, speech, &Announcer::Tell);
    connect(this, &TfmExample::tableToggled, speech, [speech](bool shown) {
        speech->Say(
            QString::fromUtf8(shown ? window_texts::kTableShown : window_texts::kTableHidden));
    });
    // The prompt labels the field: a screen reader relates the two.
    lbOutput->setBuddy(meInput);

    new EnterKeyPolicy(*meInput, *bbRun, *bbClose, this);
    setTabOrder(bbRun, bbClose);
    setTabOrder(bbClose, meInput);
    setTabOrder(meInput, mmOutput);

    setAccessibleName(windowTitle());
    setAccessibleDescription(QString::fromUtf8(window_texts::kWindowDescription));
    SetPrompt(texts::kCountPrompt);
}

// Red, in the window's font made larger; again after every change of the desktop's font, which
// must not take the colour with it.
void TfmExample::SetBannerLook()
{
    Label1->setFont(BannerFont(font()));
    QPalette bannerColours = Label1->palette();
    bannerColours.setColor(QPalette::WindowText, Qt::red);
    Label1->setPalette(bannerColours);
}

int TfmExample::Scaled(int designPixels) const
{
    return qRound(designPixels * scale_);
}

// Label1 keeps the top, the panels the bottom (Panel1 lowest), the log takes the rest; the
// controls in the panels keep their place from the panel's top-left corner.
void TfmExample::PlaceControls()
{
    const int w = width();
    const int h = height();
    const int banner = Scaled(kBannerHeight);
    const int panel = Scaled(kPanelHeight);
    Label1->setGeometry(0, 0, w, banner);
    Panel1->setGeometry(0, h - panel, w, panel);
    Panel2->setGeometry(0, h - 2 * panel, w, panel);
    mmOutput->setGeometry(0, banner, w, std::max(0, h - banner - 2 * panel));

    const auto scaled = [this](const QRect& r) {
        return QRect(Scaled(r.x()), Scaled(r.y()), Scaled(r.width()), Scaled(r.height()));
    };
    meInput->setGeometry(scaled(kInputAt));
    // The glyphs grow with the desktop font as the text does, drawn afresh at their size; at
    // Debian's default they keep the design's 18 pixels whatever face the desktop has.
    const int glyph = qRound(kGlyphSize * double(font().pixelSize()) / kWindowFontPixels);
    bbRun->setIconSize(QSize(glyph, glyph));
    bbClose->setIconSize(bbRun->iconSize());
    bbRun->setGeometry(scaled(kRunAt));
    bbClose->setGeometry(scaled(kCloseAt));
    lbOutput->move(Scaled(kPromptAt.x()), Scaled(kPromptAt.y()));
    lbOutput->resize(lbOutput->sizeHint().width(), Scaled(kPromptAt.height()));
}

// The desktop's general font, at the design's character height for Debian's default size and in
// proportion to it for others; the layout then grows with whatever that face needs, as far as
// the screen has room for the window, frame and all.
void TfmExample::ReadDesktopFont()
{
    const WindowScale fitted = FitWindowScale(QApplication::font(), FromUtf8(texts::kCountPrompt),
        kDesignPromptWidth, kDesignClient, FrameOrAssumed(*this), RoomOnScreen(*this));
    setFont(fitted.font);
    scale_ = fitted.scale;
    FitOtherWindowsFont(QApplication::font(), fitted.held);
}

// Once the window manager's frame is known: the scale is capped by it, not by the one assumed.
void TfmExample::FitToFrame()
{
    const double before = scale_;
    ReadDesktopFont();
    if (scale_ == before)
        return;
    SetBannerLook();
    resize(Scaled(kDesignClient.width()), Scaled(kDesignClient.height()));
    PlaceControls();
}

void TfmExample::ReadDecimalSeparator()
{
    dialogue_.SetDecimalSeparator(DecimalSeparator(DecimalSymbol()));
}

QString TfmExample::DecimalSymbol() const
{
    return QLocale::system().decimalPoint();
}

std::string TfmExample::InputText()
{
    return meInput->text().toStdString();
}

void TfmExample::ClearInput()
{
    // A value typed in the table leaves what the field holds alone.
    if (inTable_)
        return;
    // clear() can be undone, which costs an undo record per character; past a few thousand
    // the text is dropped along with its history instead.
    if (meInput->text().size() <= kUndoableInputChars)
        meInput->clear();
    else
        meInput->setText(QString());
}

void TfmExample::FocusInput()
{
    if (inTable_)
        return;
    meInput->setFocus();
}

void TfmExample::SetPrompt(std::string_view text)
{
    const QString prompt = FromUtf8(text);
    lbOutput->setText(prompt);
    lbOutput->resize(lbOutput->sizeHint().width(), Scaled(kPromptAt.height()));
    // Both carry the prompt, so a screen reader names the field by what it asks for.
    lbOutput->setAccessibleName(prompt);
    meInput->setAccessibleName(prompt);
}

void TfmExample::AppendLog(std::string_view line)
{
    // The caret follows to the end, and the text box scrolls it into view.
    mmOutput->AppendLine(FromUtf8(line));
}

void TfmExample::SetCaption(std::string_view text)
{
    setWindowTitle(FromUtf8(text));
}

void TfmExample::Beep()
{
    RingDesktopBell();
}

void TfmExample::ShowMessage(std::string_view text)
{
    ShowBox(Box::kPlain, FromUtf8(text));
}

bool TfmExample::ShowBox(Box box, const QString& text)
{
    const QString title = ApplicationTitle();
    switch (box) {
    case Box::kPlain:
        break;
    case Box::kWithBeep:
        // Through the held-back output, so that what a batch has taken is on screen first.
        output_.Beep();
        break;
    case Box::kError:
        CentredMessageBox::ShowError(this, title, text);
        return false;
    case Box::kQuestion:
        return AskAbandon(this, title, text);
    }
    CentredMessageBox::ShowMessage(this, title, text);
    return false;
}

void TfmExample::Operate(const std::function<std::string()>& operation)
{
    // Nothing may leave a Qt event handler; the error box stands in for the platform's.
    std::string error;
    try {
        error = operation();
    } catch (const std::exception& e) {
        error = texts::ErrorBoxText(e.what());
    }
    // Before the box, so that the table behind it is up to date; once for a whole batch.
    emit dialogueChanged();
    if (!error.empty())
        ShowBox(Box::kError, FromUtf8(error));
}

void TfmExample::FeedPastedText(const QString& text)
{
    FeedBatch(text, { BatchSource { {}, 0 } });
}

FeedOutcome TfmExample::FeedBatch(const QString& text, const std::vector<BatchSource>& sources)
{
    // A batch may not start inside another (a drop while the progress dialog takes events).
    if (batch_.Running())
        return {};
    // One limit for a paste, a drop and files together: past it nothing is taken.
    if (const QString tooLarge = BatchSizeError(text); !tooLarge.isEmpty()) {
        ShowBox(Box::kWithBeep, tooLarge);
        return { FeedOutcome::End::kRefused, 0, 0, {} };
    }
    BatchRunner::Ended ended;
    Operate([&] {
        ended = batch_.Feed(text, *mmOutput, sources);
        const FeedOutcome::End end = ended.outcome.end;
        const bool error = end == FeedOutcome::End::kOverflow || end == FeedOutcome::End::kFailed;
        return error ? FeedEndMessage(ended.outcome) : std::string();
    });
    if (ended.closeRequested) {
        // Closed as usual once this returns, the notice and all; what was not taken no longer
        // matters.
        QTimer::singleShot(0, this, &QWidget::close);
    } else if (ended.outcome.end == FeedOutcome::End::kCancelled) {
        // The user stopped it, so no beep; but what was not taken is said, as for a refused value.
        if (const std::string notTaken = FeedEndMessage(ended.outcome); !notTaken.empty())
            ShowBox(Box::kPlain, FromUtf8(notTaken));
    }
    return ended.outcome;
}

void TfmExample::FeedFile(const QString& path)
{
    FeedNativeFiles({ QFile::encodeName(path) });
}

void TfmExample::FeedNativeFiles(const QList<QByteArray>& names)
{
    // Every file is read and checked before any value is taken.
    // Not inside a batch or another read, which take events while they wait.
    if (batch_.Running() || files_.Reading())
        return;
    // Off this thread, so that a slow or stuck file system does not stop the window.
    const FilesRead read = files_.Read(names);
    switch (read.end) {
    case FilesRead::End::kRead: {
        std::vector<std::size_t> starts;
        const std::string all = JoinFileTexts(read.texts, &starts);
        std::vector<BatchSource> sources;
        for (qsizetype i = 0; i < names.size(); ++i)
            sources.push_back({ ShownName(names[i]), starts[std::size_t(i)] });
        FeedBatch(FromUtf8(all), sources);
        return;
    }
    case FilesRead::End::kRefused:
        ShowBox(Box::kWithBeep, read.error);
        return;
    case FilesRead::End::kStopped:
        // As for a batch: closed once this returns; else what was not taken is said, no beep.
        if (read.closeRequested)
            QTimer::singleShot(0, this, &QWidget::close);
        else
            ShowBox(Box::kPlain, QString::fromUtf8(window_texts::kFileStopped).arg(read.stoppedAt));
        return;
    }
}

void TfmExample::OpenFile()
{
    const QString path
        = QFileDialog::getOpenFileName(this, QString::fromUtf8(window_texts::kOpenTitle), QString(),
            QString::fromUtf8(window_texts::kOpenFilter));
    if (!path.isEmpty())
        FeedFile(path);
}

bool TfmExample::SaveTextTo(const QString& path, const QString& text)
{
    const QString error = SaveTextFile(path, text);
    if (error.isEmpty())
        return true;
    ShowBox(Box::kWithBeep, error);
    return false;
}

QString TfmExample::AskSavePath(QWidget* over, const char* title, const QString& name)
{
    return QFileDialog::getSaveFileName(over, QString::fromUtf8(title), QDir::home().filePath(name),
        QString::fromUtf8(window_texts::kSaveFilter));
}

bool TfmExample::SaveLogTo(const QString& path)
{
    return SaveTextTo(path, mmOutput->LogText());
}

void TfmExample::SaveLog()
{
    const QString path
        = AskSavePath(this, window_texts::kSaveTitle, QStringLiteral("tebrisol.txt"));
    if (!path.isEmpty())
        SaveLogTo(path);
}

void TfmExample::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!DroppedFiles(*data).isEmpty() || data->hasText())
        event->acceptProposedAction();
}

void TfmExample::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    const QList<QByteArray> files = DroppedFiles(*data);
    QString text;
    if (files.isEmpty()) {
        if (!data->hasText())
            return;
        text = data->text();
    }
    event->acceptProposedAction();
    // After the drop has finished: the program that dragged waits for it, and a batch can run
    // long and show boxes.
    QTimer::singleShot(0, this, [this, files, text] {
        if (files.isEmpty())
            FeedPastedText(text);
        else
            FeedNativeFiles(files);
    });
}

void TfmExample::bbRunClick()
{
    Operate([this] {
        dialogue_.Step();
        return std::string();
    });
}

void TfmExample::TakeBack()
{
    bool took = true;
    Operate([this, &took] {
        // Right after a solve, the solved system comes back without its last free term.
        took = dialogue_.TakeBack() || dialogue_.Reopen();
        return std::string();
    });
    if (!took)
        emit tookBackNothing();
}

void TfmExample::EnterInTable(Position at, const QString& text)
{
    const std::optional<Position> next = SystemView(dialogue_).Next();
    const std::string typed = text.toStdString();
    const bool wasInTable = inTable_;
    inTable_ = true;
    Operate([&] {
        if (next && next->column == at.column && next->equation == at.equation)
            dialogue_.Step(typed);
        else
            dialogue_.Correct(at, typed);
        return std::string();
    });
    inTable_ = wasInTable;
}

bool TfmExample::SaveSystemTo(const QString& path)
{
    return SaveTextTo(path, SystemText(SystemView(dialogue_)));
}

void TfmExample::SaveSystem()
{
    const QString path = AskSavePath(
        table_, window_texts::kSaveSystemTitle, QStringLiteral("tebrisol-system.txt"));
    if (!path.isEmpty())
        SaveSystemTo(path);
}

void TfmExample::RememberTable()
{
    table_->Remember();
}

void TfmExample::Abandon()
{
    Operate([this] {
        dialogue_.Abandon([this](std::string_view question) {
            return ShowBox(Box::kQuestion, FromUtf8(question));
        });
        return std::string();
    });
}

HelpWindow* TfmExample::Help()
{
    // Made at the first F1: its text would hold up the start by about a tenth.
    if (help_ == nullptr) {
        help_ = new HelpWindow(*this, [this] { return Panel2->mapToGlobal(QPoint(0, 0)).y(); });
        connect(help_, &HelpWindow::keyForField, this, &TfmExample::TypeInField);
        // The help is a window of its own, which the main window's keys would not reach.
        connect(new QShortcut(QKeySequence::Open, help_), &QShortcut::activated, this,
            &TfmExample::OpenFile);
        connect(new QShortcut(QKeySequence::Save, help_), &QShortcut::activated, this,
            &TfmExample::SaveLog);
    }
    return help_;
}

void TfmExample::ToggleSystemTable()
{
    table_->Toggle();
    emit tableToggled(table_->isVisible());
}

void TfmExample::SwitchToTable()
{
    if (table_->HasKeyboard()) {
        table_->ReturnKeyboard();
        meInput->setFocus();
    } else if (isActiveWindow()) {
        table_->TakeKeyboard();
    }
}

void TfmExample::TypeInField(QKeyEvent* key)
{
    // Not activated: the window manager would hand the keyboard over only later, and the
    // field selects its text when it gets it, so that the next key would replace it.
    QKeyEvent copy(
        key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
    QApplication::sendEvent(meInput, &copy);
}

void TfmExample::FormActivate()
{
    meInput->setFocus();
}

void TfmExample::FormClose()
{
    ShowBox(Box::kWithBeep, QString::fromUtf8(window_texts::kAboutNotice));
}

bool TfmExample::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // The desktop's font changed while running: text, positions and sizes follow it, and the
    // window keeps the size the user gave it in proportion.
    if (event->type() == QEvent::ApplicationFontChange) {
        const double before = scale_;
        ReadDesktopFont();
        SetBannerLook();
        table_->FollowFont(font());
        // Never past the screen's room, and moved back into it where it would stick out.
        const QMargins frame = FrameOrAssumed(*this);
        const QRect room = RoomOnScreen(*this);
        QSize grown(qRound(width() * scale_ / before), qRound(height() * scale_ / before));
        if (!room.isEmpty())
            grown = grown.boundedTo(room.size().shrunkBy(frame));
        resize(grown);
        if (!room.isEmpty() && isVisible()) {
            const QRect outer = geometry().marginsAdded(frame);
            const QPoint at(std::clamp(outer.left(), room.left(), room.right() + 1 - outer.width()),
                std::clamp(outer.top(), room.top(), room.bottom() + 1 - outer.height()));
            move(pos() + (at - outer.topLeft()));
        }
        PlaceControls();
    }
    if (event->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        FormActivate();
    }
    return handled;
}

void TfmExample::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        ReadDecimalSeparator();
    QWidget::changeEvent(event);
}

void TfmExample::closeEvent(QCloseEvent* event)
{
    // A session that is ending takes the program down without the notice, which would hold
    // up the logout.
    if (!noticeShown_ && !sessionEnd_->Ending()) {
        noticeShown_ = true;
        FormClose();
    }
    event->accept();
}

void TfmExample::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centred once, when first shown, so that a later restore keeps where the user put it.
    if (!centred_) {
        centred_ = true;
        CentreOnScreen(*this, [this] { FitToFrame(); });
    }
}

void TfmExample::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceControls();
}

} // namespace tebrisol
