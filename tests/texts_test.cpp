// The composed lines of the program's texts.
#include "dialogue/texts.h"

#include <gtest/gtest.h>

namespace tebrisol::texts {
namespace {

TEST(UnknownLine, JoinsTheIndexAndTheText)
{
    // The result text follows the equals sign as given, leading blanks included, and the index is
    // not padded.
    EXPECT_EQ(UnknownLine(1, "        1.00000"), "X(1)=        1.00000");
    EXPECT_EQ(UnknownLine(100, "x"), "X(100)=x");
}

TEST(TakenBackLine, MarksTheLoggedLine)
{
    EXPECT_EQ(TakenBackLine("Свободный член 1-го уравнения равен: 5"),
        "Отменено: Свободный член 1-го уравнения равен: 5");
}

TEST(CorrectedLine, MarksTheLineOfTheNewValue)
{
    EXPECT_EQ(CorrectedLine("2-й коэффициент 1-го уравнения равен: 7"),
        "Исправлено: 2-й коэффициент 1-го уравнения равен: 7");
}

TEST(AbandonQuestion, NamesTheValuesTaken)
{
    EXPECT_EQ(AbandonQuestion(3), "Отменить ввод системы? Уже введено значений: 3.");
    // UnknownName gives only the X(n) part that UnknownLine puts before the equals sign.
    EXPECT_EQ(UnknownName(100), "X(100)");
}

TEST(ErrorBoxText, AddsAFullStop)
{
    EXPECT_EQ(ErrorBoxText("Floating point overflow"), "Floating point overflow.");
}

TEST(BatchIncomplete, NamesTheMissingValues)
{
    EXPECT_EQ(BatchIncomplete(3), "Ввод закончился посреди системы, не хватает значений: 3.");
}

TEST(BatchErrorText, NamesTheValuesLeftIfAny)
{
    // With no values left, the text is just the error box text; otherwise the count left follows
    // on a new line.
    EXPECT_EQ(BatchErrorText("Floating point overflow", 0), "Floating point overflow.");
    EXPECT_EQ(BatchErrorText("Floating point overflow", 5),
        "Floating point overflow.\nОстальные значения не приняты: 5.");
}

} // namespace
} // namespace tebrisol::texts
