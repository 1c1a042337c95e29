// Where the table of the system goes and how large, and what is kept of it between runs.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace tebrisol {

// The table's frame on a screen whose free area is `room`, with the main window's frame at
// `main`: `wanted` (the whole grid), cut to the room where it is larger, beside main on the
// right, else on the left, else below, else above, where the room holds it all. Failing all
// four, in one of the strips by the screen's edges right, left, below and above main (the last
// one over main, down to `keepClearTop`: never over its input row, its buttons or the log's last
// line), at the screen's edge: the first that holds it as whole as the screen allows, else the
// largest cut that still holds `least`, else the largest. A size cut across gains the height of
// the scroll bar it then shows (`bars`), one cut down the width of its own.
QRect PlaceTable(
    const QRect& room, const QRect& main, int keepClearTop, QSize wanted, QSize least, QSize bars);

// Keeps the table window's place, size and whether it shows between runs
// (QSettings, ~/.config/tebrisol/tebrisol.conf).
void SaveTableState(const QWidget& table, bool shown);
// Puts the window where it was; false when nothing was kept. `shown` says if it showed.
bool RestoreTableState(QWidget& table, bool& shown);

} // namespace tebrisol
