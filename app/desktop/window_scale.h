// How large the window is drawn: its font and layout scale from the desktop's font, capped to
// the screen.
#pragma once

#include <QFont>
#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace tebrisol {

// The window's text height in pixels at Debian's default desktop font, as designed.
inline constexpr int kWindowFontPixels = 11;

struct WindowScale {
    QFont font; // the window's text
    double scale = 1.0; // what every design position and size is multiplied by
    double held = 1.0; // of the text height the desktop's font asks for, what the screen holds
};

// The desktop's font at the design's text height (11 pixels) for Debian's default 9 points,
// and in proportion for others; the scale is the larger of its height and its width of
// `prompt` against the design's 13 and `promptWidth` pixels. Where the `design` client area at
// that scale, framed by `frame`, would not fit `room`, the font is made smaller until it fits.
//   9 pt on any screen -> 11 px, 1.0;  48 pt on 1280 x 1024 -> capped, the frame inside it
WindowScale FitWindowScale(const QFont& desktop, const QString& prompt, int promptWidth,
    const QSize& design, const QMargins& frame, const QRect& room);

// The program's other windows (boxes, dialogs, the help, menus and tool tips) in the desktop's
// font made as much smaller as the main window's had to be for the screen (`held` < 1), so that
// they grow with the font as far as the main window does and stay on the screen; with `held` 1,
// in the desktop's font.
//   48 pt on 1280 x 1024 -> boxes and menus at about 26 pt, as large as the main window's text
void FitOtherWindowsFont(const QFont& desktop, double held);

// A window's text height against that of Debian's default desktop font (9 points, 12 pixels);
// never below 1.
double FontGrowth(const QFont& font);

// The icons of a window's buttons, and a message box's own icon, grown as its text is
// (FontGrowth()); at the default font they stay as the style draws them.
void GrowIconsWithFont(QWidget& window);

} // namespace tebrisol
