// The main window: the controls the entry dialogue talks through, and the handlers that drive it.
#pragma once

#include "app/batch_runner.h"
#include "app/file_reader.h"
#include "app/held_back_output.h"
#include "app/log_view.h"
#include "dialogue/batch_entry.h"
#include "dialogue/entry_dialogue.h"
#include "dialogue/window_operations.h"

#include <QStringList>
#include <QWidget>

#include <string>
#include <string_view>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tebrisol {

class SessionEndWatcher;
class SystemTableWindow;

// The window, top to bottom: Label1 (banner), mmOutput (the log), Panel2 (prompt lbOutput and
// input meInput), Panel1 (bbRun, bbClose). A Run click or Enter is one EntryDialogue::Step().
// The WindowOperations implemented here act on the widgets at once, converting between the
// dialogue's UTF-8 and QString; the dialogue talks to them through a HeldBackOutput, which
// holds them back while a batch of values (a paste holding line breaks or tabs, a drop,
// Ctrl+O, the command line's file) runs. No dialogue logic lives in this class.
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
    LogView* mmOutput;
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
    // Reads the file and feeds it; a file that cannot be taken gets a message box instead. The
    // window goes on while it is read, with a progress dialog once that takes long.
    void FeedFile(const QString& path);
    // The same for several files, fed in order as one batch once every one of them is read.
    // The names are the system's, byte for byte: they need not be valid UTF-8.
    void FeedNativeFiles(const QList<QByteArray>& names);
    // Saves the log's text (LF line ends, UTF-8); a failure gets a message box. True if saved.
    bool SaveLogTo(const QString& path);
    // What reads the files; tests stall it.
    FileReader& Reader() { return files_; }
    // Ctrl+T: the table of the system beside the window, shown or hidden.
    void ToggleSystemTable();

public slots:
    void bbRunClick();
    void FormActivate();
    void FormClose();
    // Ctrl+O and Ctrl+S: a file dialog, then FeedFile or SaveLogTo.
    void OpenFile();
    void SaveLog();
    // Ctrl+Backspace, Ctrl+Shift+Backspace and the input field's menu entries.
    void TakeBack();
    void Abandon();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // The desktop's decimal symbol; read at start-up and on every locale change.
    virtual QString DecimalSymbol() const;

private:
    void CreateControls();
    void PlaceControls();
    void ReadDecimalSeparator();
    void ReadDesktopFont();
    void FitToFrame();
    void SetBannerLook();
    int Scaled(int designPixels) const;
    // The beep and the message box for a file that could not be read or written.
    void Complain(const QString& message);

    HeldBackOutput output_; // what the dialogue talks to
    EntryDialogue dialogue_;
    BatchRunner batch_;
    FileReader files_;
    SessionEndWatcher* sessionEnd_ = nullptr;
    SystemTableWindow* table_ = nullptr;
    double scale_ = 1.0;
    bool centred_ = false;
    bool activated_ = false;
    bool noticeShown_ = false;
};

} // namespace tebrisol
