// The beep before every box of the program's own: the desktop's bell on X11 and on Wayland.
#pragma once

namespace tebrisol {

// Rings the desktop's bell once and returns at once. Qt rings it where the platform can (X11);
// on Wayland, which Qt 6.4 cannot ring, it plays the sound theme's "bell" event through
// libcanberra, as the desktop's own sound settings have it (muted there, it stays silent).
void RingDesktopBell();

} // namespace tebrisol
