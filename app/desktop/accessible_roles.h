// The accessible roles Qt would get wrong for the main window and its two panels.
#pragma once

namespace tebrisol {

// Installs, once for the program, the factory that gives the main window the role of a
// top-level window rather than a client area, and its two panels that of a group of controls
// rather than a border.
void InstallAccessibleRoles();

} // namespace tebrisol
