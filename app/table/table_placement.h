// Where the table of the system goes and how large, and what is kept of it between runs.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace tebrisol {

// The table's frame on a screen whose free area is `room`, with the main window's frame at
// `main`: `wanted` (shown whole) beside it on the right, else on the left, else below, else
// above, where the room holds it all. Failing all four, the largest of the strips by the
// screen's edges right, left, below and above main (the last one down to `keepClearTop`,
// over main but not its part from there on: its input row, its buttons and the log's last
// line), at the screen's edge, cut to the strip but no smaller than `least` where the strip
// allows.
QRect PlaceTable(const QRect& room, const QRect& main, int keepClearTop, QSize wanted, QSize least);

// Keeps the table window's place, size and whether it shows between runs
// (QSettings, ~/.config/tebrisol/tebrisol.conf).
void SaveTableState(const QWidget& table, bool shown);
// Puts the window where it was; false when nothing was kept. `shown` says if it showed.
bool RestoreTableState(QWidget& table, bool& shown);

} // namespace tebrisol
