// The command-line mode's window and a text through it, whole or in pieces cut anywhere: what
// standard output gets, the exit status, and the message for standard error with its line.
#include "cli/command_line_window.h"
#include "dialogue/texts.h"
#include "dialogue/value_feed.h"
#include "dialogue/value_stream.h"
#include "tests/transcript/transcript_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tebrisol {
namespace {

// What a run wrote to its stream.
class Output {
public:
    std::FILE* file() const { return file_.get(); }
    // Rewinds before reading and reads until fread returns 0, so it returns everything written so
    // far, whatever the position was.
    std::string Text() const
    {
        std::string text;
        std::rewind(file_.get());
        char piece[4096];
        while (const std::size_t n = std::fread(piece, 1, sizeof piece, file_.get()))
            text.append(piece, n);
        return text;
    }

private:
    // The unique_ptr closes the temporary file with fclose when the Output goes away.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_ { std::tmpfile(), &std::fclose };
};

// One run's text and separator with the output, exit status, message and line it must give; line
// stays 0 for runs that report no line.
struct TextCase {
    const char* name;
    const char* text;
    const char* separator;
    std::string out;
    int status;
    std::string message;
    std::size_t line = 0;
};

// Makes googletest print only the case's name when a case fails, not its fields.
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

// The output for the first case; ends_after_a_count keeps only the part before the second system's
// count.
const std::string kTwoSystemsOut = "\n"
                                   "Количество уравнений: 2\n"
                                   "1-й коэффициент 1-го уравнения равен: 1\n"
                                   "2-й коэффициент 1-го уравнения равен: 1\n"
                                   "Свободный член 1-го уравнения равен: 3\n"
                                   "1-й коэффициент 2-го уравнения равен: 1\n"
                                   "2-й коэффициент 2-го уравнения равен: -1\n"
                                   "Свободный член 2-го уравнения равен: 1\n"
                                   "\n"
                                   "X(1)=        2.00000\n"
                                   "X(2)=        1.00000\n"
                                   "\n"
                                   "Количество уравнений: 1\n"
                                   "1-й коэффициент 1-го уравнения равен: 0\n"
                                   "Свободный член 1-го уравнения равен: 1\n"
                                   "\n"
                                   "Решение не определено!\n";

// The output when a two-equation system stops after its first coefficient.
const std::string kCountAndOne = "\n"
                                 "Количество уравнений: 2\n"
                                 "1-й коэффициент 1-го уравнения равен: 1\n";

class Text : public testing::TestWithParam<TextCase> { };

TEST_P(Text, GivesTheLinesTheStatusAndTheMessage)
{
    const TextCase& c = GetParam();
    // Whole, and in pieces that cut values, CR LF pairs and UTF-8 sequences anywhere.
    for (const std::size_t piece : { 0, 1, 2, 7 }) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        const Output out;
        const CommandLineRun run = RunCommandLineText(c.text, c.separator, out.file(), piece);
        EXPECT_EQ(out.Text(), c.out);
        EXPECT_EQ(ExitStatus(run.ending), c.status);
        EXPECT_EQ(run.message, c.message);
        EXPECT_EQ(run.line, c.line);
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, Text,
    testing::Values(TextCase { "solved_then_undefined", "2 1 1 3\n1 -1 1\n1 0 1\n", ".",
                        kTwoSystemsOut, 0, "" },
        TextCase { "nothing", " \n", ".", "", 0, "" },
        TextCase { "comma_separator", "1;1,5;3", ",",
            "\nКоличество уравнений: 1\n1-й коэффициент 1-го уравнения равен: 1,5\n"
            "Свободный член 1-го уравнения равен: 3\n\nX(1)=        2.00000\n",
            0, "" },
        // A stream does not know how many values are left: the line says where it stopped.
        TextCase { "refused_value", "2 1 x 3", ".", kCountAndOne, 1, "Ошибочный ввод числа x", 1 },
        TextCase {
            "refused_last_value", "2 1 x", ".", kCountAndOne, 1, "Ошибочный ввод числа x", 1 },
        TextCase { "refused_count", "0 1", ".", "", 1,
            "Кол-во уравнений должно быть натуральным числом в пределе 1..100.", 1 },
        TextCase { "refused_on_line_3_lf", "2\n1\n\nx\n", ".", kCountAndOne, 1,
            "Ошибочный ввод числа x", 4 },
        TextCase { "refused_on_line_3_crlf", "2\r\n1\r\nx 1\r\n", ".", kCountAndOne, 1,
            "Ошибочный ввод числа x", 3 },
        TextCase {
            "refused_on_line_3_cr", "2\r1\rx", ".", kCountAndOne, 1, "Ошибочный ввод числа x", 3 },
        TextCase { "refused_after_blank_lines_and_tabs", "\n\n\t2 1\n;\n,, Ж", ".", kCountAndOne, 1,
            "Ошибочный ввод числа Ж", 5 },
        // The pivot's reciprocal, 2^127, does not fit a Real6.
        TextCase { "overflow", "1 5.877471754111437539843682686111228389093e-39 1 1 2", ".",
            "\nКоличество уравнений: 1\n"
            "1-й коэффициент 1-го уравнения равен: 5.877471754111437539843682686111228389093e-39\n"
            "Свободный член 1-го уравнения равен: 1\n",
            1, "Floating point overflow.", 1 },
        TextCase { "overflow_at_the_end", "1 5.877471754111437539843682686111228389093e-39 1", ".",
            "\nКоличество уравнений: 1\n"
            "1-й коэффициент 1-го уравнения равен: 5.877471754111437539843682686111228389093e-39\n"
            "Свободный член 1-го уравнения равен: 1\n",
            1, "Floating point overflow.", 1 },
        TextCase { "ends_inside_a_system", "2 1", ".", kCountAndOne, 1,
            "Ввод закончился посреди системы, не хватает значений: 5." },
        TextCase { "ends_after_a_count", "2 1 1 3 1 -1 1 100", ".",
            kTwoSystemsOut.substr(0, kTwoSystemsOut.find("\nКоличество уравнений: 1"))
                + "\nКоличество уравнений: 100\n",
            1, "Ввод закончился посреди системы, не хватает значений: 10100." }),
    [](const auto& info) { return std::string(info.param.name); });

// Far more than one piece of output: every line the dialogue logs, in order, and nothing else.
TEST(CommandLineWindow, WritesEveryLogLineOfALongRun)
{
    // Builds 40 systems of 20 equations, each with 1.25 on the diagonal and in the free term and 0
    // elsewhere.
    std::string text;
    for (int system = 0; system < 40; ++system) {
        text += "20\n";
        for (int e = 1; e <= 20; ++e)
            for (int c = 1; c <= 21; ++c)
                text += (c == e || c == 21 ? "1.25" : "0") + std::string("\n");
    }
    // The same text fed straight to an EntryDialogue over a TranscriptWindow gives the reference
    // log; FeedValues must use every value.
    TranscriptWindow transcript;
    EntryDialogue dialogue(transcript);
    const auto values = SplitValues(text, ".");
    ASSERT_EQ(FeedValues(dialogue, values).end, FeedOutcome::End::kAll);
    std::string expected;
    // Keeps only the lines tagged "log" without their four-character prefix; the min turns a bare
    // "log" into an empty line rather than reading past its end.
    for (const std::string& line : transcript.TakeLines())
        if (line == "log" || line.starts_with("log "))
            expected += line.substr(std::min<std::size_t>(line.size(), 4)) + '\n';
    // Asserts that the expected output passes 200,000 bytes.
    ASSERT_GT(expected.size(), 200'000u);

    const Output out;
    EXPECT_EQ(RunCommandLineText(text, ".", out.file()).ending, Ending::kDone);
    EXPECT_EQ(out.Text(), expected);
}

TEST(CommandLineWindow, OutputThatCannotBeWrittenFailsTheRunSilently)
{
    // Every write to /dev/full fails, so the run cannot write its output.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> full(
        std::fopen("/dev/full", "w"), &std::fclose);
    ASSERT_TRUE(full);
    // A run that cannot write ends as kFailed and has no message.
    const CommandLineRun run = RunCommandLineText("1 2 4", ".", full.get());
    EXPECT_EQ(run.ending, Ending::kFailed);
    EXPECT_EQ(run.message, "");
}

// Pieces handed over one by one; before each it notes what the run had written by then.
class Pieces final : public TextPieces {
public:
    // Keeps a reference to out, so the Output must outlive the Pieces.
    Pieces(std::vector<std::string> pieces, const Output& out)
        : pieces_(std::move(pieces))
        , out_(out)
    { }

