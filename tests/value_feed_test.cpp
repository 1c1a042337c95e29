// Batches of values: how a text splits into values, and that a batch does what typing the same
// values one by one does.
#include "dialogue/texts.h"
#include "dialogue/value_feed.h"
#include "tests/extended_values.h"
#include "tests/transcript/transcript_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace tebrisol {
namespace {

using Lines = std::vector<std::string>;
using Views = std::vector<std::string_view>;

struct SplitCase {
    const char* name;
    std::string text;
    // The decimal separator, which decides whether a comma splits values or stays inside one.
    const char* separator;
    Lines values;
};

// Test names already say which row failed; print that, not the bytes.
void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.name;
}

class Split : public testing::TestWithParam<SplitCase> { };

TEST_P(Split, IntoValues)
{
    // The views are copied into strings to compare them with the expected Lines.
    const Views views = SplitValues(GetParam().text, GetParam().separator);
    EXPECT_EQ(Lines(views.begin(), views.end()), GetParam().values);
}

// The cases split on blanks, tabs, line ends, semicolons, other control characters and commas,
// except where the comma is the decimal separator. A multibyte separator stays inside its value,
// and non-ASCII bytes do not split.
INSTANTIATE_TEST_SUITE_P(Texts, Split,
    testing::Values(SplitCase { "empty", "", ".", {} },
        SplitCase { "separators_only", " \t\r\n;,", ".", {} },
        SplitCase { "one_value", "1.5", ".", { "1.5" } },
        SplitCase { "line_breaks_of_every_kind", "2\n1\r\n1\r3\n", ".", { "2", "1", "1", "3" } },
        SplitCase {
            "spreadsheet_block", "1\t2\t3\r\n4\t5\t6\r\n", ".", { "1", "2", "3", "4", "5", "6" } },
        SplitCase {
            "printed_matrix", "  1.5   -2\n 10     0.25 ", ".", { "1.5", "-2", "10", "0.25" } },
        SplitCase { "csv_with_semicolons", "1;2;;3;", ".", { "1", "2", "3" } },
        SplitCase { "csv_with_commas_under_the_point", "1.5,2,,3", ".", { "1.5", "2", "3" } },
        SplitCase { "comma_is_the_separator", "1,5;2 3,25", ",", { "1,5", "2", "3,25" } },
        SplitCase { "comma_separator_keeps_a_lone_comma", ", 1", ",", { ",", "1" } },
        SplitCase { "other_control_characters",
            "1\x01"
            "2\x1f"
            "3",
            ".", { "1", "2", "3" } },
        SplitCase { "multibyte_separator",
            "1\xd9\xab"
            "5,2",
            "\xd9\xab",
            { "1\xd9\xab"
              "5",
                "2" } },
        SplitCase { "non_ascii_is_not_a_separator",
            "1\xc2\xa0"
            "2 x",
            ".",
            { "1\xc2\xa0"
              "2",
                "x" } }),
    [](const auto& info) { return std::string(info.param.name); });

class Feeding : public testing::Test {
protected:
    Lines Type(std::string_view text)
    {
        window.SetInput(std::string(text));
        dialogue->Step();
        return window.TakeLines();
    }

    // Feeds the values as one batch and returns the outcome; the transcript stays in window.
    FeedOutcome Feed(const Views& values, const FeedProgress& progress = {})
    {
        return FeedValues(*dialogue, values, progress);
    }

    TranscriptWindow window;
    // Held by pointer so a test can replace the dialogue with a fresh one on the same window.
    std::unique_ptr<EntryDialogue> dialogue = std::make_unique<EntryDialogue>(window);
};

std::string ReadFile(const std::filesystem::path& path)
{
    // Binary mode keeps CR bytes as they are in the file, and SplitValues treats them as
    // separators.
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}

