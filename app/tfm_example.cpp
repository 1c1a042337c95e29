// The main window: its controls and layout, its keys, and the window operations of the dialogue.
#include "app/tfm_example.h"

#include "app/centred_message_box.h"
#include "app/desktop_bell.h"
#include "app/desktop_settings.h"
#include "app/glyphs.h"
#include "app/input_field.h"
#include "app/text_file.h"
#include "app/window_texts.h"
#include "dialogue/texts.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <exception>
#include <limits>
#include <optional>

namespace tebrisol {
namespace {

// The design: pixel positions and sizes for a font 13 pixels high whose start prompt is
// 237 pixels wide.
constexpr int kDesignTextHeight = 13;
constexpr int kDesignPromptWidth = 237;
constexpr QSize kDesignClient(432, 293);
constexpr int kBannerHeight = 29;
constexpr int kPanelHeight = 41;
constexpr QRect kPromptAt(0, 16, 0, 13); // the width follows the text
constexpr QRect kInputAt(250, 12, 175, 21);
constexpr QRect kRunAt(134, 8, 75, 25);
constexpr QRect kCloseAt(227, 8, 75, 25);
constexpr int kWindowFontPixels = 11;
constexpr int kBannerFontPixels = 24;

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void Describe(QWidget* widget, const QString& name, const char* description)
{
    widget->setAccessibleName(name);
    widget->setAccessibleDescription(QString::fromUtf8(description));
}

bool IsEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// A batch shows its progress once it has run this long.
constexpr qint64 kProgressAfterMs = 500;
// ... and then lets the progress dialog repaint and take a Cancel click this often.
constexpr qint64 kProgressEveryMs = 50;
// The longest input whose clearing may be undone.
constexpr qsizetype kUndoableInputChars = 4096;
// Held-back log text goes into the log in pieces of about this many bytes.
constexpr std::size_t kLogPieceBytes = 1 << 20;

// The local files a drop names, or none if it names anything else.
QStringList DroppedFiles(const QMimeData& data)
{
    QStringList files;
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile())
            return {};
        files << url.toLocalFile();
    }
    return files;
}

// The accessible roles Qt would get wrong here: the window is a top-level window, not a client
// area, and the two panels group controls rather than draw a border.
QAccessibleInterface* AccessibleWindowPart(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (qobject_cast<TfmExample*>(widget))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (widget->metaObject() == &QFrame::staticMetaObject
        && qobject_cast<TfmExample*>(widget->parentWidget()))
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    return nullptr;
}

// While alive, the log's changes are the program's own: never undoable, and what the user
// typed before them can no longer be undone either, so that no undo history builds up across
// the program's lines (one record per line would hold the whole log a second time).
class ProgramEdit {
public:
    explicit ProgramEdit(QPlainTextEdit& log)
        : log_(log)
    {
        log_.setUndoRedoEnabled(false);
    }
    ~ProgramEdit() { log_.setUndoRedoEnabled(true); }
    ProgramEdit(const ProgramEdit&) = delete;
    ProgramEdit& operator=(const ProgramEdit&) = delete;

private:
    QPlainTextEdit& log_;
};

// Notes the Quit event that reaches the application when the desktop session ends: the X11
// session client sends it on the session manager's "die" message, and Qt then closes every
// window before it leaves the message loop.
class QuitWatcher : public QObject {
public:
    QuitWatcher(QObject* parent, bool& quitting)
        : QObject(parent)
        , quitting_(quitting)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit)
            quitting_ = true;
        return false;
    }

private:
    bool& quitting_;
};

} // namespace

// What a batch holds back from the screen until it ends, or until a message box must show.
struct TfmExample::Batch {
    std::string log; // lines, each ended by '\n'
    std::optional<std::string> prompt;
    std::optional<std::string> caption;
    bool focus = false;
    QElapsedTimer clock;
    qint64 shownAt = 0; // when the progress dialog last took events
    QPointer<QProgressDialog> progress;
};

