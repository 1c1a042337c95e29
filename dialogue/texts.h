// The program's own texts, and the lines composed from them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tebrisol::texts {

inline constexpr std::string_view kTitle = "Quarnelt's Tebrisol";
inline constexpr std::string_view kThinking = "Thinking";
inline constexpr std::string_view kCountPrompt = "Введите количество уравнений (не более 100):";
// The carriage return splits the message box text into two lines.
inline constexpr std::string_view kBadCount
    = "Кол-во уравнений должно быть натуральным числом\rв пределе 1..100.";
inline constexpr std::string_view kUndefinedSolution = "Решение не определено!";
// Logged when the user drops the system being entered.
inline constexpr std::string_view kSystemAbandoned = "Ввод системы отменён.";

inline std::string Number(int value)
{
    return std::to_string(value);
}

inline std::string CoefficientPrompt(int c, int e)
{
    return "Введите " + Number(c) + "-й коэффициент " + Number(e) + "-го уравнения:";
}

inline std::string FreeTermPrompt(int e)
{
    return "Введите свободный член " + Number(e) + "-го уравнения:";
}

inline std::string CountLine(int n)
{
    return "Количество уравнений: " + Number(n);
}

inline std::string CoefficientLine(int c, int e, std::string_view s)
{
    return Number(c) + "-й коэффициент " + Number(e) + "-го уравнения равен: " + std::string(s);
}

inline std::string FreeTermLine(int e, std::string_view s)
{
    return "Свободный член " + Number(e) + "-го уравнения равен: " + std::string(s);
}

inline std::string BadValue(std::string_view s)
{
    return "Ошибочный ввод числа " + std::string(s);
}

// "X(3)"
inline std::string UnknownName(int m)
{
    return "X(" + Number(m) + ")";
}

// "X(3)=        1.00000"
inline std::string UnknownLine(int m, std::string_view result_text)
{
    return UnknownName(m) + "=" + std::string(result_text);
}

// The log line for a value taken back: the line that was logged for it, marked.
//   "Свободный член 1-го уравнения равен: 5" -> "Отменено: Свободный член 1-го уравнения равен: 5"
inline std::string TakenBackLine(std::string_view logged)
{
    return "Отменено: " + std::string(logged);
}

// The log line for a value corrected in place: the line the log gives the new value, marked.
//   "2-й коэффициент 1-го уравнения равен: 7" -> "Исправлено: 2-й коэффициент 1-го уравнения равен:
//   7"
inline std::string CorrectedLine(std::string_view logged)
{
    return "Исправлено: " + std::string(logged);
}

// What the window asks before it drops a system that has taken k values after its count.
//   3 -> "Отменить ввод системы? Уже введено значений: 3."
inline std::string AbandonQuestion(int k)
{
    return "Отменить ввод системы? Уже введено значений: " + Number(k) + ".";
}

// The line added to the message that stops a batch of values: how many were left untaken.
//   5 -> "Остальные значения не приняты: 5."
inline std::string BatchStopped(std::size_t left)
{
    return "Остальные значения не приняты: " + std::to_string(left) + ".";
}

// What standard error says when the values run out inside a system: how many it still needs.
//   3 -> "Ввод закончился посреди системы, не хватает значений: 3."
inline std::string BatchIncomplete(std::size_t missing)
{
    return "Ввод закончился посреди системы, не хватает значений: " + std::to_string(missing) + ".";
}

// What the error box says for an error that escaped a step: its message and a full stop.
//   "Floating point overflow" -> "Floating point overflow."
inline std::string ErrorBoxText(std::string_view what)
{
    return std::string(what) + ".";
}

// The error box's text for an error that ended a batch, and how many values were left.
//   ("Floating point overflow", 0) -> "Floating point overflow."
//   ("Floating point overflow", 5) -> "Floating point overflow.\nОстальные значения не приняты: 5."
inline std::string BatchErrorText(std::string_view what, std::size_t left)
{
    std::string text = ErrorBoxText(what);
    if (left > 0)
        text += "\n" + BatchStopped(left);
    return text;
}

} // namespace tebrisol::texts
