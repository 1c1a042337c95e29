// The button glyphs and the window icon, drawn by the program itself.
#pragma once

#include <QIcon>

#include <span>

namespace tebrisol {

// 18 x 18 glyphs with a normal and a greyed (disabled) image, at 1x and 2x pixel density.
inline constexpr int kGlyphSize = 18;
QIcon BbOkGlyph(); // green check mark
QIcon BbCloseGlyph(); // open door

// The window icon, from the PNGs compiled into the program, in these sizes (the title-bar and
// task-bar ones; the icon theme has the larger ones).
QIcon ProgramIcon();
std::span<const int> WindowIconSizes();

} // namespace tebrisol
