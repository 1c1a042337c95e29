// app/texts/: the window's own texts and the one conversion from the core's UTF-8 to QString.
//
// The one conversion from the core's UTF-8 texts to the window's QString.
#pragma once

#include <QString>

#include <string_view>

namespace tebrisol {

inline QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace tebrisol
