// The main window: the controls the entry dialogue talks through, and the handlers that drive it.
#pragma once

#include "dialogue/entry_dialogue.h"
#include "dialogue/window_operations.h"

#include <QWidget>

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

public slots:
    void bbRunClick();
    void FormActivate();
    void FormClose();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The desktop's decimal symbol; read at start-up and on every locale change.
    virtual QString DecimalSymbol() const;

private:
    void CreateControls();
    void PlaceControls();
    void ReadDecimalSeparator();
    void ShowDefaultButton(const QFocusEvent* event);
    int Scaled(int designPixels) const;

    EntryDialogue dialogue_;
    double scale_ = 1.0;
    bool centred_ = false;
    bool activated_ = false;
    bool noticeShown_ = false;
    bool sessionEnding_ = false;
};

} // namespace tebrisol