TfmExample::TfmExample(QWidget* parent)
    : QWidget(parent)
    , dialogue_(*this)
{
    setObjectName(QStringLiteral("fmExample"));
    // Once for the program: Qt keeps every factory it is given.
    static const bool accessibleRoles = (QAccessible::installFactory(&AccessibleWindowPart), true);
    Q_UNUSED(accessibleRoles);
    setWindowTitle(FromUtf8(texts::kTitle));
    setWindowIcon(ProgramIcon());

    // The desktop's own sans-serif face at the design's character height; the layout then
    // grows with whatever that face needs.
    QFont windowFont = QApplication::font();
    windowFont.setPixelSize(kWindowFontPixels);
    setFont(windowFont);
    const QFontMetrics metrics(windowFont);
    // The height alone is not enough: a face as tall as the design's but wider (DejaVu Sans,
    // for one) would run the start prompt under the input field.
    scale_ = std::max(double(metrics.height()) / kDesignTextHeight,
        double(metrics.horizontalAdvance(FromUtf8(texts::kCountPrompt))) / kDesignPromptWidth);

    CreateControls();
    ReadDecimalSeparator();
    new QuitWatcher(this, sessionEnding_);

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

    mmOutput = new QPlainTextEdit(this);
    mmOutput->setObjectName(QStringLiteral("mmOutput"));
    mmOutput->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmOutput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmOutput->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmOutput->setTabChangesFocus(true);
    // Undoable, so that one keystroke over a selection cannot wipe the log for good; AppendLog
    // keeps the program's own lines out of the undo history.
    mmOutput->setPlainText(QString::fromUtf8(window_texts::kLogLine1) + u'\n'
        + QString::fromUtf8(window_texts::kLogLine2) + u'\n');
    Describe(mmOutput, QString::fromUtf8(window_texts::kLogName), window_texts::kLogDescription);

    bbRun = new QPushButton(QString::fromUtf8(window_texts::kRunCaption), Panel1);
    bbRun->setObjectName(QStringLiteral("bbRun"));
    bbRun->setIcon(BbOkGlyph());
    bbRun->setIconSize(QSize(kGlyphSize, kGlyphSize));
    // Drawn as the default button (bbClose while it has the focus); Enter itself is routed in
    // eventFilter().
    bbRun->setDefault(true);
    bbRun->setAccessibleDescription(QString::fromUtf8(window_texts::kRunDescription));
    connect(bbRun, &QPushButton::clicked, this, &TfmExample::bbRunClick);

    bbClose = new QPushButton(QString::fromUtf8(window_texts::kCloseCaption), Panel1);
    bbClose->setObjectName(QStringLiteral("bbClose"));
    bbClose->setIcon(BbCloseGlyph());
    bbClose->setIconSize(QSize(kGlyphSize, kGlyphSize));
    bbClose->setAccessibleDescription(QString::fromUtf8(window_texts::kCloseDescription));
    connect(bbClose, &QPushButton::clicked, this, &QWidget::close);

    lbOutput = new QLabel(Panel2);
    lbOutput->setObjectName(QStringLiteral("lbOutput"));
    lbOutput->setTextFormat(Qt::PlainText);
    lbOutput->setAccessibleDescription(QString::fromUtf8(window_texts::kPromptDescription));

    Label1 = new QLabel(QString::fromUtf8(window_texts::kBanner), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont bannerFont = font();
    bannerFont.setPixelSize(kBannerFontPixels);
    Label1->setFont(bannerFont);
    QPalette bannerColours = Label1->palette();
    bannerColours.setColor(QPalette::WindowText, Qt::red);
    Label1->setPalette(bannerColours);
    Describe(Label1, Label1->text(), window_texts::kBannerDescription);

    // Created last, so that a long prompt runs under it rather than over it.
    auto* input = new InputField(Panel2);
    meInput = input;
    meInput->setObjectName(QStringLiteral("meInput"));
    // No length limit: QLineEdit would cut a longer text at 32,767 characters without a word.
    meInput->setMaxLength(std::numeric_limits<int>::max());
    meInput->setAccessibleDescription(QString::fromUtf8(window_texts::kInputDescription));
    connect(input, &InputField::batchPasted, this, &TfmExample::FeedBatch);

    // Whatever is dropped on the window, the input field and the log included, is a batch.
    setAcceptDrops(true);
    meInput->setAcceptDrops(false);
    mmOutput->setAcceptDrops(false);
    connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, this,
        &TfmExample::OpenFile);
    connect(
        new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, &TfmExample::SaveLog);
    // The prompt labels the field: a screen reader relates the two.
    lbOutput->setBuddy(meInput);

    for (QWidget* w : { static_cast<QWidget*>(meInput), static_cast<QWidget*>(bbRun),
             static_cast<QWidget*>(bbClose) })
        w->installEventFilter(this);
    setTabOrder(bbRun, bbClose);
    setTabOrder(bbClose, meInput);
    setTabOrder(meInput, mmOutput);

    setAccessibleName(windowTitle());
    setAccessibleDescription(QString::fromUtf8(window_texts::kWindowDescription));
    SetPrompt(texts::kCountPrompt);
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
    bbRun->setGeometry(scaled(kRunAt));
    bbClose->setGeometry(scaled(kCloseAt));
    lbOutput->move(Scaled(kPromptAt.x()), Scaled(kPromptAt.y()));
    lbOutput->resize(lbOutput->sizeHint().width(), Scaled(kPromptAt.height()));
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
    // A batch empties the field once, when it starts.
    if (!batch_)
        EmptyInput();
}

