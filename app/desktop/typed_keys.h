// What a key press means to the input field, for every window that hands keys on to it.
#pragma once

#include <QKeyEvent>

namespace tebrisol {

// A character typed: printable text with no modifier but Shift or the keypad's.
inline bool IsTyping(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers
        = key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    return modifiers == Qt::NoModifier && !key.text().isEmpty() && key.text().at(0).isPrint();
}

inline bool IsEnter(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

} // namespace tebrisol
