// app/: the Qt window. main.cpp starts it (or hands the command line to cli/); TfmExample, here,
// is the main window. The rooms below it, each named in its first header:
//   texts/        the window's own texts; utf8.h, the one conversion to QString
//   desktop/      title, bell (libcanberra on Wayland), icon and glyphs, placement and the
//                 window's scale on its screen, session end, accessible roles (the
//                 notification's among them)
//   boxes/        CentredMessageBox, the program's boxes; AskAbandon, the question
//   window/       LogView and its DeletionKeeper, InputField (pastes, long texts drawn in view),
//                 EnterKeyPolicy, UndoKeys and UndoMenu (taking back, abandoning),
//                 ContextMenuKey (Shift+F10)
//   speech/       Announcer: each operation's outcome as one notification for a screen reader
//   help/         HelpWindow, «Справка» (F1)
//   table/        SystemTableWindow, SystemTableView and SystemTableModel: the table of the
//                 system (Ctrl+T, F6)
//   batch_entry/  BatchRunner (a batch), FileReader (files read off the window's thread),
//                 BusyWindow and the progress dialog both show, HeldBackOutput, DropGuard
// Below app/: files/ (reading files, saving the log, Qt Core), cli/ (the command line, and in
// window_keys.h the list of the window's keys), and the core, dialogue/ and solver/, which know
// nothing of Qt.
//
// Every event filter, as that is where a key or a click may go first:
//   CellEditorDelegate (system_table_view.cpp), on the table's cell editor: Enter, Tab and Esc;
//   BusyWindow, on the whole application while a batch runs or a file is read: swallows the
//     window's input and the progress dialog's keys (the first with a beep), turns Esc into
//     Cancel, holds a close request for the end;
//   SessionEndWatcher, on the whole application: notes the Quit of a session's end;
//   DropGuard, on this window: refuses drags and drops while a batch runs or a box is open;
//   EnterKeyPolicy, on meInput, bbRun and bbClose: what Enter presses, input selected on focus;
//   UndoKeys, on meInput: Ctrl+Backspace and Ctrl+Shift+Backspace;
//   ContextMenuKey, on meInput and on mmOutput: Shift+F10;
//   RecentreWhenFramed (window_placement.cpp), on this window's handle, until first exposed.
//
// The main window: the controls the entry dialogue talks through, and the handlers that drive it.
#pragma once

#include "app/batch_entry/batch_runner.h"
#include "app/batch_entry/file_reader.h"
#include "app/batch_entry/held_back_output.h"
#include "app/window/log_view.h"
#include "dialogue/entry_dialogue.h"
#include "dialogue/value_feed.h"
#include "dialogue/window_operations.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tebrisol {

class HelpWindow;
class SessionEndWatcher;
class SystemTableWindow;

// The window, top to bottom: Label1 (banner), mmOutput (the log), Panel2 (prompt lbOutput and
// input meInput), Panel1 (bbRun, bbClose). A Run click or Enter is one EntryDialogue::Step().
// The WindowOperations implemented here act on the widgets at once, converting between the
// dialogue's UTF-8 and QString; the dialogue talks to them through a HeldBackOutput, which
// holds them back while a batch of values (a paste holding line breaks or tabs, a drop,
// Ctrl+O, the command line's file) runs. Every dialogue operation runs through Operate(), and
// every box of the window's own through ShowBox(). No dialogue logic lives in this class.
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

    // Feeds a text of values, one step each, as if each were typed and confirmed: the window's
    // batch entry, for a paste, a drop and files. Past the size limit nothing is taken.
    // `sources` say where the text came from, for a refused value's box (see BatchRunner).
    FeedOutcome FeedBatch(const QString& text, const std::vector<BatchSource>& sources = {});
    // A paste or a dropped text as a batch: a refused value's box names its line.
    void FeedPastedText(const QString& text);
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
    // The table keeps its place, size and whether it shows between runs (the program does;
    // the tests do not).
    void RememberTable();
    // Saves the system as the program reads it back; a failure gets a message box.
    bool SaveSystemTo(const QString& path);
    // F6: the keyboard from the input field into the table of the system, and back.
    void SwitchToTable();
    // F1 opens it; made the first time it is asked for.
    HelpWindow* Help();

signals:
    // A dialogue operation has ended: the table of the system follows it.
    void dialogueChanged();
    // A take-back found nothing to take back; Ctrl+T showed or hid the table.
    void tookBackNothing();
    void tableToggled(bool shown);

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
    // An edit in the table: the next value, as if typed in the field (whose text stays), or a
    // correction.
    void EnterInTable(Position at, const QString& text);
    // The table's «Сохранить систему…»: a file dialog, then SaveSystemTo.
    void SaveSystem();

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
    // A key typed in the table or the help that no cell or text takes: the input field's.
    void TypeInField(QKeyEvent* key);

    // Runs a dialogue operation (a step, a take-back, an abandon, a batch), the one way: an
    // error that escapes it, or the error text it returns, gets the error box, and
    // dialogueChanged() tells the table of the system.
    void Operate(const std::function<std::string()>& operation);
    // The window's own boxes, each with the program's title: plain; with the beep first (a file
    // not taken or not saved, a batch past the limit, the notice on closing); the error box for
    // an error; the question before abandoning, which returns true for Yes.
    enum class Box { kPlain, kWithBeep, kError, kQuestion };
    bool ShowBox(Box box, const QString& text);
    // Saves `text` (LF line ends, UTF-8); a failure gets a message box. True if saved.
    bool SaveTextTo(const QString& path, const QString& text);
    // The save dialog over `over`, offering `name` in the home folder; empty if cancelled.
    static QString AskSavePath(QWidget* over, const char* title, const QString& name);

    HeldBackOutput output_; // what the dialogue talks to
    EntryDialogue dialogue_;
    BatchRunner batch_;
    FileReader files_;
    SessionEndWatcher* sessionEnd_ = nullptr;
    SystemTableWindow* table_ = nullptr;
    HelpWindow* help_ = nullptr;
    double scale_ = 1.0;
    bool centred_ = false;
    bool activated_ = false;
    bool noticeShown_ = false;
    bool inTable_ = false; // a value typed in the table is being taken
};

} // namespace tebrisol
