// What the program takes from the desktop: its title and the decimal separator.
#pragma once

#include <QString>

#include <string>

namespace tebrisol {

// The application title, from the executable's path: the file name up to its first ".", every
// letter after the first in lower case; the first keeps its case.
//   "/usr/bin/tebrisol" -> "tebrisol";  "TEBRISOL.EXE" -> "Tebrisol";  "a.b.c" -> "a"
QString ApplicationTitle(const QString& executablePath);

// The title of the running program.
QString ApplicationTitle();

// The decimal separator for typed values, UTF-8: the locale's decimal symbol when it is one
// character, otherwise ".".
//   "," -> ",";  "." -> ".";  "\u066B" -> "\u066B" (two UTF-8 bytes);  "" -> ".";  ", " -> "."
std::string DecimalSeparator(const QString& localeDecimalSymbol);

} // namespace tebrisol
