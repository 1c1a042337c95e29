// How large the window is drawn: its font and layout scale from the desktop's font, capped to
// the screen.
#pragma once

#include <QFont>
#include <QMargins>
#include <QRect>
#include <QSize>

namespace tebrisol {

// The window's text height in pixels at Debian's default desktop font, as designed.
inline constexpr int kWindowFontPixels = 11;

struct WindowScale {
    QFont font; // the window's text
    double scale = 1.0; // what every design position and size is multiplied by
};

// The desktop's font at the design's text height (11 pixels) for Debian's default 9 points,
// and in proportion for others; the scale is the larger of its height and its width of
// `prompt` against the design's 13 and `promptWidth` pixels. Where the `design` client area at
// that scale, framed by `frame`, would not fit `room`, the font is made smaller until it fits.
//   9 pt on any screen -> 11 px, 1.0;  48 pt on 1280 x 1024 -> capped, the frame inside it
WindowScale FitWindowScale(const QFont& desktop, const QString& prompt, int promptWidth,
    const QSize& design, const QMargins& frame, const QRect& room);

} // namespace tebrisol
