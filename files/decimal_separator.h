// files/: what the window and the command line both read, with Qt Core alone: files of values
// (and standard input) checked and decoded, the saved log, their messages and the size limit,
// and the decimal separator of the regional settings.
//
// The decimal separator for typed values, from the locale's decimal symbol.
#pragma once

#include <QString>

#include <string>

namespace tebrisol {

// The decimal separator for typed values, UTF-8: the locale's decimal symbol when it is one
// character, otherwise ".".
//   "," -> ",";  "." -> ".";  "\u066B" -> "\u066B" (two UTF-8 bytes);  "" -> ".";  ", " -> "."
std::string DecimalSeparator(const QString& localeDecimalSymbol);

} // namespace tebrisol
