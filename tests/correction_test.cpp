// Correcting values in place, solving a corrected system again, and reopening a solved one.
#include "dialogue/entered_system.h"
#include "dialogue/entry_dialogue.h"
#include "dialogue/system_view.h"
#include "tests/extended_values.h"
#include "tests/transcript/transcript_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace tebrisol {
namespace {

using Lines = std::vector<std::string>;

// x + y = 3, x - y = 1: X(1) = 2, X(2) = 1.
const std::vector<std::string> kSolved = { "2", "1", "1", "3", "1", "-1", "1" };
// The reciprocal of the pivot 2^-127 is 2^127, one past the Real6 range.
const std::vector<std::string> kOverflowing
    = { "1", "5.877471754111437539843682686111228389093e-39", "1" };

// The two lines that end every solve, whether it succeeds, finds no solution or overflows: the
// title caption is restored and the count is asked for. A solve started by a correction stops
// here, while one started by typing also writes clear and focus afterwards.
const Lines kBackToTheCount
    = { "caption Quarnelt's Tebrisol", "prompt Введите количество уравнений (не более 100):" };

// Every test shares one transcript window, one dialogue and one view built over that dialogue. The
// view is declared after the dialogue, so the dialogue already exists when the view is bound to
// it.
class Correction : public testing::Test {
protected:
    // Types each text as one step, then throws away the transcript so that the test sees only the
    // lines its own calls write.
    void TypeAll(const std::vector<std::string>& texts)
    {
        for (const auto& t : texts) {
            window.SetInput(t);
            // An overflow in the elimination escapes Step only after the dialogue has reset.
            // Catching it lets kOverflowing be typed through to its final state like any other
            // setup.
            try {
                dialogue->Step();
            } catch (const FloatingPointOverflow&) { }
        }
        window.TakeLines();
    }

    // Checks the step result, which is kTaken unless the case says otherwise, and returns only the
    // lines that this correction wrote.
    Lines Correct(Position at, const std::string& text,
        EntryDialogue::StepResult expected = EntryDialogue::StepResult::kTaken)
    {
        EXPECT_EQ(dialogue->Correct(at, text), expected);
        return window.TakeLines();
    }

    // The lines of a solve again that lists these result texts.
    static Lines Solving(const std::string& corrected, const Lines& results)
    {
        // For example, Solving("c", { "r" }) gives "log Исправлено: c", "caption Thinking", "log",
        // "log r", then the two count lines. There are no clear or focus lines, because a
        // correction leaves the input field alone.
        Lines lines = { "log Исправлено: " + corrected, "caption Thinking", "log" };
        for (const std::string& r : results)
            lines.push_back("log " + r);
        lines.insert(lines.end(), kBackToTheCount.begin(), kBackToTheCount.end());
        return lines;
    }

