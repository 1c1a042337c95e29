// The exact answer: typed systems through the dialogue, their exact lines, the number texts, and
// the worker's bound.
#include "dialogue/entry_dialogue.h"
#include "dialogue/value_feed.h"
#include "exact/exact_client.h"
#include "exact/exact_number.h"
#include "exact/exact_solver.h"
#include "exact/exact_texts.h"
#include "exact/exact_wire.h"
#include "tests/transcript/transcript_window.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace tebrisol {
namespace {

// The system a text of values leaves in the dialogue, as the program printed it.
TypedSystem Typed(const std::string& text, const std::string& separator)
{
    // A fresh window and dialogue are built on each call, so nothing typed for one system carries
    // into the next. The separator is set before any value is fed, so every value is read with it.
    TranscriptWindow window;
    EntryDialogue dialogue(window);
    dialogue.SetDecimalSeparator(separator);
    const std::vector<std::string_view> values = SplitValues(text, separator);
    FeedValues(dialogue, values);
    // The entered values become a TypedSystem that keeps the separator as well.
    // AnswerRoundTripsAndACutOneIsRefused relies on this when it checks that ',' comes back after
    // decoding.
    return TypedSystemOf(dialogue.Entered(), separator);
}

// The 8 x 8 Hilbert matrix times lcm(1..15), its row sums on the right: the solution is all ones.
std::string ScaledHilbert()
{
    // 360360 is divisible by every k from 1 to 15, and i + j - 1 runs from 1 to 15, so each entry
    // is an exact integer. For example, i = j = 8 gives 360360 / 15 = 24024.
    constexpr long kLcm = 360360;
    // The text starts with the order N. Then each row follows as its N coefficients and its
    // right-hand side, the same layout as the literal cases below.
    std::string text = "8";
    for (int i = 1; i <= 8; ++i) {
        long sum = 0;
        for (int j = 1; j <= 8; ++j) {
            // The right-hand side is the sum of the row's coefficients, so setting every unknown
            // to 1 satisfies every equation.
            sum += kLcm / (i + j - 1);
            text += " " + std::to_string(kLcm / (i + j - 1));
        }
        text += " " + std::to_string(sum);
    }
    return text;
}

// One typed system, the separator it is typed with, and the full list of exact command-line lines
// expected for it. The name becomes the test's suffix.
struct SystemCase {
    const char* name;
    std::string text;
    const char* separator;
    std::vector<std::string> lines;
};

// Failure messages print only the case name instead of the struct's bytes.
void PrintTo(const SystemCase& c, std::ostream* os)
{
    *os << c.name;
}

class ExactLinesTest : public testing::TestWithParam<SystemCase> { };

TEST_P(ExactLinesTest, LinesOfTheTypedSystem)
{
    const SystemCase& c = GetParam();
    // The full path runs from text to dialogue to TypedSystem to SolveExactly to CommandLineLines.
    // The whole vector is compared, so both the order and the number of lines matter.
    EXPECT_EQ(exact_texts::CommandLineLines(SolveExactly(Typed(c.text, c.separator))), c.lines);
}

// TwoByTwoFractions is 2x + y = 1 and x + 5y = 3, so x = (5 - 3)/9 = 2/9 and y = (6 - 1)/9 = 5/9.
// In UndefinedButUnique the two rows differ by 1e-14 in X(2)'s coefficient and by 1 on the right.
// Exactly, this gives X(2) = 1/1e-14 = 100000000000000 and X(1) = 1 - X(2) = -99999999999999.
const SystemCase kSystems[] = {
    { "TwoByTwoFractions", "2  2 1 1  1 5 3", ".",
        { "# Точно: X(1)= 2/9", "# Точно: X(2)= 5/9",
            "# Проверка: все результаты верны до последней цифры." } },
    { "NoSolution", "2  1 1 1  1 1 2", ".", { "# Точно: решений нет, уравнения несовместны." } },
    { "InfinitelyManyOneFree", "2  1 1 1  2 2 2", ".",
        { "# Точно: решений бесконечно много; свободные неизвестные: X(2).",
            "# Точно: X(1)= 1 - X(2)" } },
    { "InfinitelyManyTwoFree", "3  2 1 -1 1  4 2 -2 2  -6 -3 3 -3", ".",
        { "# Точно: решений бесконечно много; свободные неизвестные: X(2), X(3).",
            "# Точно: X(1)= 1/2 - 1/2*X(2) + 1/2*X(3)" } },
    { "FreeUnknownInTheMiddle", "3  1 2 0 1  0 0 1 -2  1 2 1 -1", ".",
        { "# Точно: решений бесконечно много; свободные неизвестные: X(2).",
            "# Точно: X(1)= 1 - 2*X(2)", "# Точно: X(3)= -2" } },
    { "ScaledHilbert", ScaledHilbert(), ".",
        { "# Точно: X(1)= 1", "# Точно: X(2)= 1", "# Точно: X(3)= 1", "# Точно: X(4)= 1",
            "# Точно: X(5)= 1", "# Точно: X(6)= 1", "# Точно: X(7)= 1", "# Точно: X(8)= 1",
            "# Проверка: неточных результатов 7 из 8, наименьшее число верных цифр 2." } },
    { "UndefinedButUnique", "2  1 1 1  1 1.00000000000001 2", ".",
        { "# Точно: X(1)= -99999999999999", "# Точно: X(2)= 100000000000000",
            "# Проверка: решение единственно, но программа его не нашла." } },
    { "SolvedButSingular", "2  0.1 0.7 0.3  0.3 2.1 0.9", ".",
        { "# Точно: решений бесконечно много; свободные неизвестные: X(2).",
            "# Точно: X(1)= 3 - 7*X(2)",
            "# Проверка: программа вывела значения, но решение не единственно." } },
    { "PrintedButInconsistent", "2  0.1 0.7 0.3  0.3 2.1 0.9000001", ".",
        { "# Точно: решений нет, уравнения несовместны.",
            "# Проверка: программа вывела значения, но решений нет." } },
    // 1E-50 is zero in the table, so the program finds no solution.
    { "ExponentAndComma", "2  1E-50 0 1e-50  0 0,1 0,3", ",",
        { "# Точно: X(1)= 1", "# Точно: X(2)= 3",
            "# Проверка: решение единственно, но программа его не нашла." } },
    { "CommaFractions", "1  0,3 +,1e1", ",",
        { "# Точно: X(1)= 10/3", "# Проверка: все результаты верны до последней цифры." } },
    { "ExactZeroPrintedNegative", "1  3 -1e-20", ".",
        { "# Точно: X(1)= -3.33333333333333e-21…",
            "# Проверка: все результаты верны до последней цифры." } },
    { "LargeInExponentForm", "1  1 1.7e38", ".",
        { "# Точно: X(1)= 1.70000000000000e+38…",
            "# Проверка: все результаты верны до последней цифры." } },
};

// The generator names each instance after its case, so every name must be unique and a valid
// test-name identifier.
INSTANTIATE_TEST_SUITE_P(Systems, ExactLinesTest, testing::ValuesIn(kSystems),
    [](const testing::TestParamInfo<SystemCase>& info) { return info.param.name; });

// A text read with the given separator, and what WriteExact must make of the value read. The value
// is nullptr when ReadTypedValue must refuse the text.
struct ValueCase {
    const char* name;
    const char* text;
    const char* separator;
    const char* written; // nullptr: refused
};

void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.name;
}