// Every golden session, typed value by value and pasted as a batch: the transcripts are the same
// but for the note that a refusal in a batch adds to its message. After a refusal the rest is
// pasted again, as a user would.
TEST_F(Feeding, GivesTheTranscriptOfTypingTheSameValues)
{
    int sessions = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TEBRISOL_GOLDEN_DIR)) {
        if (entry.path().extension() != ".in")
            continue;
        ++sessions;
        SCOPED_TRACE(entry.path().filename().string());
        auto args = entry.path();
        // A session with a .args file beside it runs with the comma as decimal separator.
        // replace_extension changes the copy in args, not the entry's path.
        const std::string separator
            = std::filesystem::exists(args.replace_extension(".args")) ? "," : ".";
        const std::string text = ReadFile(entry.path());
        const Views values = SplitValues(text, separator);

        TranscriptWindow typed_window;
        EntryDialogue typed(typed_window);
        typed.SetDecimalSeparator(separator);
        Lines typed_lines;
        for (std::string_view v : values) {
            typed_window.SetInput(std::string(v));
            try {
                typed.Step();
            } catch (const FloatingPointOverflow& e) {
                typed_window.RecordError(e.what());
            }
        }
        typed_lines = typed_window.TakeLines();

        // A fresh dialogue for each session, so that no system left open by the previous session
        // carries over.
        dialogue = std::make_unique<EntryDialogue>(window);
        dialogue->SetDecimalSeparator(separator);
        Lines batch_lines;
        std::size_t from = 0;
        while (from < values.size()) {
            const FeedOutcome outcome = Feed(Views(values.begin() + from, values.end()));
            if (outcome.end == FeedOutcome::End::kOverflow)
                window.RecordError(outcome.error);
            for (std::string& line : window.TakeLines()) {
                // The note names the values after the refused one, and only a batch adds it.
                if (line.starts_with("message") && outcome.left > 0) {
                    // The note is added to the message after an escaped CR and names how many
                    // values were left.
                    const std::string note = "\\r" + texts::BatchStopped(outcome.left);
                    ASSERT_TRUE(line.ends_with(note)) << line;
                    line.resize(line.size() - note.size());
                }
                batch_lines.push_back(std::move(line));
            }
            // fed includes the refused or overflowing value (2, 1, 1, x give 4), so the next batch
            // starts just after it, where typing would go on.
            from += outcome.fed;
        }
        EXPECT_EQ(batch_lines, typed_lines);
    }
    // Keeps the test from passing without comparing anything when no sessions are found.
    EXPECT_GE(sessions, 10);
}

TEST_F(Feeding, CoversSeveralSystems)
{
    const FeedOutcome outcome = Feed({ "1", "2", "6", "2", "1", "1", "3", "1", "-1", "1" });
    EXPECT_EQ(outcome.end, FeedOutcome::End::kAll);
    EXPECT_EQ(outcome.fed, 10u);
    const Lines lines = window.TakeLines();
    // Each system logs its own results: 2x=6 gives 3, and x+y=3 with x-y=1 gives 2.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "log X(1)=        3.00000"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "log X(1)=        2.00000"), 1);
    EXPECT_EQ(lines.back(), "focus");
    // Both systems were completed, so the dialogue is back at the count.
    EXPECT_EQ(dialogue->Tag, 0);
}

TEST_F(Feeding, RefusedValueStopsItAndNamesWhatIsLeft)
{
    const FeedOutcome outcome = Feed({ "2", "1", "1", "x", "1", "-1", "1" });
    EXPECT_EQ(outcome.end, FeedOutcome::End::kRefused);
    // fed counts x, the refused value; left counts the three values after it, so fed plus left is
    // the batch size.
    EXPECT_EQ(outcome.fed, 4u);
    EXPECT_EQ(outcome.left, 3u);
    const Lines lines = window.TakeLines();
    const Lines tail(lines.end() - 4, lines.end());
    EXPECT_EQ(tail,
        (Lines { "beep", "message Ошибочный ввод числа x\\rОстальные значения не приняты: 3.",
            "clear", "focus" }));
    // The values before it stay taken; the free term of equation 1 is wanted again.
    EXPECT_EQ(dialogue->Tag, 3);
    // Matrix is indexed column first: [2][1] is the second coefficient of equation 1.
    EXPECT_EQ(dialogue->Matrix[2][1].Load(), test::Int(1));
    EXPECT_EQ(Type("3")[0], "log Свободный член 1-го уравнения равен: 3");
}

TEST_F(Feeding, RefusedLastValueHasNoNote)
{
    EXPECT_EQ(Feed({ "0" }).end, FeedOutcome::End::kRefused);
    const Lines lines = window.TakeLines();
    // The message follows the beep and has no batch note, because no value comes after the refused
    // count.
    EXPECT_EQ(
        lines[1], "message Кол-во уравнений должно быть натуральным числом\\rв пределе 1..100.");
}

TEST_F(Feeding, OverflowStopsItAfterTheReset)
{
    // The pivot's reciprocal, 2^127, does not fit a Real6.
    const FeedOutcome outcome
        = Feed({ "1", "5.877471754111437539843682686111228389093e-39", "1", "1", "2", "6" });
    EXPECT_EQ(outcome.end, FeedOutcome::End::kOverflow);
    EXPECT_EQ(outcome.error, "Floating point overflow");
    // fed includes the free term whose step overflowed. Tag 0 shows the dialogue was reset to the
    // count before the batch stopped.
    EXPECT_EQ(outcome.fed, 3u);
    EXPECT_EQ(outcome.left, 3u);
    EXPECT_EQ(dialogue->Tag, 0);
    EXPECT_EQ(window.TakeLines().back(), "focus");
}

