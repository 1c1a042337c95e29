// The grid of the system being entered.
#include "app/table/system_table_model.h"

#include "app/texts/utf8.h"
#include "app/texts/window_texts.h"
#include "dialogue/texts.h"
#include "exact/exact_texts.h"

#include <QPalette>

#include <algorithm>

namespace tebrisol {
namespace {

// Qt's palette has no warning colour of its own: the visited link's is the one accent every
// palette keeps readable on the base colour and apart from the text.
constexpr QPalette::ColorRole kWarningRole = QPalette::LinkVisited;

// A cell shows at most this many bytes of a value, its start and its end about an ellipsis:
// the whole of a value of megabytes would be converted and laid out on every repaint, and a
// cell shows no more of it anyway.
constexpr std::size_t kCellBytes = 64;

bool StartsCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

QString CellText(std::string_view value)
{
    if (value.size() <= kCellBytes)
        return FromUtf8(value);
    std::size_t head = kCellBytes / 2;
    while (head > 0 && !StartsCharacter(value[head]))
        --head;
    std::size_t tail = value.size() - kCellBytes / 2;
    while (tail < value.size() && !StartsCharacter(value[tail]))
        ++tail;
    return FromUtf8(value.substr(0, head)) + u'…' + FromUtf8(value.substr(tail));
}

} // namespace

SystemTableModel::SystemTableModel(const EntryDialogue& dialogue, QObject* parent)
    : QAbstractTableModel(parent)
    , dialogue_(dialogue)
    , view_(dialogue)
{
    Refresh();
}

int SystemTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : n_ + (HasSolutionRow() ? 2 : 0);
}

int SystemTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || n_ == 0 ? 0 : n_ + 1;
}

QVariant SystemTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // An editor opens with the text shown.
    if (role == Qt::EditRole)
        role = Qt::DisplayRole;
    // A batch under way may have moved on to another system since the last refresh.
    if (view_.Generation() != generation_)
        return {};
    const int row = index.row();
    const int column = index.column();
    if (row == SolutionRow() && MarkedInexact(column)) {
        if (role == Qt::ForegroundRole)
            return QPalette().brush(QPalette::Active, kWarningRole);
        if (role == Qt::AccessibleDescriptionRole)
            return FromUtf8(exact_texts::InexactDescription(exact_->unknowns[column].digits));
    }
    if (role == Qt::AccessibleTextRole)
        return AccessibleText(row, column);
    if (role == Qt::AccessibleDescriptionRole && index == NextIndex())
        return QString::fromUtf8(window_texts::kNextValueDescription);
    if (row == ExactRow() && (role == Qt::DisplayRole || role == Qt::ToolTipRole))
        return exact_ != nullptr ? FromUtf8(exact_texts::TableCell(*exact_, column + 1))
                                 : QString();
    if (role != Qt::DisplayRole)
        return {};
    if (row < n_) {
        const int p = ValueNumberOf({ column + 1, row + 1 }, n_);
        return p <= taken_ ? CellText(view_.Cell(column + 1, row + 1)) : QString();
    }
    if (outcome_ == SolveOutcome::kUndefined)
        return column == 0 ? FromUtf8(texts::kUndefinedSolution) : QString();
    return column < n_ ? FromUtf8(view_.Result(column + 1)) : QString();
}

QString SystemTableModel::AccessibleText(int row, int column) const
{
    const QString shown = data(index(row, column), Qt::DisplayRole).toString();
    if (row < n_) {
        const std::string equation = texts::Number(row + 1) + "-го уравнения";
        const std::string what = column < n_
            ? texts::Number(column + 1) + "-й коэффициент " + equation
            : "Свободный член " + equation;
        return shown.isEmpty() ? FromUtf8(what) : FromUtf8(what) + QStringLiteral(": ") + shown;
    }
    if (outcome_ == SolveOutcome::kUndefined || column >= n_)
        return shown;
    const QString unknown = FromUtf8(texts::UnknownName(column + 1));
    // The first cell names its row, which is read whole as the arrows move up or down.
    if (row == SolutionRow()) {
        const QString result = unknown + QStringLiteral(" = ") + shown;
        return column == 0
            ? QString::fromUtf8(window_texts::kSolutionHeader) + QStringLiteral(": ") + result
            : result;
    }
    if (shown.isEmpty())
        return QString();
    return column == 0 ? FromUtf8(exact_texts::kExactRowTitle) + QStringLiteral(": ") + unknown
            + QStringLiteral(" = ") + shown
                       : unknown + QStringLiteral(" точно = ") + shown;
}