class TypedValueTest : public testing::TestWithParam<ValueCase> { };

TEST_P(TypedValueTest, ReadExactlyAndWritten)
{
    const ValueCase& c = GetParam();
    const std::optional<Rational> value = ReadTypedValue(c.text, c.separator);
    if (c.written == nullptr) {
        EXPECT_FALSE(value);
        return;
    }
    // ASSERT rather than EXPECT stops the test here, so *value is never dereferenced when the
    // optional is empty.
    ASSERT_TRUE(value);
    EXPECT_EQ(WriteExact(*value), c.written);
}

// "-2.50" reads as -250/100, which is written reduced as -5/2. "0,1" with ',' reads as 1/10. "1,5"
// with '.' is refused because the separator does not match. In these rows a 20-digit integer is
// written exactly, while 21 digits switch to a 15-significant-digit exponent form ending in an
// ellipsis.
const ValueCase kValues[] = {
    { "CommaTenth", "0,1", ",", "1/10" },
    { "TinyExponent", "1E-50", ".", "1.00000000000000e-50…" },
    { "SignAndTrailingZeros", "-2.50", ".", "-5/2" },
    { "SeparatorAlone", ".", ".", "0" },
    { "EmptyExponent", "1e", ".", "1" },
    { "PlusExponent", "+.5e+1", ".", "5" },
    { "LongInteger", "12345678901234567890", ".", "12345678901234567890" },
    { "TooLongInteger", "123456789012345678901", ".", "1.23456789012346e+20…" },
    { "FractionAtTheLimit", "0.000000001", ".", "1/1000000000" },
    { "FractionPastTheLimit", "1.2345678901234567891", ".", "1.23456789012346…" },
    { "RoundsUpAtTheLastDigit", "0.99999999999999999999", ".", "1.00000000000000…" },
    { "SmallFixed", "0.0000123456789012345678", ".", "0.0000123456789012346…" },
    { "BelowFixed", "0.00000123456789012345678", ".", "1.23456789012346e-6…" },
    { "OtherSeparator", "1,5", ".", nullptr },
    { "ExponentField", "1e5000", ".", nullptr },
    { "NotANumber", "x", ".", nullptr },
    { "SignAlone", "-", ".", nullptr },
};

