// What the platform under a window test can do: activate windows, hold a clipboard. Where it
// cannot, a test does what a desktop would do for it, or skips.
#pragma once

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QWidget>

namespace tebrisol::test {

// False on Wayland: a client cannot activate its own windows there, and the tests' headless
// weston, which has no seat, activates none.
inline bool PlatformActivatesWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// False on Wayland too: where a window goes is the compositor's choice there.
inline bool PlatformPlacesWindows()
{
    return PlatformActivatesWindows();
}

// Shows the window and makes it the active one: through the platform where it can, otherwise
// as a desktop's compositor does for a new window, by telling the application so.
inline bool ShowActive(QWidget* window)
{
    window->show();
    if (PlatformActivatesWindows())
        return QTest::qWaitForWindowActive(window);
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(window);
    QT_WARNING_POP
    return QApplication::activeWindow() == window;
}

// Puts text on the clipboard; false where the platform keeps none (Wayland without a seat).
inline bool SetClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    return QGuiApplication::clipboard()->text() == text;
}

} // namespace tebrisol::test

// In a test function: puts text on the clipboard, or skips the test where there is none.
#define TEBRISOL_CLIPBOARD_OR_SKIP(text)                                                           \
    do {                                                                                           \
        if (!tebrisol::test::SetClipboardText(text))                                               \
            QSKIP("The platform keeps no clipboard here (a Wayland compositor without a seat)");   \
    } while (false)
