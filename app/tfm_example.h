// The main window: the controls the entry dialogue talks through, and the handlers that drive it.
#pragma once

#include "dialogue/batch_entry.h"
#include "dialogue/entry_dialogue.h"
#include "dialogue/window_operations.h"

#include <QStringList>
#include <QWidget>

#include <memory>
#include <string>
#include <string_view>

class QFocusEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tebrisol {

// The window, top to bottom: Label1 (banner), mmOutput (the log), Panel2 (prompt lbOutput and
// input meInput), Panel1 (bbRun, bbClose). A Run click or Enter is one EntryDialogue::Step();
// the dialogue acts on the window only through the WindowOperations implemented here, which
// convert between its UTF-8 and QString. No dialogue logic lives in this class.
//
// A batch of values (a paste holding line breaks or tabs, a drop, Ctrl+O, the command line's
// file) runs one step per value through the same operations, with the window's own updates
// held back until it ends: the log is appended in large pieces and never scrolled, and the
// prompt, the caption and the focus are set once. A batch that takes longer than half a second
// shows a progress dialog whose Cancel stops it after the step under way.
class TfmExample : public QWidget, public WindowOperations {
    Q_OBJECT
public:
    explicit TfmExample(QWidget* parent = nullptr);
    ~TfmExample() override;

    const EntryDialogue& Dialogue() const { return dialogue_; }
    // What every design position and size is multiplied by (1.0 for the design's font).
    double LayoutScale() const { return scale_; }

    // The controls, in their declaration order.
    QFrame* Panel1;
    QFrame* Panel2;
    QPlainTextEdit* mmOutput;
    QPushButton* bbRun;
    QPushButton* bbClose;
    QLabel* lbOutput;
    QLabel* Label1;
    QLineEdit* meInput;

    std::string InputText() override;
    void ClearInput() override;
    void FocusInput() override;
    void SetPrompt(std::string_view text) override;
    void AppendLog(std::string_view line) override;
    void SetCaption(std::string_view text) override;
    void Beep() override;
    void ShowMessage(std::string_view text) override;

    // Feeds a text of values, one step each, as if each were typed and confirmed.
    BatchOutcome FeedBatch(const QString& text);
    // Reads the file and feeds it; a file that cannot be taken gets a message box instead.
    void FeedFile(const QString& path);
    // The same for several files, fed in order as one batch once every one of them is read.
    // The names are the system's, byte for byte: they need not be valid UTF-8.
    void FeedNativeFiles(const QList<QByteArray>& names);
    // Saves the log's text (LF line ends, UTF-8); a failure gets a message box. True if saved.
    bool SaveLogTo(const QString& path);
    // The log's whole text, lines ended by LF.
    QString LogText() const;

public slots:
    void bbRunClick();
    void FormActivate();
    void FormClose();
    // Ctrl+O and Ctrl+S: a file dialog, then FeedFile or SaveLogTo.
    void OpenFile();
    void SaveLog();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // The desktop's decimal symbol; read at start-up and on every locale change.
    virtual QString DecimalSymbol() const;

private:
    struct Batch;

    void CreateControls();
    void PlaceControls();
    void ReadDecimalSeparator();
    void ShowDefaultButton(const QFocusEvent* event);
    int Scaled(int designPixels) const;
    // Appends lines, each ended by '\n', at the end of the log as one change.
    void InsertLogLines(const QString& lines);
    void ShowPrompt(const QString& prompt);
    // The beep and the message box for a file that could not be read or written.
    void Complain(const QString& message);
    void EmptyInput();
    // Puts on screen what a batch has held back; `finished` also scrolls the log to its end.
    void FlushBatch(bool finished);
    bool BatchProgressed(std::size_t fed, std::size_t total);

    EntryDialogue dialogue_;
    std::unique_ptr<Batch> batch_; // while a batch runs
    double scale_ = 1.0;
    bool centred_ = false;
    bool activated_ = false;
    bool noticeShown_ = false;
    bool sessionEnding_ = false;
};

} // namespace tebrisol