INSTANTIATE_TEST_SUITE_P(Values, TypedValueTest, testing::ValuesIn(kValues),
    [](const testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

// The text the program printed, the exact value as typed text, whether the printed text counts as
// right, and the number of right digits the check reports.
struct CheckCase {
    const char* name;
    const char* printed;
    const char* exact;
    bool right;
    int digits;
};

void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << c.name;
}

class PrintedCheckTest : public testing::TestWithParam<CheckCase> { };

TEST_P(PrintedCheckTest, AgainstTheExactValue)
{
    const CheckCase& c = GetParam();
    // The exact text is always read with '.' and dereferenced without a check, so every row's
    // exact text must be readable.
    const ResultCheck check = CheckPrinted(c.printed, *ReadTypedValue(c.exact, "."));
    EXPECT_EQ(check.right, c.right);
    EXPECT_EQ(check.digits, c.digits);
}

// "0.00001" against 0.000015 is off by 0.000005, exactly half a unit in the fifth decimal, and
// counts as right. Against 0.0000150001 the difference passes half a unit, and the result is
// wrong.
const CheckCase kChecks[] = {
    { "RoundedRight", "0.33333", "0.333333333333", true, 0 },
    { "HalfUnitIsRight", "0.00001", "0.000015", true, 0 },
    { "PastHalfUnit", "0.00001", "0.0000150001", false, 0 },
    { "FourDigits", "0.33334", "0.33333333333", false, 4 },
    { "NegativeZeroOfZero", "-0.00000", "0", true, 0 },
    { "ZeroExactNonZeroPrinted", "0.00002", "0", false, 0 },
    { "ExponentFormRight", "1.700000E+0038", "1.7000004e38", true, 0 },
    { "ExponentFormWrong", "1.700000E+0038", "1.7000006e38", false, 6 },
    { "FarOff", "2.00000", "1", false, 0 },
    { "NoNumber", "INF", "1", false, 0 },
};

INSTANTIATE_TEST_SUITE_P(Checks, PrintedCheckTest, testing::ValuesIn(kChecks),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

// TableCell and MarkedInexact take the unknown's number starting at 1. The free system shows this:
// cell 1 holds X(1)'s expression and cell 2 marks X(2) free. unknowns, by contrast, is indexed
// from 0.
TEST(ExactTexts, TableTexts)
{
    const ExactAnswer hilbert = SolveExactly(Typed(ScaledHilbert(), "."));
    EXPECT_EQ(exact_texts::TableCell(hilbert, 3), "1");
    EXPECT_FALSE(exact_texts::MarkedInexact(hilbert, 1));
    EXPECT_TRUE(exact_texts::MarkedInexact(hilbert, 3));
    EXPECT_EQ(exact_texts::InexactDescription(hilbert.unknowns[0].digits),
        "неточно: верных значащих цифр " + std::to_string(hilbert.unknowns[0].digits));
    EXPECT_EQ(exact_texts::SummaryLine(hilbert),
        "Неточных результатов: 7 из 8; наименьшее число верных цифр: 2.");

    const ExactAnswer free = SolveExactly(Typed("2  1 1 1  2 2 2", "."));
    EXPECT_EQ(exact_texts::TableCell(free, 1), "1 - X(2)");
    EXPECT_EQ(exact_texts::TableCell(free, 2), "свободная");
    EXPECT_FALSE(exact_texts::MarkedInexact(free, 1));
    EXPECT_EQ(
        exact_texts::SummaryLine(free), "Решений бесконечно много; свободные неизвестные: X(2).");

    EXPECT_EQ(exact_texts::SummaryLine(SolveExactly(Typed("1 3 1", "."))),
        "Все результаты верны до последней цифры.");
    EXPECT_EQ(exact_texts::SummaryLine(SolveExactly(Typed("2  1 1 1  1 1 2", "."))),
        "Решений нет: уравнения несовместны.");
    EXPECT_EQ(exact_texts::SummaryLine(SolveExactly(Typed("2  1 1 1  1 1.00000000000001 2", "."))),
        "Решение единственно, но программа его не нашла.");
    // An answer built directly, with kind kTooLong, program outcome kSolved and no unknowns, gives
    // the too-long summary without any solving.
    EXPECT_EQ(exact_texts::SummaryLine({ ExactKind::kTooLong, SolveOutcome::kSolved, {} }),
        "Точное решение не вычислено: числа слишком длинные.");
}

TEST(ExactWire, AnswerRoundTripsAndACutOneIsRefused)
{
    const ExactAnswer answer = SolveExactly(Typed(ScaledHilbert(), "."));
    // Decoding the encoded answer must give an equal answer. Dropping the last byte must make
    // DecodeAnswer return nothing instead of a partial answer.
    const std::string bytes = EncodeAnswer(answer);
    EXPECT_EQ(DecodeAnswer(bytes), answer);
    EXPECT_FALSE(DecodeAnswer(bytes.substr(0, bytes.size() - 1)));
    // A comma-typed system checks that its values, results and separator all survive EncodeSystem
    // and DecodeSystem.
    const TypedSystem system = Typed("2  0,1 0,7 0,3  0,3 2,1 0,9", ",");
    const std::optional<TypedSystem> back = DecodeSystem(EncodeSystem(system));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->values, system.values);
    EXPECT_EQ(back->results, system.results);
    EXPECT_EQ(back->separator, ",");
}

// No child of the test is left, running or unreaped.
bool NoChildLeft()
{
    // With WNOHANG, waitpid on -1 fails with ECHILD only when the process has no children at all,
    // whether running or exited and unreaped.
    return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

// The children left (a worker in reserve) are all running: none was killed and left unreaped.
bool NoZombie()
{
    // waitpid returns 0 when children exist but none has exited, and fails with ECHILD when there
    // are none. An exited child makes it return that child's pid, which it also reaps, so the
    // check fails.
    return waitpid(-1, nullptr, WNOHANG) == 0 || errno == ECHILD;
}

// N = 100 of values of 4,900 significant digits each, which the dialogue takes (each is
// about 1.2 in the table): far more than the bound allows.
const TypedSystem& Hostile()
{
    // The static builds the 100 × 101 values, each row's coefficients plus its right side, only
    // once for all tests that use it. program is set directly rather than through a dialogue.
    static const TypedSystem hostile = [] {
        TypedSystem system;
        system.n = 100;
        system.program = SolveOutcome::kUndefined;
        std::string digits(4900, '0');
        for (int p = 0; p < 100 * 101; ++p) {
            for (std::size_t d = 0; d < digits.size(); ++d)
                digits[d] = static_cast<char>('0' + (p * 7919 + d * 104729 + d * d) % 10);
            // The first digit is forced to 1 and the point placed after it, so every value lies
            // between 1 and 2.
            digits[0] = '1';
            system.values.push_back(digits.substr(0, 1) + "." + digits.substr(1));
        }
        return system;
    }();
    return hostile;
}

TEST(ExactClient, AnswersThroughTheWorker)
{
    {
        // Compute waits for the worker's answer, which must equal the in-process SolveExactly
        // result. Afterwards the client reports nothing running and a descriptor of -1.
        ExactClient client;
        const TypedSystem system = Typed(ScaledHilbert(), ".");
        EXPECT_EQ(client.Compute(system), SolveExactly(system));
        EXPECT_FALSE(client.Running());
        EXPECT_EQ(client.Descriptor(), -1);
        // The second through the worker that waited in reserve.
        const TypedSystem fractions = Typed("2  2 1 1  1 5 3", ".");
        EXPECT_EQ(client.Compute(fractions), SolveExactly(fractions));
    }
    // The client's destructor at the end of the scope must leave no child, including the worker
    // held in reserve.
    EXPECT_TRUE(NoChildLeft());
}

TEST(ExactClient, TooLongAtTheBound)
{
    {
        ExactClient client;
        // The 100 × 101 values of 4,900 digits go past the bound, so the worker gives back a
        // kTooLong answer rather than a solution. Answer() read afterwards gives the single
        // too-long line.
        EXPECT_EQ(client.Compute(Hostile()).kind, ExactKind::kTooLong);
        EXPECT_EQ(exact_texts::CommandLineLines(client.Answer()),
            std::vector<std::string> { "# Точно: не вычислено, числа слишком длинные." });
    }
    EXPECT_TRUE(NoChildLeft());
}

// Hostile systems the dialogue takes, each answered within the bound, computed or not.
TEST(ExactClient, HostileSystemsAnsweredWithinTheBound)
{
    ExactClient client;
    // A value of 100,000 digits, which the table holds as 0: the program finds no solution.
    const ExactAnswer tiny = client.Compute(Typed("1 0." + std::string(99998, '0') + "1 1", "."));
    EXPECT_EQ(exact_texts::CommandLineLines(tiny),
        (std::vector<std::string> { "# Точно: X(1)= 1.00000000000000e+99999…",
            "# Проверка: решение единственно, но программа его не нашла." }));
    // The 2 MiB a file may hold, filled with one value.
    const ExactAnswer filled
        = client.Compute(Typed("1 " + std::string((2 << 20) - 6, '0') + "3 1", "."));
    EXPECT_EQ(exact_texts::CommandLineLines(filled),
        (std::vector<std::string> {
            "# Точно: X(1)= 1/3", "# Проверка: все результаты верны до последней цифры." }));
    // N = 100 of 20-digit values.
    std::mt19937_64 random(21);
    std::string text = "100";
    for (int p = 0; p < 100 * 101; ++p)
        text += " " + std::to_string(1 + random() % 9)
            + std::to_string(random() % 9000000000000000000 + 1000000000000000000);
    const ExactAnswer wide = client.Compute(Typed(text, "."));
    // Whether this system is finished within the bound is not fixed, so either a unique solution
    // or kTooLong is accepted.
    EXPECT_TRUE(wide.kind == ExactKind::kUnique || wide.kind == ExactKind::kTooLong);
}

TEST(ExactClient, AbandonedAndDestroyedLeaveNoWorker)
{
    {
        ExactClient client;
        // Start returns without waiting. While the worker runs, Running is true and the descriptor
        // is open. Abandon must end the worker and reap it, which NoZombie checks.
        ASSERT_TRUE(client.Start(Hostile()));
        EXPECT_TRUE(client.Running());
        EXPECT_GE(client.Descriptor(), 0);
        client.Abandon();
        EXPECT_FALSE(client.Running());
        EXPECT_TRUE(NoZombie());
        // A new start abandons the one under way.
        ASSERT_TRUE(client.Start(Hostile()));
        // The second Start abandons the hostile run still under way, so Wait gives the answer of
        // the last system started.
        ASSERT_TRUE(client.Start(Typed("1 3 1", ".")));
        EXPECT_EQ(client.Wait().unknowns.at(0).text, "1/3");
        // This run is left under way on purpose, so the destructor must end and reap it for
        // NoChildLeft to hold.
        ASSERT_TRUE(client.Start(Hostile()));
    }
    EXPECT_TRUE(NoChildLeft());
}

TEST(ExactClient, MissingWorkerFails)
{
    // With a worker path that does not exist, Start fails, Wait gives kFailed, and no child
    // process remains.
    ExactClient client("/nonexistent/tebrisol-exact");
    EXPECT_FALSE(client.Start(Typed("1 3 1", ".")));
    EXPECT_EQ(client.Wait().kind, ExactKind::kFailed);
    EXPECT_TRUE(NoChildLeft());
}

} // namespace
} // namespace tebrisol
