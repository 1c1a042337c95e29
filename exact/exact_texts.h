// The exact answer's texts: the command line's "# " lines and the table of the system's row,
// cell descriptions and summary line.
#pragma once

#include "exact/exact_answer.h"

#include <string>
#include <string_view>
#include <vector>

namespace tebrisol::exact_texts {

// The free unknowns listed: "X(3), X(5)".
std::string FreeList(const ExactAnswer& answer);

// The lines `tebrisol --batch --exact` prints after a system's solve lines, each beginning
// with "# ":
//   "# Точно: X(1)= 1/9" for each unknown, then "# Проверка: все результаты верны до последней
//   цифры." or "# Проверка: неточных результатов 2 из 8, наименьшее число верных цифр 3."
//   "# Точно: решений нет, уравнения несовместны."
//   "# Точно: решений бесконечно много; свободные неизвестные: X(2).", "# Точно: X(1)= 1 - X(2)"
//   "# Точно: не вычислено, числа слишком длинные."
std::vector<std::string> CommandLineLines(const ExactAnswer& answer);

// The «Точно» row's cell for unknown m (1..n): its exact value or expression, «свободная» for a
// free unknown, empty when there is no such row (no solution, not computed).
std::string TableCell(const ExactAnswer& answer, int m);
inline constexpr std::string_view kExactRowTitle = "Точно";
inline constexpr std::string_view kFree = "свободная";

// The accessible description of a «Решение» cell whose result is not right:
//   3 -> "неточно: верных значащих цифр 3"
std::string InexactDescription(int digits);
// Whether unknown m's printed result is marked as not right.
bool MarkedInexact(const ExactAnswer& answer, int m);

// The line under the table's grid:
//   "Все результаты верны до последней цифры."
//   "Неточных результатов: 2 из 8; наименьшее число верных цифр: 3."
//   "Решений нет: уравнения несовместны."
//   "Решений бесконечно много; свободные неизвестные: X(3), X(5)."
//   "Решение единственно, но программа его не нашла."
//   "Точное решение не вычислено: числа слишком длинные."
std::string SummaryLine(const ExactAnswer& answer);

} // namespace tebrisol::exact_texts
