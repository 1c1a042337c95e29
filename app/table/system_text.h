// The system and its solution as text, for the clipboard and a file.
#pragma once

#include <QString>

namespace tebrisol {

class SystemView;

// The program's own input: the count on the first line, then one line per equation with its
// values' texts, as typed, separated by tabs; fed back as a batch it gives the same system.
// Of a system still being entered, what has been taken. Empty when there is no system.
//   N = 2, "1" "2" "3" "4" "5" "6": "2\n1\t2\t3\n4\t5\t6\n"
QString SystemText(const SystemView& view);

// The result lines as the log has them («X(1)=        1.00000», ...), or «Решение не
// определено!»; empty before a solve.
QString SolutionText(const SystemView& view);

} // namespace tebrisol
