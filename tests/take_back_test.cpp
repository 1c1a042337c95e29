// Taking values back, abandoning a system, and the view of the system the table reads.
#include "dialogue/entry_dialogue.h"
#include "dialogue/system_view.h"
#include "dialogue/value_feed.h"
#include "tests/transcript/transcript_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tebrisol {
namespace {

using Lines = std::vector<std::string>;

// Each test gets a fresh window, dialogue and view. Members are built in declaration order, so the
// dialogue exists before the view is bound to it.
class TakeBack : public testing::Test {
protected:
    void TypeAll(const std::vector<std::string>& texts)
    {
        for (const auto& t : texts) {
            window.SetInput(t);
            dialogue->Step();
        }
        // Drops the lines of the typing, so the next TakeLines in a test holds only what the
        // operation under test recorded.
        window.TakeLines();
    }

    // Abandons, answering the question (if there is one) with `yes`; what was asked, if anything.
    std::string Abandon(bool yes)
    {
        // Stays empty when the dialogue never calls the callback, which is how the tests tell that
        // nothing was asked.
        std::string asked;
        dialogue->Abandon([&](std::string_view question) {
            asked = question;
            return yes;
        });
        return asked;
    }

    TranscriptWindow window;
    std::unique_ptr<EntryDialogue> dialogue = std::make_unique<EntryDialogue>(window);
    // Declared after dialogue on purpose: moving it above would bind the view to a dialogue not
    // yet constructed.
    SystemView view { *dialogue };
};

struct TakeBackCase {
    const char* name;
    std::vector<std::string> typed;
    // Only the lines that TakeBack itself records, since TypeAll has already taken the earlier
    // ones.
    Lines lines; // of the take-back
    // Tag counts the values taken, the count included. Typing 2, 1 and 5 makes it 3, and taking
    // the 5 back returns it to 2.
    int tag; // afterwards
};

class TakeBackAt : public TakeBack, public testing::WithParamInterface<TakeBackCase> { };

TEST_P(TakeBackAt, LogsTheTakenLineAndAsksForItAgain)
{
    TypeAll(GetParam().typed);
    EXPECT_TRUE(dialogue->TakeBack());
    // The logged line shows the value as it was taken: " 5 " appears as 5 and "007" as 7.
    EXPECT_EQ(window.TakeLines(), GetParam().lines);
    EXPECT_EQ(dialogue->Tag, GetParam().tag);
}

INSTANTIATE_TEST_SUITE_P(Values, TakeBackAt,
    testing::Values(TakeBackCase { "Coefficient", { "2", "1", " 5 " },
                        { "log Отменено: 2-й коэффициент 1-го уравнения равен: 5",
                            "prompt Введите 2-й коэффициент 1-го уравнения:", "focus" },
                        2 },
        TakeBackCase { "FreeTerm", { "2", "1", "5", "3" },
            { "log Отменено: Свободный член 1-го уравнения равен: 3",
                "prompt Введите свободный член 1-го уравнения:", "focus" },
            3 },
        // After a refused last value the one before it is the last taken.
        TakeBackCase { "BeforeRefusedLast", { "1", "2", "x" },
            { "log Отменено: 1-й коэффициент 1-го уравнения равен: 2",
                "prompt Введите 1-й коэффициент 1-го уравнения:", "focus" },
            1 },
        TakeBackCase { "Count", { "007" },
            { "log Отменено: Количество уравнений: 7",
                "prompt Введите количество уравнений (не более 100):", "focus" },
            0 }),
    [](const auto& info) { return info.param.name; });

TEST_F(TakeBack, NothingAtTheCountPrompt)
{
    EXPECT_FALSE(dialogue->TakeBack());
    TypeAll({ "1", "2", "6" }); // solved: back at the count
    EXPECT_FALSE(dialogue->TakeBack());
    // With no system begun, abandoning neither asks nor writes a line, and the solved system stays
    // in the view.
    EXPECT_EQ(Abandon(true), "");
    EXPECT_TRUE(window.TakeLines().empty());
    EXPECT_EQ(view.Outcome(), SolveOutcome::kSolved);
}

TEST_F(TakeBack, TheNextValueTakesItsPlace)
{
    TypeAll({ "2", "1", "5" });
    dialogue->TakeBack();
    // The 1 takes the place of the 5 taken back, so the system is x+y=3 and x-y=1, solved as 2 and
    // 1.
    TypeAll({ "1", "3", "1", "-1", "1" });
    EXPECT_EQ(view.Result(1), "2.00000");
    EXPECT_EQ(view.Result(2), "1.00000");
    // Cell takes the column first, then the equation.
    EXPECT_EQ(view.Cell(2, 1), "1");
}

TEST_F(TakeBack, DownToTheCountAndAgain)
{
    TypeAll({ "2", "1", "1" });
    EXPECT_TRUE(dialogue->TakeBack());
    EXPECT_TRUE(dialogue->TakeBack());
    EXPECT_TRUE(dialogue->TakeBack());
    // Three values were taken, the count among them, so the fourth take-back finds nothing and the
    // view shows no equations.
    EXPECT_FALSE(dialogue->TakeBack());
    EXPECT_EQ(view.Equations(), 0);
    TypeAll({ "1", "2", "6" });
    EXPECT_EQ(view.Result(1), "3.00000");
}

TEST_F(TakeBack, NotWhileABatchRuns)
{
    TypeAll({ "2", "1" });
    // While a BatchScope lives, take-back and abandon are refused without writing a line, and Tag
    // keeps its value.
    const EntryDialogue::BatchScope batch(*dialogue);
    EXPECT_FALSE(dialogue->CanTakeBack());
    EXPECT_FALSE(dialogue->TakeBack());
    EXPECT_FALSE(dialogue->Abandon());
    EXPECT_TRUE(window.TakeLines().empty());
    EXPECT_EQ(dialogue->Tag, 2);
}

TEST_F(TakeBack, ABatchEndsItsScope)
{
    const std::vector<std::string_view> values = { "2", "1" };
    // FeedValues opens its own batch, and once it returns, take-back is allowed again.
    FeedValues(*dialogue, values);
    EXPECT_TRUE(dialogue->CanTakeBack());
}

TEST_F(TakeBack, AbandonWithTheCountAloneDoesNotAsk)
{
    TypeAll({ "2" });
    // With only the count taken, no question is asked, so even a No answer abandons and the count
    // prompt returns.
    EXPECT_EQ(Abandon(false), "");
    EXPECT_EQ(window.TakeLines(),
        (Lines { "log Ввод системы отменён.",
            "prompt Введите количество уравнений (не более 100):", "focus" }));
    EXPECT_EQ(dialogue->Tag, 0);
}

TEST_F(TakeBack, AbandonAsksWithTheValuesTaken)
{
    TypeAll({ "2", "1", "1", "3" });
    // The question counts the values after the count: 1, 1 and 3 make 3. A No leaves the system
    // and Tag as they were.
    EXPECT_EQ(Abandon(false), "Отменить ввод системы? Уже введено значений: 3.");
    EXPECT_TRUE(window.TakeLines().empty());
    EXPECT_EQ(dialogue->Tag, 4);
    EXPECT_EQ(Abandon(true), "Отменить ввод системы? Уже введено значений: 3.");
    EXPECT_EQ(window.TakeLines()[0], "log Ввод системы отменён.");
    EXPECT_EQ(dialogue->Tag, 0);
    EXPECT_EQ(view.Equations(), 0);
    EXPECT_FALSE(view.Next());
}

TEST_F(TakeBack, ViewFollowsTheEntry)
{
    TypeAll({ "2", "1", " 1,5x" }); // refused: not taken
    TypeAll({ "-7.25", "3" });
    EXPECT_EQ(view.Equations(), 2);
    // The count and the refused text are not counted, so 1, -7.25 and 3 make 3.
    EXPECT_EQ(view.ValuesTaken(), 3);
    EXPECT_EQ(view.Cell(1, 1), "1");
    EXPECT_EQ(view.Cell(2, 1), "-7.25");
    EXPECT_EQ(view.Cell(3, 1), "3");
    EXPECT_EQ(view.Cell(1, 2), "");
    // With two equations of three cells each, three values fill equation 1, so column 1 of
    // equation 2 is wanted next.
    EXPECT_EQ(view.Next()->column, 1);
    EXPECT_EQ(view.Next()->equation, 2);
    dialogue->TakeBack();
    EXPECT_EQ(view.Cell(3, 1), "");
    // Taking back the free term empties its cell and makes it the wanted one again.
    EXPECT_EQ(view.Next()->column, 3);
    EXPECT_EQ(view.Next()->equation, 1);
}

TEST_F(TakeBack, ViewKeepsASolvedSystemUntilTheNextCount)
{
    TypeAll({ "2", "1", "1", "1", "2", "2", "2" });
    EXPECT_EQ(view.Outcome(), SolveOutcome::kUndefined);
    EXPECT_FALSE(view.Next());
    const auto solved = view.Generation();
    TypeAll({ "101" }); // a refused count lands in EqCount, not in the view
    EXPECT_EQ(view.Equations(), 2);
    EXPECT_EQ(view.Cell(3, 2), "2");
    TypeAll({ "1" });
    // Only an accepted count starts a new system: the generation changes, the cells are dropped
    // and the outcome is cleared.
    EXPECT_NE(view.Generation(), solved);
    EXPECT_EQ(view.Equations(), 1);
    EXPECT_EQ(view.ValuesTaken(), 0);
    EXPECT_EQ(view.Outcome(), SolveOutcome::kNone);
}

TEST_F(TakeBack, OverflowLeavesTheSystemUnsolved)
{
    // The pivot's reciprocal does not fit a Real6, so the step that takes the free term and
    // eliminates throws.
    TypeAll({ "1", "5.877471754111437539843682686111228389093e-39" });
    window.SetInput("1");
    EXPECT_THROW(dialogue->Step(), FloatingPointOverflow);
    // The free term stays taken though the elimination failed, and the system is neither solved
    // nor waiting for another value.
    EXPECT_EQ(view.ValuesTaken(), 2);
    EXPECT_EQ(view.Outcome(), SolveOutcome::kNone);
    EXPECT_FALSE(view.Next());
}

} // namespace
} // namespace tebrisol