void TfmExample::EmptyInput()
{
    // clear() can be undone, which costs an undo record per character; past a few thousand
    // the text is dropped along with its history instead.
    if (meInput->text().size() <= kUndoableInputChars)
        meInput->clear();
    else
        meInput->setText(QString());
}

void TfmExample::FocusInput()
{
    if (batch_)
        batch_->focus = true;
    else
        meInput->setFocus();
}

void TfmExample::SetPrompt(std::string_view text)
{
    if (batch_)
        batch_->prompt = text;
    else
        ShowPrompt(FromUtf8(text));
}

void TfmExample::ShowPrompt(const QString& prompt)
{
    lbOutput->setText(prompt);
    lbOutput->resize(lbOutput->sizeHint().width(), Scaled(kPromptAt.height()));
    // Both carry the prompt, so a screen reader names the field by what it asks for.
    lbOutput->setAccessibleName(prompt);
    meInput->setAccessibleName(prompt);
}

void TfmExample::AppendLog(std::string_view line)
{
    if (batch_) {
        batch_->log.append(line).push_back('\n');
        if (batch_->log.size() >= kLogPieceBytes)
            FlushBatch(false);
        return;
    }
    InsertLogLines(FromUtf8(line) + u'\n');
    // The caret follows to the end, and the text box scrolls it into view.
    mmOutput->moveCursor(QTextCursor::End);
}

// Every line in the log ends with a line break; text after the last break is a line the user
// is typing, which gets its break before the new lines go in.
void TfmExample::InsertLogLines(const QString& lines)
{
    const ProgramEdit edit(*mmOutput);
    QTextCursor cursor(mmOutput->document());
    cursor.movePosition(QTextCursor::End);
    // One document change, not one per line: the text box lays out once.
    cursor.beginEditBlock();
    if (!cursor.block().text().isEmpty())
        cursor.insertBlock();
    cursor.insertText(lines);
    cursor.endEditBlock();
}

void TfmExample::SetCaption(std::string_view text)
{
    if (batch_)
        batch_->caption = text;
    else
        setWindowTitle(FromUtf8(text));
}

void TfmExample::Beep()
{
    // A box is coming: the user sees everything taken so far behind it.
    if (batch_)
        FlushBatch(true);
    RingDesktopBell();
}

void TfmExample::ShowMessage(std::string_view text)
{
    if (batch_)
        FlushBatch(true);
    CentredMessageBox::ShowMessage(this, ApplicationTitle(), FromUtf8(text));
}

BatchOutcome TfmExample::FeedBatch(const QString& text)
{
    // A batch may not start inside another (a drop while the progress dialog takes events).
    if (batch_)
        return {};
    const QByteArray utf8 = text.toUtf8();
    const std::vector<std::string_view> values
        = SplitValues({ utf8.constData(), std::size_t(utf8.size()) }, dialogue_.DecimalSeparator());
    EmptyInput();
    // Painted once now, so that nothing a closed file dialog covered stays on screen while the
    // window holds its updates back.
    if (isVisible())
        repaint();
    batch_ = std::make_unique<Batch>();
    batch_->clock.start();
    setUpdatesEnabled(false);

    BatchOutcome outcome;
    QString error;
    // As for a Run click, nothing may leave the handler.
    try {
        outcome = RunBatch(dialogue_, values,
            [this](std::size_t fed, std::size_t total) { return BatchProgressed(fed, total); });
    } catch (const std::exception& e) {
        error = FromUtf8(texts::ErrorBoxText(e.what()));
    }
    FlushBatch(true);
    batch_.reset();
    if (outcome.end == BatchOutcome::End::kOverflow) {
        error = FromUtf8(texts::ErrorBoxText(outcome.error));
        if (outcome.left > 0)
            error += u'\n' + FromUtf8(texts::BatchStopped(outcome.left));
    }
    if (!error.isEmpty())
        CentredMessageBox::ShowError(this, ApplicationTitle(), error);
    return outcome;
}

void TfmExample::FlushBatch(bool finished)
{
    Batch& b = *batch_;
    if (!b.log.empty()) {
        InsertLogLines(FromUtf8(b.log));
        b.log.clear();
    }
    if (!finished)
        return;
    if (b.progress)
        b.progress->close();
    if (b.prompt) {
        ShowPrompt(FromUtf8(*b.prompt));
        b.prompt.reset();
    }
    if (b.caption) {
        setWindowTitle(FromUtf8(*b.caption));
        b.caption.reset();
    }
    mmOutput->moveCursor(QTextCursor::End);
    setUpdatesEnabled(true);
    if (b.focus) {
        meInput->setFocus();
        b.focus = false;
    }
}

