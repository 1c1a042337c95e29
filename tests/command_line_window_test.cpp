// The command-line mode's window and a whole text through it: what standard output gets, the
// exit status and the message for standard error.
#include "cli/command_line_window.h"
#include "dialogue/texts.h"
#include "dialogue/value_feed.h"
#include "tests/transcript/transcript_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace tebrisol {
namespace {

// What a run wrote to its stream.
class Output {
public:
    std::FILE* file() const { return file_.get(); }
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
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_ { std::tmpfile(), &std::fclose };
};

struct TextCase {
    const char* name;
    const char* text;
    const char* separator;
    std::string out;
    int status;
    std::string message;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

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

const std::string kCountAndOne = "\n"
                                 "Количество уравнений: 2\n"
                                 "1-й коэффициент 1-го уравнения равен: 1\n";

class Text : public testing::TestWithParam<TextCase> { };

TEST_P(Text, GivesTheLinesTheStatusAndTheMessage)
{
    const TextCase& c = GetParam();
    const Output out;
    const CommandLineRun run = RunCommandLineText(c.text, c.separator, out.file());
    EXPECT_EQ(out.Text(), c.out);
    EXPECT_EQ(ExitStatus(run.ending), c.status);
    EXPECT_EQ(run.message, c.message);
}

INSTANTIATE_TEST_SUITE_P(Runs, Text,
    testing::Values(TextCase { "solved_then_undefined", "2 1 1 3\n1 -1 1\n1 0 1\n", ".",
                        kTwoSystemsOut, 0, "" },
        TextCase { "nothing", " \n", ".", "", 0, "" },
        TextCase { "comma_separator", "1;1,5;3", ",",
            "\nКоличество уравнений: 1\n1-й коэффициент 1-го уравнения равен: 1,5\n"
            "Свободный член 1-го уравнения равен: 3\n\nX(1)=        2.00000\n",
            0, "" },
        TextCase { "refused_value", "2 1 x 3", ".", kCountAndOne, 1,
            "Ошибочный ввод числа x\nОстальные значения не приняты: 1." },
        TextCase { "refused_last_value", "2 1 x", ".", kCountAndOne, 1, "Ошибочный ввод числа x" },
        TextCase { "refused_count", "0 1", ".", "", 1,
            "Кол-во уравнений должно быть натуральным числом\nв пределе 1..100.\n"
            "Остальные значения не приняты: 1." },
        // The pivot's reciprocal, 2^127, does not fit a Real6.
        TextCase { "overflow", "1 5.877471754111437539843682686111228389093e-39 1 1 2", ".",
            "\nКоличество уравнений: 1\n"
            "1-й коэффициент 1-го уравнения равен: 5.877471754111437539843682686111228389093e-39\n"
            "Свободный член 1-го уравнения равен: 1\n",
            1, "Floating point overflow.\nОстальные значения не приняты: 2." },
        TextCase { "overflow_at_the_end", "1 5.877471754111437539843682686111228389093e-39 1", ".",
            "\nКоличество уравнений: 1\n"
            "1-й коэффициент 1-го уравнения равен: 5.877471754111437539843682686111228389093e-39\n"
            "Свободный член 1-го уравнения равен: 1\n",
            1, "Floating point overflow." },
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
    std::string text;
    for (int system = 0; system < 40; ++system) {
        text += "20\n";
        for (int e = 1; e <= 20; ++e)
            for (int c = 1; c <= 21; ++c)
                text += (c == e || c == 21 ? "1.25" : "0") + std::string("\n");
    }
    TranscriptWindow transcript;
    EntryDialogue dialogue(transcript);
    const auto values = SplitValues(text, ".");
    ASSERT_EQ(FeedValues(dialogue, values).end, FeedOutcome::End::kAll);
    std::string expected;
    for (const std::string& line : transcript.TakeLines())
        if (line == "log" || line.starts_with("log "))
            expected += line.substr(std::min<std::size_t>(line.size(), 4)) + '\n';
    ASSERT_GT(expected.size(), 200'000u);

    const Output out;
    EXPECT_EQ(RunCommandLineText(text, ".", out.file()).ending, Ending::kDone);
    EXPECT_EQ(out.Text(), expected);
}

TEST(CommandLineWindow, OutputThatCannotBeWrittenFailsTheRunSilently)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> full(
        std::fopen("/dev/full", "w"), &std::fclose);
    ASSERT_TRUE(full);
    const CommandLineRun run = RunCommandLineText("1 2 4", ".", full.get());
    EXPECT_EQ(run.ending, Ending::kFailed);
    EXPECT_EQ(run.message, "");
}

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