    // Records the output before every call, including the last one that returns end, so
    // writtenBefore holds one entry more than there are pieces.
    Read Next(std::string& piece) override
    {
        writtenBefore.push_back(out_.Text());
        if (next_ == pieces_.size())
            return end;
        piece = pieces_[next_++];
        return Read::kPiece;
    }
    std::string Problem() const override { return "unreadable"; }

    // What Next returns once the pieces run out; tests set it to kError or kWaiting to simulate a
    // failed read or an input with nothing more yet.
    Read end = Read::kEnd;
    std::vector<std::string> writtenBefore;

private:
    std::vector<std::string> pieces_;
    const Output& out_;
    std::size_t next_ = 0;
};

// A pipe gets each answer as soon as it exists: a system's lines are all written before the
// next piece of input is even asked for.
TEST(CommandLineWindow, WritesEachSystemBeforeReadingOn)
{
    const Output out;
    Pieces pieces({ "1 2 6\n", "1 3", " 6\n" }, out);
    EXPECT_EQ(RunCommandLine(pieces, ".", out.file()).ending, Ending::kDone);
    const std::string first = "\nКоличество уравнений: 1\n1-й коэффициент 1-го уравнения равен: 2\n"
                              "Свободный член 1-го уравнения равен: 6\n\nX(1)=        3.00000\n";
    // Three pieces plus the call that finds no more give 4 records; by the second call the first
    // system has already been written.
    ASSERT_EQ(pieces.writtenBefore.size(), 4u);
    EXPECT_EQ(pieces.writtenBefore[1], first);
    // The second system is not whole until its last value has been followed by a separator.
    EXPECT_EQ(pieces.writtenBefore[2], first);
    // The rest of the output is the second system, solved once its last value is complete.
    EXPECT_EQ(out.Text().substr(first.size()),
        "\nКоличество уравнений: 1\n1-й коэффициент 1-го уравнения равен: 3\n"
        "Свободный член 1-го уравнения равен: 6\n\nX(1)=        2.00000\n");
}

TEST(CommandLineWindow, AReadThatFailsEndsTheRunWithTheReadersWords)
{
    const Output out;
    // "1 2 6" is a whole system and is solved; "2 1" starts a second one, and the read fails after
    // it.
    Pieces pieces({ "1 2 6 2 1 " }, out);
    pieces.end = TextPieces::Read::kError;
    const CommandLineRun run = RunCommandLine(pieces, ".", out.file());
    EXPECT_EQ(run.ending, Ending::kFailed);
    EXPECT_TRUE(run.readFailed);
    EXPECT_EQ(run.message, "unreadable");
    EXPECT_TRUE(out.Text().ends_with("1-й коэффициент 1-го уравнения равен: 1\n"));
}

// Stopped while waiting for input: the lines of the values taken so far are out, and nothing
// is said about the system left unfinished.
TEST(CommandLineWindow, StopsWhileWaiting)
{
    const Output out;
    Pieces pieces({ "1 2 6 2 1 " }, out);
    pieces.end = TextPieces::Read::kWaiting;
    // The stop callback always returns true, so the run stops as soon as the reader reports that
    // it is waiting.
    const CommandLineRun run = RunCommandLine(pieces, ".", out.file(), [] { return true; });
    EXPECT_TRUE(run.stopped);
    EXPECT_EQ(run.message, "");
    EXPECT_TRUE(out.Text().ends_with("1-й коэффициент 1-го уравнения равен: 1\n"));
}

// Pieces handed to the stream, with the values it must give and the line of each.
struct StreamCase {
    const char* name;
    std::vector<std::string> pieces;
    std::vector<std::string> values;
    std::vector<std::size_t> lines;
};

void PrintTo(const StreamCase& c, std::ostream* os)
{
    *os << c.name;
}

class Stream : public testing::TestWithParam<StreamCase> { };

TEST_P(Stream, GivesTheValuesOfSplitValuesWithTheirLines)
{
    const StreamCase& c = GetParam();
    const Output out;
    Pieces pieces(c.pieces, out);
    // The stop callback never stops the stream.
    StreamValues values(pieces, ",", [] { return false; });
    std::vector<std::string> got;
    std::vector<std::size_t> lines;
    while (const auto value = values.Next()) {
        got.emplace_back(*value);
        lines.push_back(values.Line());
    }
    EXPECT_EQ(got, c.values);
    EXPECT_EQ(lines, c.lines);
    // The stream must say it ended because the input ran out.
    EXPECT_EQ(values.Ended(), TextPieces::Read::kEnd);
    // Splitting the joined pieces in one go must give the same values, so the way the text is cut
    // changes nothing.
    std::string whole;
    for (const std::string& piece : c.pieces)
        whole += piece;
    std::vector<std::string> split;
    for (const std::string_view v : SplitValues(whole, ","))
        split.emplace_back(v);
    EXPECT_EQ(got, split);
}

INSTANTIATE_TEST_SUITE_P(Pieces, Stream,
    testing::Values(
        StreamCase { "one_piece", { "2 1,5;3\n4" }, { "2", "1,5", "3", "4" }, { 1, 1, 1, 2 } },
        StreamCase { "value_cut", { "2 1", "0 3\n4" }, { "2", "10", "3", "4" }, { 1, 1, 1, 2 } },
        StreamCase { "value_over_three_pieces", { "1", "2", "3" }, { "123" }, { 1 } },
        StreamCase { "cr_lf_cut", { "1\r", "\n2\r", "\r3" }, { "1", "2", "3" }, { 1, 2, 4 } },
        StreamCase { "separators_only", { " ;\n", "\t;\r\n" }, {}, {} },
        StreamCase { "nothing", {}, {}, {} }),
    [](const auto& info) { return std::string(info.param.name); });

// A value of any length is read whole, however many pieces it takes.
TEST(Stream, ReadsALongValueWhole)
{
    const Output out;
    // 64 pieces of 16384 sevens make one value of 1,048,576 characters, which ends at the space
    // before 8.
    std::vector<std::string> pieces(64, std::string(1 << 14, '7'));
    pieces.push_back(" 8");
    Pieces text(pieces, out);
    StreamValues values(text, ".", [] { return false; });
    const auto first = values.Next();
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, std::string(64 << 14, '7'));
    EXPECT_EQ(values.Next(), std::optional<std::string_view>("8"));
    EXPECT_EQ(values.Next(), std::nullopt);
}

// Nothing is missing before a count; a count of 2 needs 2 × 3 = 6 values; five values leave 1; the
// sixth completes the system and leaves 0.
TEST(ValuesMissing, CountsWhatTheSystemUnderWayStillNeeds)
{
    TranscriptWindow window;
    EntryDialogue dialogue(window);
    EXPECT_EQ(ValuesMissing(dialogue), 0u);
    dialogue.Step("2");
    EXPECT_EQ(ValuesMissing(dialogue), 6u);
    for (const char* value : { "1", "1", "3", "1", "-1" })
        dialogue.Step(value);
    EXPECT_EQ(ValuesMissing(dialogue), 1u);
    dialogue.Step("1");
    EXPECT_EQ(ValuesMissing(dialogue), 0u);
}

} // namespace
} // namespace tebrisol