bool SystemTableModel::MarkedInexact(int column) const
{
    return exact_ != nullptr && exact_texts::MarkedInexact(*exact_, column + 1);
}

void SystemTableModel::SetExactAnswer(const ExactAnswer* answer)
{
    if (answer == exact_)
        return;
    exact_ = answer;
    if (HasSolutionRow())
        emit dataChanged(index(SolutionRow(), 0), index(ExactRow(), n_));
}

QVariant SystemTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A row's number alone says little when heard.
    if (role == Qt::AccessibleTextRole && orientation == Qt::Vertical && section < n_)
        return FromUtf8(texts::Number(section + 1) + "-е уравнение");
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    if (orientation == Qt::Horizontal) {
        if (section < n_)
            return FromUtf8(texts::UnknownName(section + 1));
        return QString::fromUtf8(window_texts::kFreeTermHeader);
    }
    if (section < n_)
        return QString::number(section + 1);
    if (section == ExactRow())
        return FromUtf8(exact_texts::kExactRowTitle);
    return QString::fromUtf8(window_texts::kSolutionHeader);
}

Qt::ItemFlags SystemTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return IsEditable(index) ? flags | Qt::ItemIsEditable : flags;
}

bool SystemTableModel::IsEditable(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= n_ || view_.Generation() != generation_)
        return false;
    // The next value's cell takes what the input field would; a taken one, a correction.
    return dialogue_.CanCorrect(PositionAt(index))
        || (dialogue_.CanTakeBack() && index == NextIndex());
}

Position SystemTableModel::PositionAt(const QModelIndex& index)
{
    return { index.column() + 1, index.row() + 1 };
}

QModelIndex SystemTableModel::IndexOfValue(int p) const
{
    const Position at = PositionOf(p, n_);
    return index(at.equation - 1, at.column - 1);
}

void SystemTableModel::Refresh()
{
    if (view_.Generation() != generation_) {
        beginResetModel();
        exact_ = nullptr;
        generation_ = view_.Generation();
        revision_ = view_.Revision();
        n_ = view_.Equations();
        taken_ = view_.ValuesTaken();
        outcome_ = view_.Outcome();
        corrections_ = view_.Corrections();
        endResetModel();
        return;
    }
    if (view_.Revision() == revision_)
        return;
    revision_ = view_.Revision();
    if (const int corrections = view_.Corrections(); corrections != corrections_) {
        // One cell for the correction just made; the whole grid if more were missed.
        const QModelIndex cell = IndexOfValue(view_.LastCorrected());
        if (corrections == corrections_ + 1)
            emit dataChanged(cell, cell, { Qt::DisplayRole });
        else
            emit dataChanged(index(0, 0), index(n_ - 1, n_), { Qt::DisplayRole });
        corrections_ = corrections;
        // A solved system is solved again at once: its results are new, and its exact answer
        // is to come.
        if (HasSolutionRow() && view_.Outcome() == outcome_) {
            exact_ = nullptr;
            emit dataChanged(index(SolutionRow(), 0), index(ExactRow(), n_));
        }
    }
    const int taken = view_.ValuesTaken();
    if (taken != taken_) {
        const int first = std::min(taken, taken_) + 1;
        const int last = std::max(taken, taken_);
        taken_ = taken;
        // One cell for a typed value or a take-back; whole rows for a batch.
        if (first == last)
            emit dataChanged(IndexOfValue(first), IndexOfValue(first), { Qt::DisplayRole });
        else
            emit dataChanged(index(IndexOfValue(first).row(), 0),
                index(IndexOfValue(last).row(), n_), { Qt::DisplayRole });
    }
    if (const SolveOutcome outcome = view_.Outcome(); outcome != outcome_) {
        // The outcome arrives with the last value, changes with a correction that solves again,
        // and goes with a reopen or a solve again that overflows.
        if (outcome_ == SolveOutcome::kNone) {
            beginInsertRows(QModelIndex(), SolutionRow(), ExactRow());
            outcome_ = outcome;
            endInsertRows();
        } else if (outcome == SolveOutcome::kNone) {
            beginRemoveRows(QModelIndex(), SolutionRow(), ExactRow());
            outcome_ = outcome;
            exact_ = nullptr;
            endRemoveRows();
        } else {
            outcome_ = outcome;
            exact_ = nullptr;
            emit dataChanged(index(SolutionRow(), 0), index(ExactRow(), n_));
        }
    }
}

QModelIndex SystemTableModel::NextIndex() const
{
    const auto next = view_.Next();
    if (!next || view_.Generation() != generation_)
        return {};
    return index(next->equation - 1, next->column - 1);
}

} // namespace tebrisol
