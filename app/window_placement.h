// Where the program's windows go on the screen: centred, frame and all.
#pragma once

class QWidget;

namespace tebrisol {

// Centres a top-level window's frame on its screen; a window not yet framed by a window
// manager is centred again once it is.
void CentreOnScreen(QWidget& window);

} // namespace tebrisol