    TranscriptWindow window;
    std::unique_ptr<EntryDialogue> dialogue = std::make_unique<EntryDialogue>(window);
    SystemView view { *dialogue };
};

// A correction made while the system is still being entered. The text is what is handed to
// Correct, logged is the line expected after the prefix, and cell and value are the view text and
// table value expected afterwards.
struct EntryCase {
    const char* name;
    std::vector<std::string> typed;
    Position at;
    std::string text;
    std::string logged; // after "Исправлено: "
    std::string cell; // the view's text afterwards
    Extended value; // in the table afterwards
};

void PrintTo(const EntryCase& c, std::ostream* os)
{
    *os << c.name;
}

class CorrectedDuringEntry : public Correction, public testing::WithParamInterface<EntryCase> { };

// During entry a correction writes one log line and nothing else. The prompt and its state number
// stay, and the input field still holds what the user was typing.
TEST_P(CorrectedDuringEntry, LogsTheNewLineAndKeepsThePrompt)
{
    const EntryCase& c = GetParam();
    TypeAll(c.typed);
    // Saved so that the test can check the correction did not move the dialogue to another value.
    const int tag = dialogue->Tag;
    window.SetInput("12"); // what the user is typing stays in the field
    EXPECT_EQ(Correct(c.at, c.text), (Lines { "log Исправлено: " + c.logged }));
    EXPECT_EQ(window.InputText(), "12");
    EXPECT_EQ(dialogue->Tag, tag);
    // The cell shows the accepted text trimmed but otherwise as typed. " 7 " shows as "7", while
    // "+.5" keeps its sign and its missing leading zero.
    EXPECT_EQ(view.Cell(c.at.column, c.at.equation), c.cell);
    EXPECT_EQ(dialogue->Matrix.At(c.at.column, c.at.equation).Load(), c.value);
    // The value number here is (equation - 1) * 3 + column, because two equations give three
    // values each. For example, { 3, 1 } is 3 and { 2, 2 } is 5.
    EXPECT_EQ(view.LastCorrected(), (c.at.equation - 1) * 3 + c.at.column);
}

// JustTaken corrects the value typed last, and 1e-40 is stored as zero while the cell keeps the
// text. OfTheLastEquation corrects (2, 2), the sixth and last value taken before the free term is
// asked for.
INSTANTIATE_TEST_SUITE_P(Values, CorrectedDuringEntry,
    testing::Values(EntryCase { "Coefficient", { "2", "1", "5", "3" }, { 2, 1 }, " 7 ",
                        "2-й коэффициент 1-го уравнения равен: 7", "7", test::Int(7) },
        EntryCase { "FreeTerm", { "2", "1", "5", "3", "4" }, { 3, 1 }, "-2.5",
            "Свободный член 1-го уравнения равен: -2.5", "-2.5", test::Ldexp(-5, -1) },
        EntryCase { "JustTaken", { "2", "1" }, { 1, 1 }, "1e-40",
            "1-й коэффициент 1-го уравнения равен: 1e-40", "1e-40", test::Int(0) },
        EntryCase { "OfTheLastEquation", { "2", "1", "5", "3", "4", "-1" }, { 2, 2 }, "+.5",
            "2-й коэффициент 2-го уравнения равен: +.5", "+.5", test::Ldexp(1, -1) }),
    [](const auto& info) { return info.param.name; });

// The coefficient (2, 1) goes from 5 to 1, giving x + y = 3, x - y = 1. The result X(1) = 2, X(2)
// = 1 shows that the solve read the corrected value. Index 3 is the first result, after the
// free-term log, the caption and the blank log.
TEST_F(Correction, TheCorrectedValueIsTheOneSolved)
{
    TypeAll({ "2", "1", "5", "3", "1", "-1" });
    Correct({ 2, 1 }, "1");
    window.SetInput("1");
    dialogue->Step();
    const Lines lines = window.TakeLines();
    EXPECT_EQ(lines[3], "log X(1)=        2.00000");
    EXPECT_EQ(lines[4], "log X(2)=        1.00000");
}

// A correction's text for a cell after typing.
struct TextCase {
    const char* name;
    std::vector<std::string> typed;
    Position at;
    std::string text;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedCorrection : public Correction, public testing::WithParamInterface<TextCase> { };

// The same message as for typing the text; no clear or focus, since the input field may hold
// what the user is typing.
TEST_P(RefusedCorrection, BeepsShowsTheMessageAndKeepsTheOldValue)
{
    // The cell text, the stored value, the view revision and the state number are all saved
    // beforehand, so that the test can prove a refusal changes none of them.
    const TextCase& c = GetParam();
    TypeAll(c.typed);
    const std::string cell(view.Cell(c.at.column, c.at.equation));
    const Real6 value = dialogue->Matrix.At(c.at.column, c.at.equation);
    const auto revision = view.Revision();
    const int tag = dialogue->Tag;
    window.SetInput("12");
    EXPECT_EQ(Correct(c.at, c.text, EntryDialogue::StepResult::kRefused),
        (Lines { "beep", "message Ошибочный ввод числа " + c.text }));
    EXPECT_EQ(window.InputText(), "12");
    EXPECT_EQ(view.Cell(c.at.column, c.at.equation), cell);
    EXPECT_EQ(dialogue->Matrix.At(c.at.column, c.at.equation), value);
    EXPECT_EQ(view.Revision(), revision);
    EXPECT_EQ(view.Corrections(), 0);
    EXPECT_EQ(dialogue->Tag, tag);
}

// "1,5" is refused under the default separator. The last two cases show that a refusal works the
// same after a solve and after an overflow as during entry.
INSTANTIATE_TEST_SUITE_P(Texts, RefusedCorrection,
    testing::Values(TextCase { "NotANumber", { "2", "1", "5" }, { 1, 1 }, "x" },
        TextCase { "OutOfRange", { "2", "1", "5" }, { 2, 1 }, "1e39" },
        TextCase { "OtherSeparator", { "2", "1", "5" }, { 1, 1 }, "1,5" },
        TextCase { "AfterASolve", kSolved, { 3, 2 }, "abc" },
        TextCase { "AfterAnOverflow", kOverflowing, { 1, 1 }, "2e38" }),
    [](const auto& info) { return info.param.name; });

class IgnoredCorrection : public Correction, public testing::WithParamInterface<TextCase> { };

// An ignored correction returns kIgnored, writes no line and leaves the view revision where it
// was.
TEST_P(IgnoredCorrection, DoesNothing)
{
    const TextCase& c = GetParam();
    TypeAll(c.typed);
    const auto revision = view.Revision();
    EXPECT_TRUE(Correct(c.at, c.text, EntryDialogue::StepResult::kIgnored).empty());
    EXPECT_EQ(view.Revision(), revision);
}

// The ignored cases are blank text, the cell being asked for now, cells not yet taken, positions
// outside the grid (column 4 and equation 3 for two equations, and column 0), no system yet, only
// the count taken, and a solved system after the next count has started a new one.
INSTANTIATE_TEST_SUITE_P(Cells, IgnoredCorrection,
    testing::Values(TextCase { "BlankText", { "2", "1", "5" }, { 1, 1 }, " \t " },
        TextCase { "BlankAfterASolve", kSolved, { 1, 1 }, "" },
        TextCase { "TheValueAskedFor", { "2", "1", "5" }, { 3, 1 }, "1" },
        TextCase { "NotTakenYet", { "2", "1", "5" }, { 1, 2 }, "1" },
        TextCase { "BeyondTheColumns", kSolved, { 4, 1 }, "1" },
        TextCase { "BeyondTheEquations", kSolved, { 1, 3 }, "1" },
        TextCase { "ColumnZero", kSolved, { 0, 1 }, "1" },
        TextCase { "AtTheStart", {}, { 1, 1 }, "1" },
        TextCase { "TheCountAlone", { "2" }, { 1, 1 }, "1" },
        TextCase { "AfterTheNextCount", { "1", "2", "6", "1" }, { 1, 1 }, "1" }),
    [](const auto& info) { return info.param.name; });

// A correction to a solved system solves it again at once. Free term 3 becomes 5, giving x + y =
// 5, x - y = 1, so X(1) = 3 and X(2) = 2. The view trims the result, while ResultText keeps the
// padded text of the last unknown.
TEST_F(Correction, ASolvedSystemIsSolvedAgainAtOnce)
{
    TypeAll(kSolved);
    const auto generation = view.Generation();
    window.SetInput("3"); // a count being typed stays
    EXPECT_EQ(Correct({ 3, 1 }, "5"),
        Solving("Свободный член 1-го уравнения равен: 5",
            { "X(1)=        3.00000", "X(2)=        2.00000" }));
    EXPECT_EQ(window.InputText(), "3");
    EXPECT_EQ(view.Result(1), "3.00000");
    EXPECT_EQ(dialogue->ResultText, "        2.00000");
    // x + y = 5, x + y = 1: no pivot in the second column.
    EXPECT_EQ(Correct({ 2, 2 }, "1"),
        Solving("2-й коэффициент 2-го уравнения равен: 1", { "Решение не определено!" }));
    EXPECT_EQ(view.Outcome(), SolveOutcome::kUndefined);
    // Putting -1 back restores the solvable system, which shows that the undefined outcome leaves
    // the grid correctable.
    EXPECT_EQ(Correct({ 2, 2 }, "-1"),
        Solving("2-й коэффициент 2-го уравнения равен: -1",
            { "X(1)=        3.00000", "X(2)=        2.00000" }));
    EXPECT_EQ(view.Outcome(), SolveOutcome::kSolved);
    // The same grid, changed: its cells, its corrections, nothing to enter.
    EXPECT_EQ(view.Generation(), generation);
    // Three corrections were counted, and the last one was value 5, because (2 - 1) * 3 + 2 = 5.
    // All six values are still taken, nothing is next, and the dialogue stays at the count (Tag
    // 0).
    EXPECT_EQ(view.Corrections(), 3);
    EXPECT_EQ(view.LastCorrected(), 5);
    EXPECT_EQ(view.Cell(3, 1), "5");
    EXPECT_EQ(view.ValuesTaken(), 6);
    EXPECT_FALSE(view.Next());
    EXPECT_EQ(dialogue->Tag, 0);
}

// Count 1 then 2x = 6 solves, and the refused count 101 is then written into EqCount. Correcting
// the coefficient to 3 gives 3x = 6, X(1) = 2, and EqCount is back to 1 afterwards.
TEST_F(Correction, ARefusedCountAfterTheSolveDoesNotChangeTheSystem)
{
    TypeAll({ "1", "2", "6", "101" }); // the refused count lands in EqCount
    EXPECT_EQ(Correct({ 1, 1 }, "3"),
        Solving("1-й коэффициент 1-го уравнения равен: 3", { "X(1)=        2.00000" }));
    EXPECT_EQ(dialogue->EqCount, 1);
}

// The overflowed solve left no outcome. Correcting the pivot to 2 gives 2x = 1, X(1) = 0.5. That
// result comes from the entered values and not from the table the failed elimination left half
// reduced.
TEST_F(Correction, AfterAnOverflowSolvesFromTheValuesAsEntered)
{
    TypeAll(kOverflowing);
    EXPECT_EQ(view.Outcome(), SolveOutcome::kNone);
    EXPECT_EQ(Correct({ 1, 1 }, "2"),
        Solving("1-й коэффициент 1-го уравнения равен: 2", { "X(1)=        0.50000" }));
    // Overflowing again throws once back at the count prompt, and the system stays correctable.
    window.SetInput("7");
    EXPECT_THROW(dialogue->Correct({ 1, 1 }, kOverflowing[1]), FloatingPointOverflow);
    // An overflowing solve writes no blank log line and no results, only the correction, the
    // caption and the return to the count.
    Lines expected = { "log Исправлено: 1-й коэффициент 1-го уравнения равен: " + kOverflowing[1],
        "caption Thinking" };
    expected.insert(expected.end(), kBackToTheCount.begin(), kBackToTheCount.end());
    EXPECT_EQ(window.TakeLines(), expected);
    EXPECT_EQ(window.InputText(), "7");
    EXPECT_EQ(view.Outcome(), SolveOutcome::kNone);
    // A zero pivot after the second overflow is reported as undefined, which shows that the
    // entered values are still the ones solved.
    EXPECT_EQ(Correct({ 1, 1 }, "0"),
        Solving("1-й коэффициент 1-го уравнения равен: 0", { "Решение не определено!" }));
}

// The values not corrected are the ones stored when they were typed, not their texts read
// again: after a change of the decimal separator the system is still the one in the log.
TEST_F(Correction, TheOtherValuesStayAsStoredWhateverTheSeparator)
{
    // The system is typed with the default separator, then the separator is switched and a comma
    // text corrects (1, 2) to 1.5.
    TypeAll({ "2", "0.1", "1", "0.3", "1", "-1", "0.7" });
    dialogue->SetDecimalSeparator(",");
    Correct({ 1, 2 }, "1,5");
    const CoefficientTable solved = dialogue->Matrix;

    // A second dialogue types the same system with 1.5 in place of 1 from the start, to serve as
    // the reference.
    TranscriptWindow typed_window;
    auto typed = std::make_unique<EntryDialogue>(typed_window);
    for (const char* t : { "2", "0.1", "1", "0.3", "1.5", "-1", "0.7" }) {
        typed_window.SetInput(t);
        typed->Step();
    }
    // The tables are compared byte for byte after both solves, so even the reduced table left by
    // the elimination must match, not only the printed results.
    EXPECT_EQ(std::memcmp(&solved, &typed->Matrix, sizeof solved), 0);
    EXPECT_EQ(view.Result(1), SystemView(*typed).Result(1));
}

TEST_F(Correction, NothingWhileABatchRuns)
{
    // The check runs once with a system still being entered and once with a solved one. Each run
    // gets a fresh dialogue so that the first does not carry over into the second.
    for (const auto& typed : { std::vector<std::string> { "2", "1" }, kSolved }) {
        dialogue = std::make_unique<EntryDialogue>(window);
        TypeAll(typed);
        // While the scope is held, corrections are ignored and reopening is refused, and nothing
        // is written.
        const EntryDialogue::BatchScope batch(*dialogue);
        EXPECT_FALSE(dialogue->CanCorrect({ 1, 1 }));
        EXPECT_TRUE(Correct({ 1, 1 }, "3", EntryDialogue::StepResult::kIgnored).empty());
        EXPECT_FALSE(dialogue->CanReopen());
        EXPECT_FALSE(dialogue->Reopen());
        EXPECT_TRUE(window.TakeLines().empty());
    }
}

// Reopening takes back the last free term: it logs the cancelled value, asks for it again and
// focuses without clearing, so the typed "3" stays. Tag 6 is that free term's value number, (2 -
// 1) * 3 + 3.
TEST_F(Correction, ReopenTakesBackTheLastFreeTerm)
{
    TypeAll(kSolved);
    const auto generation = view.Generation();
    window.SetInput("3");
    EXPECT_TRUE(dialogue->CanReopen());
    EXPECT_TRUE(dialogue->Reopen());
    EXPECT_EQ(window.TakeLines(),
        (Lines { "log Отменено: Свободный член 2-го уравнения равен: 1",
            "prompt Введите свободный член 2-го уравнения:", "focus" }));
    EXPECT_EQ(window.InputText(), "3");
    EXPECT_EQ(dialogue->Tag, 6);
    EXPECT_FALSE(dialogue->CanReopen());
    // The grid as before the solve.
    EXPECT_EQ(view.Generation(), generation);
    EXPECT_EQ(view.ValuesTaken(), 5);
    EXPECT_EQ(view.Outcome(), SolveOutcome::kNone);
    EXPECT_EQ(view.Next()->column, 3);
    EXPECT_EQ(view.Next()->equation, 2);
    EXPECT_EQ(view.Cell(3, 2), "");
    // The table holds the values as entered, not as the elimination left them.
    EXPECT_EQ(dialogue->Matrix.At(3, 1).Load(), test::Int(3));
    EXPECT_EQ(dialogue->Matrix.At(2, 2).Load(), test::Int(-1));

    // It is being entered again: corrections do not solve, the last free term does.
    EXPECT_EQ(Correct({ 3, 1 }, "5"),
        (Lines { "log Исправлено: Свободный член 1-го уравнения равен: 5" }));
    window.SetInput("1");
    dialogue->Step();
    const Lines lines = window.TakeLines();
    EXPECT_EQ(lines[3], "log X(1)=        3.00000");
    EXPECT_EQ(view.Outcome(), SolveOutcome::kSolved);
}

// After a reopen, the previous value can be taken back too. Here that is (2, 2), which is value
// number 5.
TEST_F(Correction, AReopenedSystemTakesBackFurther)
{
    TypeAll(kSolved);
    dialogue->Reopen();
    window.TakeLines();
    EXPECT_TRUE(dialogue->TakeBack());
    EXPECT_EQ(window.TakeLines()[0], "log Отменено: 2-й коэффициент 2-го уравнения равен: -1");
    EXPECT_EQ(dialogue->Tag, 5);
}

// Reopening after an overflow restores the pivot from its entered text. Correcting it to 4 only
// logs, and the free term 2 then solves 4x = 2, giving X(1) = 0.5.
TEST_F(Correction, ReopenAfterAnOverflowGivesTheValuesAsEntered)
{
    TypeAll(kOverflowing);
    EXPECT_TRUE(dialogue->Reopen());
    EXPECT_EQ(window.TakeLines()[0], "log Отменено: Свободный член 1-го уравнения равен: 1");
    EXPECT_EQ(dialogue->Matrix.At(1, 1), Real6::From(test::Text(kOverflowing[1])));
    EXPECT_EQ(Correct({ 1, 1 }, "4").size(), 1u);
    window.SetInput("2");
    dialogue->Step();
    EXPECT_EQ(window.TakeLines()[3], "log X(1)=        0.50000");
}

// Reopening is refused at the start, during entry, once the next count is taken (typing 6 solves
// and 2 starts a new system), and after an abandon.
TEST_F(Correction, ReopenOnlyRightAfterASolve)
{
    EXPECT_FALSE(dialogue->Reopen()); // at the start
    TypeAll({ "1", "2" });
    EXPECT_FALSE(dialogue->Reopen()); // being entered
    TypeAll({ "6", "2" });
    EXPECT_FALSE(dialogue->Reopen()); // the next count taken
    dialogue->Abandon();
    EXPECT_FALSE(dialogue->Reopen());
    EXPECT_EQ(window.TakeLines().size(), 3u); // the abandon's lines alone
}

// One equation means two texts. Each Correct call is counted, including empty texts, while
// RemoveLast followed by Add replaces text 2 without counting. That makes four corrections in all,
// the last of them to text 1.
TEST(EnteredSystemCorrect, KeepsTheOtherTexts)
{
    EnteredSystem system;
    system.Start(1);
    system.Add("1");
    system.Add("22");
    system.Correct(1, "12345");
    system.Correct(2, "");
    EXPECT_EQ(system.Text(1), "12345");
    EXPECT_EQ(system.Text(2), "");
    system.Correct(2, "x");
    system.Correct(1, "");
    EXPECT_EQ(system.Text(1), "");
    EXPECT_EQ(system.Text(2), "x");
    system.RemoveLast();
    system.Add("y");
    EXPECT_EQ(system.Text(2), "y");
    EXPECT_EQ(system.Corrections(), 4);
    EXPECT_EQ(system.LastCorrected(), 1);
}

} // namespace
} // namespace tebrisol
