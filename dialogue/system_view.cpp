// The read-only view of the system being entered.
#include "dialogue/system_view.h"

namespace tebrisol {

std::string_view SystemView::Cell(int column, int equation) const
{
    const int p = ValueNumberOf({ column, equation }, Equations());
    return p <= ValuesTaken() ? System().Text(p) : std::string_view();
}

std::optional<Position> SystemView::Next() const
{
    if (dialogue_.Tag == 0)
        return std::nullopt;
    return PositionOf(dialogue_.Tag, Equations());
}

} // namespace tebrisol
