// app/desktop/: what the window takes from the desktop and gives it: the title, the bell, the
// icon and glyphs, placement on the screen and the window's scale on it, the session's end and
// the accessible roles.
//
// The accessible roles Qt would get wrong for the main window and its two panels.
#pragma once

struct QMetaObject;
class QString;
class QWidget;

namespace tebrisol {

// Installs, once for the program, the factory that gives the main window (of the class
// `mainWindow` describes, or one derived from it) the role of a top-level window rather than a
// client area, and its two panels that of a group of controls rather than a border.
// It must be installed once the application object exists: Qt drops a factory installed
// before.
void InstallAccessibleRoles(const QMetaObject& mainWindow);
// Gives `widget` the role of a notification whose accessible name is `text`, which a screen
// reader speaks each time it is shown (Orca 43 speaks nothing else while the keyboard stays in
// a text field). Call once, before its accessible interface is first asked for.
void MakeNotification(QWidget& widget, const QString& text);

} // namespace tebrisol
