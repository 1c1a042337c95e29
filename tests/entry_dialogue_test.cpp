// The entry dialogue step by step, through a window that records a transcript.
#include "dialogue/entry_dialogue.h"
#include "tests/extended_values.h"
#include "tests/transcript/transcript_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tebrisol {
namespace {

using Lines = std::vector<std::string>;

// A refused count beeps and clears the field. The backslash is doubled, so the recorded message
// holds a backslash followed by r, not a carriage return.
const Lines kBadCount
    = { "beep", "message Кол-во уравнений должно быть натуральным числом\\rв пределе 1..100.",
          "clear", "focus" };

class Dialogue : public testing::Test {
protected:
    // Returns only the lines written by this one step.
    Lines Type(const std::string& text)
    {
        window.SetInput(text);
        dialogue->Step();
        return window.TakeLines();
    }

    void TypeAll(const std::vector<std::string>& texts)
    {
        for (const auto& t : texts)
            Type(t);
    }

    TranscriptWindow window;
    std::unique_ptr<EntryDialogue> dialogue = std::make_unique<EntryDialogue>(window);
};

struct CountCase {
    const char* text;
    int n;
};

void PrintTo(const CountCase& c, std::ostream* os)
{
    *os << c.text;
}

// n: what EqCount holds afterwards, starting from 7.
class RefusedCount : public Dialogue, public testing::WithParamInterface<CountCase> { };

TEST_P(RefusedCount, BeepsShowsTheMessageAndStaysAtTheCount)
{
    // A sentinel value that shows whether a refused text was written into EqCount.
    dialogue->EqCount = 7;
    EXPECT_EQ(Type(GetParam().text), kBadCount);
    EXPECT_EQ(dialogue->Tag, 0);
    // A whole number lands in EqCount before its range is checked; a text that is not one
    // leaves it alone.
    EXPECT_EQ(dialogue->EqCount, GetParam().n);
}

// "$65" lands as 101, so a leading $ reads hexadecimal digits. "2147483648" is one past the
// largest int and leaves EqCount at 7, as do the texts that are not whole numbers.
INSTANTIATE_TEST_SUITE_P(Texts, RefusedCount,
    testing::Values(CountCase { "0", 0 }, CountCase { "101", 101 }, CountCase { "-5", -5 },
        CountCase { "$65", 101 }, CountCase { "abc", 7 }, CountCase { "2.5", 7 },
        CountCase { "1e1", 7 }, CountCase { "2147483648", 7 }));

class AcceptedCount : public Dialogue, public testing::WithParamInterface<CountCase> { };

// An accepted count writes the first prompt, a blank log line and the count as parsed, so "007"
// logs 7 and "$64" logs 100.
TEST_P(AcceptedCount, LogsTheParsedNumber)
{
    const Lines expected = { "prompt Введите 1-й коэффициент 1-го уравнения:", "log",
        "log Количество уравнений: " + std::to_string(GetParam().n), "clear", "focus" };
    EXPECT_EQ(Type(GetParam().text), expected);
    EXPECT_EQ(dialogue->Tag, 1);
    EXPECT_EQ(dialogue->EqCount, GetParam().n);
}

INSTANTIATE_TEST_SUITE_P(Texts, AcceptedCount,
    testing::Values(CountCase { "100", 100 }, CountCase { "$64", 100 }, CountCase { "007", 7 },
        CountCase { " 3 ", 3 }, CountCase { "+1", 1 }, CountCase { "\t2\r", 2 }));

// Blank input of any whitespace writes nothing at the count and during entry, and it leaves the
// state number unchanged.
TEST_F(Dialogue, BlankInputDoesNothingInEveryState)
{
    for (const char* blank : { "", "   ", "\t\r\n" })
        EXPECT_TRUE(Type(blank).empty());
    Type("2");
    EXPECT_TRUE(Type("  ").empty());
    EXPECT_EQ(dialogue->Tag, 1);
}

// Each step's second line is the next prompt. Values run column by column within an equation, with
// the free term last. After five values Tag is 6, the last of the n(n + 1) values.
TEST_F(Dialogue, PromptsWalkEquationByEquation)
{
    Type("2");
    const char* prompts[] = {
        "prompt Введите 2-й коэффициент 1-го уравнения:",
        "prompt Введите свободный член 1-го уравнения:",
        "prompt Введите 1-й коэффициент 2-го уравнения:",
        "prompt Введите 2-й коэффициент 2-го уравнения:",
        "prompt Введите свободный член 2-го уравнения:",
    };
    for (const char* prompt : prompts)
        EXPECT_EQ(Type("1")[1], prompt);
    EXPECT_EQ(dialogue->Tag, 6);
}

// The refused value leaves both the state and the table cell as they were. 1e-40 is then accepted
// and stored as zero, and its log line keeps the typed text.
TEST_F(Dialogue, RefusedValueChangesNothingAndIsAskedAgain)
{
    TypeAll({ "2", "1" });
    const Real6 before = dialogue->Matrix[2][1];
    EXPECT_EQ(
        Type("1e39"), (Lines { "beep", "message Ошибочный ввод числа 1e39", "clear", "focus" }));
    EXPECT_EQ(dialogue->Tag, 2);
    EXPECT_EQ(dialogue->Matrix[2][1], before);
    EXPECT_EQ(Type("1e-40"),
        (Lines { "log 2-й коэффициент 1-го уравнения равен: 1e-40",
            "prompt Введите свободный член 1-го уравнения:", "clear", "focus" }));
    EXPECT_TRUE(dialogue->Matrix[2][1].IsZero());
}

// With one equation, the refused free term keeps Tag at 2. Typing 6 then solves 2x = 6, giving
// X(1) = 3, at index 3 after the free-term log, the caption and the blank log.
TEST_F(Dialogue, RefusedLastValueKeepsTheFinalState)
{
    TypeAll({ "1", "2" });
    EXPECT_EQ(Type(" x "), (Lines { "beep", "message Ошибочный ввод числа x", "clear", "focus" }));
    EXPECT_EQ(dialogue->Tag, 2);
    const Lines solved = Type("6");
    EXPECT_EQ(solved[0], "log Свободный член 1-го уравнения равен: 6");
    EXPECT_EQ(solved[3], "log X(1)=        3.00000");
    EXPECT_EQ(dialogue->Tag, 0);
}

// With a comma separator, "1.5" is refused and a lone "," is taken as zero. "1,5" is stored as 3 *
// 2^-1.
TEST_F(Dialogue, CommaSeparator)
{
    dialogue->SetDecimalSeparator(",");
    Type("2");
    EXPECT_EQ(Type("1.5")[1], "message Ошибочный ввод числа 1.5");
    EXPECT_EQ(Type(",")[0], "log 1-й коэффициент 1-го уравнения равен: ,");
    EXPECT_TRUE(dialogue->Matrix[1][1].IsZero());
    EXPECT_EQ(Type("1,5")[0], "log 2-й коэффициент 1-го уравнения равен: 1,5");
    EXPECT_EQ(dialogue->Matrix[2][1].Load(), test::Ldexp(3, -1));
}

// x + y = 1, 2x + 2y = 2 has no pivot in the second column. After the undefined message the
// dialogue returns to the count, clearing and focusing the input.
TEST_F(Dialogue, UndefinedSystemReturnsToTheCount)
{
    TypeAll({ "2", "1", "1", "1", "2", "2" });
    const Lines expected = { "log Свободный член 2-го уравнения равен: 2", "caption Thinking",
        "log", "log Решение не определено!", "caption Quarnelt's Tebrisol",
        "prompt Введите количество уравнений (не более 100):", "clear", "focus" };
    EXPECT_EQ(Type("2"), expected);
    EXPECT_EQ(dialogue->Tag, 0);
}

TEST_F(Dialogue, OverflowInTheEliminationResetsBeforeItEscapes)
{
    // The reciprocal of 2^-127 is 2^127, one past the Real6 range.
    TypeAll({ "1", "5.877471754111437539843682686111228389093e-39" });
    window.SetInput("1");
    EXPECT_THROW(dialogue->Step(), FloatingPointOverflow);
    // No blank log line or results, only the caption and the count prompt, so the reset is
    // complete before the exception reaches the caller.
    const Lines expected = { "log Свободный член 1-го уравнения равен: 1", "caption Thinking",
        "caption Quarnelt's Tebrisol",
        "prompt Введите количество уравнений (не более 100):", "clear", "focus" };
    EXPECT_EQ(window.TakeLines(), expected);
    EXPECT_EQ(dialogue->Tag, 0);
    // The next click starts a new system instead of eliminating the half-reduced one again.
    EXPECT_EQ(Type("1")[2], "log Количество уравнений: 1");
}

// Equation e has ones in columns 1 to e and the free term e, so each forward substitution gives 1.
TEST_F(Dialogue, HundredEquationsUseTheWholeTable)
{
    // Lower triangle of ones with the row sums as free terms: every unknown is 1.
    Type("100");
    Lines last;
    for (int e = 1; e <= 100; ++e) {
        for (int c = 1; c <= 100; ++c)
            Type(c <= e ? "1" : "0");
        last = Type(std::to_string(e));
    }
    // The 107 lines are the free-term log, the caption, the blank log, 100 results, the caption,
    // the prompt, clear and focus.
    ASSERT_EQ(last.size(), 3u + 100u + 4u);
    EXPECT_EQ(last[0], "log Свободный член 100-го уравнения равен: 100");
    for (int m = 1; m <= 100; ++m)
        EXPECT_EQ(last[2 + m], "log X(" + std::to_string(m) + ")=        1.00000");
    EXPECT_EQ(dialogue->Tag, 0);
}

// x + y = 3, x - y = 1. ResultText keeps the text of the last unknown, X(2). Cell (3, 1) holds
// X(1) = 2 rather than the typed 3, so the table is left as solved.
TEST_F(Dialogue, ResultsStayInTheStateFields)
{
    TypeAll({ "2", "1", "1", "3", "1", "-1", "1" });
    EXPECT_EQ(dialogue->ResultText, "        1.00000");
    EXPECT_EQ(dialogue->Matrix[3][1].Load(), test::Int(2));
    EXPECT_EQ(dialogue->EqCount, 2);
}

} // namespace
} // namespace tebrisol

namespace tebrisol {
namespace {

// The examples of the header, and every value of the sizes at the ends and one between.
TEST(Position, ValueNumberOfUndoesPositionOf)
{
    // With two equations, value 4 is the first coefficient of the second equation. The loop then
    // checks that every value number from 1 to n(n + 1) round-trips.
    EXPECT_EQ(PositionOf(4, 2).column, 1);
    EXPECT_EQ(PositionOf(4, 2).equation, 2);
    EXPECT_EQ(ValueNumberOf({ 1, 1 }, 2), 1);
    EXPECT_EQ(ValueNumberOf({ 3, 1 }, 2), 3);
    EXPECT_EQ(ValueNumberOf({ 1, 2 }, 2), 4);
    for (const int n : { 1, 2, 7, 100 })
        for (int p = 1; p <= n * (n + 1); ++p)
            ASSERT_EQ(ValueNumberOf(PositionOf(p, n), n), p) << "n = " << n;
}

} // namespace
} // namespace tebrisol
