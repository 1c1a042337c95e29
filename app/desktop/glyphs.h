// The button glyphs, drawn by the program itself, and the window icon, loaded from the PNGs
// compiled into it.
#pragma once

#include <QIcon>

#include <span>

namespace tebrisol {

// Glyphs designed at 18 x 18 and drawn at any size asked, with a normal and a greyed (disabled)
// image; the buttons ask for 18 x 18 times the window's layout scale.
inline constexpr int kGlyphSize = 18;
QIcon BbOkGlyph(); // green check mark
QIcon BbCloseGlyph(); // open door

// The window icon, from the PNGs compiled into the program, in these sizes (the title-bar and
// task-bar ones; the icon theme has the larger ones).
QIcon ProgramIcon();
std::span<const int> WindowIconSizes();

} // namespace tebrisol