bool TfmExample::BatchProgressed(std::size_t fed, std::size_t total)
{
    Batch& b = *batch_;
    const qint64 now = b.clock.elapsed();
    if (now < kProgressAfterMs || now - b.shownAt < kProgressEveryMs)
        return true;
    b.shownAt = now;
    if (!b.progress) {
        b.progress = new QProgressDialog(this);
        b.progress->setAttribute(Qt::WA_DeleteOnClose);
        b.progress->setWindowModality(Qt::ApplicationModal);
        b.progress->setWindowTitle(ApplicationTitle());
        b.progress->setCancelButtonText(QStringLiteral("Cancel"));
        b.progress->setAutoClose(false);
        b.progress->setAutoReset(false);
        b.progress->setMinimumDuration(0);
        b.progress->setRange(0, static_cast<int>(std::min<std::size_t>(total, INT_MAX)));
        b.progress->show();
    }
    b.progress->setLabelText(QString::fromUtf8(window_texts::kBatchProgress).arg(fed).arg(total));
    b.progress->setValue(static_cast<int>(std::min<std::size_t>(fed, INT_MAX)));
    QCoreApplication::processEvents();
    return b.progress && !b.progress->wasCanceled();
}

void TfmExample::FeedFile(const QString& path)
{
    FeedFiles({ path });
}

void TfmExample::FeedFiles(const QStringList& paths)
{
    // Every file is read and checked before any value is taken.
    QString all;
    for (const QString& path : paths) {
        const TextFile file = ReadTextFile(path);
        if (!file.error.isEmpty()) {
            Complain(file.error);
            return;
        }
        all += file.text;
        all += u'\n';
    }
    FeedBatch(all);
}

void TfmExample::Complain(const QString& message)
{
    Beep();
    CentredMessageBox::ShowMessage(this, ApplicationTitle(), message);
}

void TfmExample::OpenFile()
{
    const QString path
        = QFileDialog::getOpenFileName(this, QString::fromUtf8(window_texts::kOpenTitle), QString(),
            QString::fromUtf8(window_texts::kOpenFilter));
    if (!path.isEmpty())
        FeedFile(path);
}

QString TfmExample::LogText() const
{
    // The document separates its blocks by U+2029 and soft breaks by U+2028; a file wants LF.
    QString text = mmOutput->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

bool TfmExample::SaveLogTo(const QString& path)
{
    const QString error = SaveTextFile(path, LogText());
    if (error.isEmpty())
        return true;
    Complain(error);
    return false;
}

void TfmExample::SaveLog()
{
    const QString path
        = QFileDialog::getSaveFileName(this, QString::fromUtf8(window_texts::kSaveTitle),
            QDir::home().filePath(QStringLiteral("tebrisol.txt")),
            QString::fromUtf8(window_texts::kSaveFilter));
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
    const QStringList files = DroppedFiles(*data);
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
            FeedBatch(text);
        else
            FeedFiles(files);
    });
}

void TfmExample::bbRunClick()
{
    // Nothing may leave a Qt event handler; the error box stands in for the platform's.
    try {
        dialogue_.Step();
    } catch (const std::exception& error) {
        CentredMessageBox::ShowError(
            this, ApplicationTitle(), FromUtf8(texts::ErrorBoxText(error.what())));
    }
}

void TfmExample::FormActivate()
{
    meInput->setFocus();
}

void TfmExample::FormClose()
{
    Beep();
    ShowMessage(window_texts::kAboutNotice);
}

bool TfmExample::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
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
    if (!noticeShown_ && !sessionEnding_) {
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
        CentreOnScreen(*this);
    }
}

void TfmExample::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceControls();
}

// The default button's frame goes where Enter presses: to bbClose while it has the focus. It
// stays there while another window has the keyboard, as the focus comes back to bbClose.
void TfmExample::ShowDefaultButton(const QFocusEvent* event)
{
    if (event->gotFocus()) {
        bbRun->setDefault(false);
        bbClose->setDefault(true);
    } else if (event->reason() != Qt::ActiveWindowFocusReason
        && event->reason() != Qt::PopupFocusReason) {
        bbClose->setDefault(false);
        bbRun->setDefault(true);
    }
}

// Enter outside the log presses the button that answers it: bbClose when it has the focus,
// otherwise bbRun. With Shift, Ctrl or Alt it does nothing. Qt would do this only in a dialog.
// meInput's text is selected whole whenever it gets the focus: Qt does that for Tab and
// Shift+Tab only, not when the window is activated or the program moves the focus. A click
// still puts the caret where it falls, and a closed context menu leaves the selection as it was.
bool TfmExample::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == meInput && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::OtherFocusReason)
            meInput->selectAll();
    }
    if (watched == bbClose
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        ShowDefaultButton(static_cast<QFocusEvent*>(event));
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsEnter(key)) {
            if (!(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
                (watched == bbClose ? bbClose : bbRun)->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tebrisol
