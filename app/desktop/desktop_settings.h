// What the program takes from the desktop: its title.
#pragma once

#include <QString>

namespace tebrisol {

// The application title, from the executable's path: the file name up to its first ".", every
// letter after the first in lower case; the first keeps its case.
//   "/usr/bin/tebrisol" -> "tebrisol";  "TEBRISOL.EXE" -> "Tebrisol";  "a.b.c" -> "a"
QString ApplicationTitle(const QString& executablePath);

// The title of the running program.
QString ApplicationTitle();

} // namespace tebrisol
