// The window «Система уравнений»: the system being entered as a table, beside the main window.
#pragma once

#include <QWidget>

class QLabel;
class QModelIndex;
class QTableView;

namespace tebrisol {

class EntryDialogue;
class ExactAnswerWatcher;
class SystemTableModel;

// A tool window of the main window. Toggle() shows it without taking the keyboard from the
// input field, the first time beside the main window where the screen allows (PlaceBeside),
// and hides it again; Esc in it or its close button hides it too, Esc handing the keyboard back
// to the main window. TakeKeyboard() (F6) shows it if need be and gives it the keyboard. The cell
// of the next value is the current, selected one and is kept in view.
//
// Below the grid, a line sums up the exact answer of the system solved (exact/exact_texts.h,
// SummaryLine()), empty before a solve and until the answer has come. The answer is computed off
// the user-interface thread (ExactAnswerWatcher) once a system is solved while the table shows,
// or when it is shown after the solve.
//
// Hidden, it costs nothing: Refresh() does nothing until it is shown again, but for abandoning
// the exact answer of a system that is gone.
class SystemTableWindow : public QWidget {
    Q_OBJECT
public:
    SystemTableWindow(const EntryDialogue& dialogue, QWidget& mainWindow);

    void Toggle();
    // F6: the keyboard into the table, and back to the main window, whose input field has it.
    void TakeKeyboard();
    void ReturnKeyboard();
    bool HasKeyboard() const;
    // Brings the table up to the dialogue's state, if shown.
    void Refresh();

    QTableView* Table() const { return table_; }
    SystemTableModel* Model() const { return model_; }
    QLabel* Summary() const { return summary_; }
    ExactAnswerWatcher* Exact() const { return exact_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void KeepInView(const QModelIndex& cell);
    void ShowExactAnswer();

    QWidget& main_;
    SystemTableModel* model_;
    QTableView* table_;
    QLabel* summary_;
    ExactAnswerWatcher* exact_;
    bool placed_ = false;
    bool spanned_ = false; // the solution row is one cell
};

} // namespace tebrisol
