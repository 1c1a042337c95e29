// app/table/: the table of the system («Система уравнений») beside the main window: its model
// over the dialogue and its window.
//
// The system being entered as a grid for a table view: equations by unknowns and free term.
#pragma once

#include "dialogue/system_view.h"
#include "exact/exact_answer.h"

#include <QAbstractTableModel>

#include <cstdint>

namespace tebrisol {

// N rows headed 1..N and N+1 columns headed «X(1)» … «X(N)», «Свободный член»; each cell the
// value's text as the log echoed it, empty until taken. After a solve two more rows: «Решение»
// holds each unknown's result text under its column, or «Решение не определено!» in its first
// cell; «Точно» below it each unknown's exact value, its expression in the free unknowns or
// «свободная», once SetExactAnswer() has given the answer (exact/exact_texts.h). A result that
// the answer finds not right is drawn in the palette's warning colour and described as
// «неточно: верных значащих цифр D». The next value's cell and every value taken are
// editable while the dialogue takes them (not during a batch); the edit itself goes to the
// dialogue through the window, not setData(). For a screen reader each cell says what it is
// (AccessibleText()), the next value's cell is described as «следующее значение», and the rows
// are named «1-е уравнение», …, «Решение», «Точно».
//
// The model reads the dialogue through a SystemView but shows it as of the last Refresh(), so
// that a view painted in the middle of a batch does not see a grid change shape under it.
// Refresh() costs one cell per value taken or taken back since the last, or one reset for a
// new system.
class SystemTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SystemTableModel(const EntryDialogue& dialogue, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Brings the grid up to the dialogue's state.
    void Refresh();
    // The cell the next value goes to; invalid while the dialogue waits for the count.
    QModelIndex NextIndex() const;
    // Whether the cell takes an edit now: the next value's, or a value's that can be corrected.
    bool IsEditable(const QModelIndex& index) const;
    static Position PositionAt(const QModelIndex& index);
    // As of the last Refresh(): N, the values taken and the corrections.
    int Equations() const { return n_; }
    int ValuesTaken() const { return taken_; }
    int Corrections() const { return corrections_; }
    const EntryDialogue& Dialogue() const { return dialogue_; }
    // As of the last Refresh(); when not kNone, the solution's and the exact rows follow the
    // equations.
    SolveOutcome Outcome() const { return outcome_; }
    bool HasSolutionRow() const { return outcome_ != SolveOutcome::kNone; }
    int SolutionRow() const { return n_; }
    int ExactRow() const { return n_ + 1; }
    // The exact answer of the system shown, or none (not yet, or a new system): the «Точно» row
    // and the marks of the results follow it.
    void SetExactAnswer(const ExactAnswer* answer);
    // The dialogue's system this shows (SystemView::Generation()).
    std::uint64_t Generation() const { return generation_; }

private:
    QModelIndex IndexOfValue(int p) const;
    // What a screen reader says of a cell: «1-й коэффициент 2-го уравнения: 5»,
    // «X(1) = 2.00000», «X(1) точно = 1/9».
    QString AccessibleText(int row, int column) const;
    bool MarkedInexact(int column) const;

    const EntryDialogue& dialogue_;
    SystemView view_;
    std::uint64_t generation_ = 0;
    std::uint64_t revision_ = 0;
    int corrections_ = 0;
    int n_ = 0;
    int taken_ = 0;
    SolveOutcome outcome_ = SolveOutcome::kNone;
    const ExactAnswer* exact_ = nullptr;
};

} // namespace tebrisol