TEST_F(Feeding, ProgressSeesEveryIntervalAndCanCancel)
{
    // A system of 20 equations: 421 values.
    Views values { "20" };
    for (int i = 0; i < 420; ++i)
        values.push_back("1");
    std::vector<std::size_t> seen;
    // Returning false from the progress callback cancels the batch at that report.
    const FeedOutcome outcome = Feed(values, [&](std::size_t fed, std::size_t total) {
        EXPECT_EQ(total, values.size());
        seen.push_back(fed);
        return false;
    });
    // Cancelled after the first report; the values fed so far stay taken.
    EXPECT_EQ(outcome.end, FeedOutcome::End::kCancelled);
    // The first report comes after kFeedProgressInterval values. Since Tag counts the count too,
    // Tag equals the number fed.
    EXPECT_EQ(seen, std::vector<std::size_t> { kFeedProgressInterval });
    EXPECT_EQ(outcome.fed, kFeedProgressInterval);
    EXPECT_EQ(outcome.left, values.size() - kFeedProgressInterval);
    EXPECT_EQ(dialogue->Tag, static_cast<int>(kFeedProgressInterval));

    seen.clear();
    const Views rest(values.begin() + static_cast<std::ptrdiff_t>(outcome.fed), values.end());
    EXPECT_EQ(Feed(rest,
                  [&](std::size_t fed, std::size_t) {
                      seen.push_back(fed);
                      return true;
                  })
                  .end,
        FeedOutcome::End::kAll);
    // The second batch reports once, at its end, with fed counting only its own values rather than
    // the running total.
    EXPECT_EQ(seen, std::vector<std::size_t> { rest.size() });
    // All 421 values are in and the system of 20 equations is complete, so Tag is back to 0.
    EXPECT_EQ(dialogue->Tag, 0);
}

struct EndCase {
    const char* name;
    // Given in the order end, fed, left, error.
    FeedOutcome outcome;
    std::string message;
};

void PrintTo(const EndCase& c, std::ostream* os)
{
    *os << c.name;
}

class End : public testing::TestWithParam<EndCase> { };

TEST_P(End, SaysWhatTheDialogueDidNot)
{
    EXPECT_EQ(FeedEndMessage(GetParam().outcome), GetParam().message);
}

using E = FeedOutcome::End;
// A refusal gets no end message, since the dialogue's own message already said it. Overflow and
// failure add a full stop and, when values are left, their count. A cancel names only the values
// left, and none when nothing is left.
INSTANTIATE_TEST_SUITE_P(Outcomes, End,
    testing::Values(EndCase { "all", { E::kAll, 6, 0, {} }, "" },
        EndCase { "refused", { E::kRefused, 2, 4, {} }, "" },
        EndCase { "overflow", { E::kOverflow, 5, 2, "Floating point overflow" },
            "Floating point overflow.\nОстальные значения не приняты: 2." },
        EndCase { "failed", { E::kFailed, 1, 0, "std::bad_alloc" }, "std::bad_alloc." },
        EndCase { "cancelled", { E::kCancelled, 3, 5, {} }, "Остальные значения не приняты: 5." },
        EndCase { "cancelled_after_the_last", { E::kCancelled, 3, 0, {} }, "" }),
    [](const auto& info) { return std::string(info.param.name); });

struct JoinCase {
    const char* name;
    std::vector<std::string> texts;
    std::string joined;
};

void PrintTo(const JoinCase& c, std::ostream* os)
{
    *os << c.name;
}

class Join : public testing::TestWithParam<JoinCase> { };

TEST_P(Join, PutsALineBreakBetweenFiles)
{
    EXPECT_EQ(JoinFileTexts(GetParam().texts), GetParam().joined);
}

// An empty first text adds nothing, but an empty text between two others still adds its line
// break.
INSTANTIATE_TEST_SUITE_P(Files, Join,
    testing::Values(JoinCase { "two", { "1 2", "3" }, "1 2\n3" }, JoinCase { "one", { "1" }, "1" },
        JoinCase { "empty_first", { "", "3" }, "3" },
        JoinCase { "empty_between", { "1", "", "3" }, "1\n\n3" },
        // The last value of one and the first of the next stay two values.
        JoinCase { "no_line_break_at_the_end", { "1 2", "3 4" }, "1 2\n3 4" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tebrisol
