// The window «Система уравнений»: the system being entered as a table, beside the main window.
#pragma once

#include "dialogue/entry_dialogue.h"

#include <QRect>
#include <QWidget>

#include <functional>

class QFont;
class QKeyEvent;
class QLabel;
class QMenuBar;
class QModelIndex;
class QTableView;

namespace tebrisol {

class ExactAnswerWatcher;
class SystemTableModel;
class SystemTableView;

// A tool window of the main window. Toggle() shows it without taking the keyboard from the
// input field, the first time where it was last (Remember()) or sized to the whole grid beside
// the main window where the screen allows (PlaceTable), and hides it again; Esc in it or its
// close button hides it too and hands the keyboard back to the main window. The cell of the
// next value is the current, selected one and is kept in view; after a solve the solution row
// is. Its menu copies the system, the solution and saves the system; the main window's keys
// work in it as in the main window: Qt counts a tool window's shortcuts with its parent's.
// TakeKeyboard() (F6) shows it if need be and gives it the keyboard.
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
    // `keepClear` gives the part of the main window the table may never cover, in screen
    // coordinates.
    SystemTableWindow(
        const EntryDialogue& dialogue, QWidget& mainWindow, std::function<QRect()> keepClear);

    void Toggle();
    // F6: the keyboard into the table, and back to the main window, whose input field has it.
    void TakeKeyboard();
    void ReturnKeyboard();
    bool HasKeyboard() const;
    // Brings the table up to the dialogue's state, if shown.
    void Refresh();
    // Keeps its place, size and whether it shows between runs, and shows it now if it did.
    void Remember();
    // The main window's font, which the cells and headers follow.
    void FollowFont(const QFont& font);

    QTableView* Table() const;
    SystemTableView* View() const { return table_; }
    SystemTableModel* Model() const { return model_; }
    QMenuBar* MenuBar() const { return menu_; } // none until first shown
    QLabel* Summary() const { return summary_; }
    ExactAnswerWatcher* Exact() const { return exact_; }
    void CopySystem() const;
    void CopySolution() const;
    void HideTable();

signals:
    // An edit in a cell, for the dialogue: the next value, or a correction.
    void cellEdited(Position at, const QString& text);
    void takeBackPressed();
    void abandonPressed();
    void pasted(const QString& text);
    void saveSystemRequested();
    // Typed in the table where no cell takes it: for the input field.
    void keyForField(QKeyEvent* event);
    // Hidden from the keyboard (Esc, its menu, its close button).
    void hiddenByUser();
    // The line under the grid has a new text, while the table shows.
    void summaryChanged(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenu();
    int RowHeaderWidth(const QString& text) const;
    int SolutionHeaderWidth() const;
    int SummaryHeight(int width) const;
    int ColumnMargins() const;
    // The frame size that shows the whole grid, the solution's and the exact rows and the line
    // under it included; and the least a cut one shows. Both once the menu bar exists (Fit()).
    QSize WholeGridSize() const;
    QSize LeastSize() const;
    void Fit();
    bool AsFitted() const;
    void FitAgain();
    void KeepInView(const QModelIndex& cell);
    void WidenColumns(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void SizeSections();
    void ShowExactAnswer();

    QWidget& main_;
    std::function<QRect()> keepClear_;
    SystemTableModel* model_;
    SystemTableView* table_;
    QMenuBar* menu_ = nullptr; // made when first shown
    QLabel* summary_;
    ExactAnswerWatcher* exact_;
    bool placed_ = false;
    bool remember_ = false;
    bool shownByUser_ = false; // shown by Toggle(), not hidden since by the user
    bool spanned_ = false; // the solution row is one cell
    bool sizing_ = false; // the program, not the user, resizes columns
    int widestChar_ = 1; // the widest character a value's text may hold, about
    QList<int> narrowedByHand_;
    QRect fitted_; // the frame's place and the size Fit() gave, while the user keeps them
    QSize fittedFor_; // the whole grid's size it was given for
};

} // namespace tebrisol
