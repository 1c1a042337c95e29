// Fuzz target: one session of the entry dialogue, with the dialogue's invariants checked after
// every step.
//
// Input: the first byte picks the decimal separator (fuzz_support.h); the rest is records, so
// that a few bytes can enter and solve a whole system of up to 100 equations:
//   text   L (0x00..0x7E), then L bytes        one input text, typed and confirmed
//          0x7F, lo, hi, then lo + 256 hi bytes  a longer one (hi below 0xFF)
//   undo   0x7F, c, 0xFF                        bit 0 of c clear: a take-back; set: an
//                                              abandon, answered Yes if bit 1 is set (bit 2
//                                              of c clear)
//   mend   0x7F, c, 0xFF with bit 2 of c set    bit 0 clear: a reopen; set: a correction,
//                                              followed by lo, hi and a text: value number
//                                              (lo + 256 hi) mod (N(N+1) + 1) + 1 of the
//                                              system shown is corrected to the text
//   text of a correction: t below 0x80, then t bytes; or t = 0x80 + a value code's bits 0..3
//                                              (for 15, the number's two bytes follow)
//   fill   0x80 + k, then k + 1 value codes    types the codes' texts in turn, round after
//                                              round, until the system being entered is solved
//                                              (from the count step, the first accepted count
//                                              starts one), or until a round changes nothing
//   code   bits 0..3 pick a text of kValueTexts, or 15: the next two bytes make a number
//          (its mantissa grows by one each round); bits 4..7 type it 1..16 times
// A record cut short by the end of the input takes what is there.
#include "dialogue/entry_dialogue.h"
#include "dialogue/system_view.h"
#include "dialogue/texts.h"
#include "fuzz/fuzz_support.h"
#include "solver/number_text.h"
#include "solver/result_text.h"
#include "solver/solve_phase.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace texts = tebrisol::texts;

// The window operations of one step as "kind text" lines. Under the sanitizers allocations are
// most of what a step of this target costs, so the lines keep their buffers from step to step.
class Ops {
public:
    void Clear() { size_ = 0; }
    bool Empty() const { return size_ == 0; }

    Ops& Add(std::string_view kind, std::string_view text = {})
    {
        if (size_ == lines_.size())
            lines_.emplace_back();
        std::string& line = lines_[size_++];
        line.assign(kind);
        if (!text.empty())
            line.append(1, ' ').append(text);
        return *this;
    }

    // Every step that reads a text ends like this.
    Ops& ClearAndFocus() { return Add("clear").Add("focus"); }

    friend bool operator==(const Ops& a, const Ops& b)
    {
        return a.size_ == b.size_
            && std::equal(a.lines_.begin(), a.lines_.begin() + a.size_, b.lines_.begin());
    }

private:
    std::vector<std::string> lines_;
    std::size_t size_ = 0;
};

// Keeps what the user sees (prompt, caption, the end of the log) and the operations of the
// current step.
class ScreenWindow final : public tebrisol::WindowOperations {
public:
    std::string input;
    std::string prompt { texts::kCountPrompt };
    std::string caption { texts::kTitle };
    std::size_t log_lines = 0;
    std::string last_log_line;
    Ops ops;
    // Called as the caption turns to "Thinking": the last value is stored, nothing is solved yet.
    std::function<void()> before_solving;

    std::string InputText() override { return input; }
    void ClearInput() override
    {
        input.clear();
        ops.Add("clear");
    }
    void FocusInput() override { ops.Add("focus"); }
    void SetPrompt(std::string_view text) override
    {
        prompt = text;
        ops.Add("prompt", text);
    }
    void AppendLog(std::string_view line) override
    {
        ++log_lines;
        last_log_line = line;
        ops.Add("log", line);
    }
    void SetCaption(std::string_view text) override
    {
        caption = text;
        ops.Add("caption", text);
        if (text == texts::kThinking && before_solving)
            before_solving();
    }
    void Beep() override { ops.Add("beep"); }
    void ShowMessage(std::string_view text) override { ops.Add("message", text); }
};

using tebrisol::Position;

// Value number p of a system of n equations, worked out another way than the dialogue's
// PositionOf, so that the two check each other: the remainder, with 0 meaning the free term.
Position ExpectedPosition(int p, int n)
{
    int column = p % (n + 1);
    if (column == 0)
        column = n + 1;
    return { column, (p - column) / (n + 1) + 1 };
}

// The prompt that asks for what the next step takes.
std::string PromptFor(int tag, int n)
{
    if (tag == 0)
        return std::string(texts::kCountPrompt);
    const Position at = ExpectedPosition(tag, n);
    return at.column == n + 1 ? texts::FreeTermPrompt(at.equation)
                              : texts::CoefficientPrompt(at.column, at.equation);
}

std::string ValueLine(Position at, int n, std::string_view s)
{
    return at.column == n + 1 ? texts::FreeTermLine(at.equation, s)
                              : texts::CoefficientLine(at.column, at.equation, s);
}

bool SameTable(const tebrisol::CoefficientTable& a, const tebrisol::CoefficientTable& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The dialogue's state before a step.
struct Before {
    std::int32_t tag;
    std::int32_t count;
    std::int32_t column;
    std::int32_t equation;
    std::size_t log_lines;
};

class Session {
public:
    explicit Session(std::string separator)
    {
        dialogue_.SetDecimalSeparator(std::move(separator));
        // Every value of the system went to its own cell and nowhere else.
        window_.before_solving = [this] { FUZZ_CHECK(SameTable(dialogue_.Matrix, table_)); };
    }

    void Type(std::string_view line)
    {
        const Before before = Now();
        const std::string s(tebrisol::TrimBlanks(line));
        const int n = before.count;
        const bool last_value = before.tag != 0 && before.tag >= n * (n + 1);
        // What the step should store goes into table_ first, to compare the table with it.
        // EqCount means nothing while Tag is 0 (it may hold a refused count).
        Position at { 0, 0 };
        bool accepted = false;
        if (before.tag != 0) {
            at = last_value ? Position { n + 1, n } : ExpectedPosition(before.tag, n);
            accepted = !s.empty() && Accepts(s, at);
        }

        window_.input = line;
        window_.ops.Clear();
        bool overflow = false;
        try {
            dialogue_.Step();
        } catch (const tebrisol::FloatingPointOverflow&) {
            overflow = true;
        }

        // Only the elimination may throw, and it runs in the final step alone.
        FUZZ_CHECK(!overflow || (last_value && accepted));
        if (s.empty())
            CheckIgnored(before);
        else if (before.tag == 0)
            CheckCount(before, s);
        else if (!last_value)
            CheckValue(before, at, s, accepted);
        else
            CheckFinal(before, s, accepted, overflow);
        CheckAlways();
    }

    void TakeBack()
    {
        const Before before = Now();
        window_.ops.Clear();
        const bool taken = dialogue_.TakeBack();
        FUZZ_CHECK(taken == (before.tag != 0));
        if (!taken) {
            CheckIgnored(before);
        } else if (before.tag == 1) {
            ExpectDropped(texts::TakenBackLine(texts::CountLine(before.count)), before);
        } else {
            const int p = before.tag - 1;
            const Position at = ExpectedPosition(p, before.count);
            // The value stays in its cell until it is typed again.
            FUZZ_CHECK(SameCell(at));
            expected_.Clear();
            expected_.Add("log", texts::TakenBackLine(ValueLine(at, before.count, texts_.back())))
                .Add("prompt", PromptFor(p, before.count))
                .Add("focus");
            FUZZ_CHECK(window_.ops == expected_);
            FUZZ_CHECK(dialogue_.Tag == p && dialogue_.EqCount == before.count);
            texts_.pop_back();
        }
        CheckAlways();
    }

    void Abandon(bool yes)
    {
        const Before before = Now();
        window_.ops.Clear();
        const bool asks = before.tag > 1;
        const bool dropped = dialogue_.Abandon([&](std::string_view question) {
            FUZZ_CHECK(asks);
            window_.ops.Add("question", question);
            return yes;
        });
        FUZZ_CHECK(dropped == (before.tag != 0 && (yes || !asks)));
        if (dropped) {
            ExpectDropped(texts::kSystemAbandoned, before, asks);
        } else if (asks) {
            expected_.Clear();
            expected_.Add("question", texts::AbandonQuestion(before.tag - 1));
            FUZZ_CHECK(window_.ops == expected_);
            FUZZ_CHECK(dialogue_.Tag == before.tag);
        } else {
            CheckIgnored(before);
        }
        CheckAlways();
    }

    // Value number pick mod (N(N+1) + 1) + 1 of the system shown: one past the last is
    // outside it.
    void Correct(unsigned pick, std::string_view line)
    {
        const Before before = Now();
        const int n = tebrisol::SystemView(dialogue_).Equations();
        const int p = static_cast<int>(pick % static_cast<unsigned>(n * (n + 1) + 1)) + 1;
        const Position at = ExpectedPosition(p, std::max(n, 1));
        const std::string s(tebrisol::TrimBlanks(line));
        const bool solved = before.tag == 0;
        const bool correctable = n > 0 && p <= static_cast<int>(texts_.size());
        // Stored where the step should store it: the table while entering, else the system as
        // entered, which the table gets back before it is solved again.
        tebrisol::CoefficientTable& values = solved ? entered_table_ : table_;
        const bool accepted = correctable && !s.empty() && Accepts(s, at, values);
        if (accepted && solved)
            table_ = entered_table_;
        const auto revision = tebrisol::SystemView(dialogue_).Revision();

        window_.input = "typing";
        window_.ops.Clear();
        bool overflow = false;
        try {
            dialogue_.Correct(at, line);
        } catch (const tebrisol::FloatingPointOverflow&) {
            overflow = true;
        }

        FUZZ_CHECK(!overflow || (accepted && solved));
        // The input field is the user's: no correction clears it.
        FUZZ_CHECK(window_.input == "typing");
        FUZZ_CHECK(dialogue_.CurColumn == before.column);
        FUZZ_CHECK(dialogue_.CurEquation == before.equation);
        FUZZ_CHECK(dialogue_.Tag == before.tag);
        if (!correctable || s.empty()) {
            CheckIgnored(before);
            FUZZ_CHECK(tebrisol::SystemView(dialogue_).Revision() == revision);
        } else if (!accepted) {
            expected_.Clear();
            expected_.Add("beep").Add("message", texts::BadValue(s));
            FUZZ_CHECK(window_.ops == expected_);
            FUZZ_CHECK(window_.log_lines == before.log_lines);
            // After a solve, the next reopen or solve compares the values as entered.
            if (!solved)
                FUZZ_CHECK(SameCell(at));
        } else {
            texts_[p - 1] = s;
            expected_.Clear();
            expected_.Add("log", texts::CorrectedLine(ValueLine(at, n, s)));
            if (solved) {
                FUZZ_CHECK(dialogue_.EqCount == n);
                ExpectSolve(n, overflow);
            } else {
                FUZZ_CHECK(SameCell(at));
            }
            FUZZ_CHECK(window_.ops == expected_);
            FUZZ_CHECK(tebrisol::SystemView(dialogue_).Cell(at.column, at.equation) == s);
        }
        CheckAlways();
    }

    void Reopen()
    {
        const Before before = Now();
        const int n = tebrisol::SystemView(dialogue_).Equations();
        window_.ops.Clear();
        const bool reopened = dialogue_.Reopen();
        FUZZ_CHECK(reopened == (before.tag == 0 && n > 0));
        if (!reopened) {
            CheckIgnored(before);
        } else {
            expected_.Clear();
            expected_.Add("log", texts::TakenBackLine(texts::FreeTermLine(n, texts_.back())))
                .Add("prompt", texts::FreeTermPrompt(n))
                .Add("focus");
            FUZZ_CHECK(window_.ops == expected_);
            FUZZ_CHECK(dialogue_.Tag == n * (n + 1) && dialogue_.EqCount == n);
            // The system as entered is back in the table, the last free term still in its cell.
            FUZZ_CHECK(SameTable(dialogue_.Matrix, entered_table_));
            table_ = entered_table_;
            texts_.pop_back();
        }
        CheckAlways();
    }

    // Comparing the whole table after every step would cost more than the step; each step
    // compares the cell it should write, and the whole table is compared here and before
    // each elimination.
    void Finish()
    {
        FUZZ_CHECK(SameTable(dialogue_.Matrix, table_));
        const tebrisol::SystemView view(dialogue_);
        const int n = view.Equations();
        for (int p = 1; p <= static_cast<int>(texts_.size()); ++p) {
            const Position at = ExpectedPosition(p, n);
            FUZZ_CHECK(view.Cell(at.column, at.equation) == texts_[p - 1]);
        }
    }

    std::int32_t Tag() const { return dialogue_.Tag; }

private:
    Before Now() const
    {
        return { dialogue_.Tag, dialogue_.EqCount, dialogue_.CurColumn, dialogue_.CurEquation,
            window_.log_lines };
    }

    // The system is gone and the count is asked for, after the question when one came first.
    void ExpectDropped(std::string_view line, const Before& before, bool question = false)
    {
        expected_.Clear();
        if (question)
            expected_.Add("question", texts::AbandonQuestion(before.tag - 1));
        expected_.Add("log", line).Add("prompt", texts::kCountPrompt).Add("focus");
        FUZZ_CHECK(window_.ops == expected_);
        FUZZ_CHECK(dialogue_.Tag == 0);
        texts_.clear();
        FUZZ_CHECK(tebrisol::SystemView(dialogue_).Equations() == 0);
    }

    // Between any two steps. The log can only be appended to through the window, so that it
    // only grows is checked by the exact lines each step must append.
    void CheckAlways()
    {
        const int tag = dialogue_.Tag;
        const int n = dialogue_.EqCount;
        FUZZ_CHECK(tag >= 0);
        if (tag != 0) {
            FUZZ_CHECK(n >= 1 && n <= 100);
            FUZZ_CHECK(tag <= n * (n + 1));
        }
        FUZZ_CHECK(window_.prompt == PromptFor(tag, n));
        FUZZ_CHECK(window_.caption == texts::kTitle);

        // The view shows the values taken, the last one's text where it went, and the cell
        // the prompt asks for.
        const tebrisol::SystemView view(dialogue_);
        FUZZ_CHECK(dialogue_.CanTakeBack() == (tag != 0));
        // A solved system is kept whole until the next count.
        FUZZ_CHECK(dialogue_.CanReopen() == (tag == 0 && view.Equations() > 0));
        if (tag == 0 && view.Equations() > 0)
            FUZZ_CHECK(view.ValuesTaken() == view.Equations() * (view.Equations() + 1));
        FUZZ_CHECK(view.ValuesTaken() == static_cast<int>(texts_.size()));
        if (!texts_.empty()) {
            const Position last = ExpectedPosition(view.ValuesTaken(), view.Equations());
            FUZZ_CHECK(view.Cell(last.column, last.equation) == texts_.back());
        }
        const auto next = view.Next();
        FUZZ_CHECK(next.has_value() == (tag != 0));
        if (tag != 0) {
            FUZZ_CHECK(view.Equations() == n && view.ValuesTaken() == tag - 1);
            const Position at = ExpectedPosition(tag, n);
            FUZZ_CHECK(next->column == at.column && next->equation == at.equation);
            FUZZ_CHECK(view.Cell(at.column, at.equation).empty());
            FUZZ_CHECK(view.Outcome() == tebrisol::SolveOutcome::kNone);
        }
    }

    bool SameCell(Position at) const
    {
        return dialogue_.Matrix.At(at.column, at.equation) == table_.At(at.column, at.equation);
    }

    void CheckIgnored(const Before& before)
    {
        FUZZ_CHECK(window_.ops.Empty());
        FUZZ_CHECK(dialogue_.Tag == before.tag && dialogue_.EqCount == before.count);
        FUZZ_CHECK(dialogue_.CurColumn == before.column);
        FUZZ_CHECK(dialogue_.CurEquation == before.equation);
    }

    // A refused text changes nothing the user or the next step could see.
    void CheckRefused(const Before& before, std::string_view message)
    {
        expected_.Clear();
        expected_.Add("beep").Add("message", message).ClearAndFocus();
        FUZZ_CHECK(window_.ops == expected_);
        // With Tag unchanged, the check of the prompt after every step covers the prompt.
        FUZZ_CHECK(dialogue_.Tag == before.tag);
        FUZZ_CHECK(window_.log_lines == before.log_lines);
    }

    void CheckCount(const Before& before, const std::string& s)
    {
        const auto n = tebrisol::ParseWholeNumber(s);
        FUZZ_CHECK(dialogue_.CurColumn == before.column);
        FUZZ_CHECK(dialogue_.CurEquation == before.equation);
        if (!n || *n < 1 || *n > 100) {
            CheckRefused(before, texts::kBadCount);
            return;
        }
        expected_.Clear();
        expected_.Add("prompt", texts::CoefficientPrompt(1, 1))
            .Add("log")
            .Add("log", texts::CountLine(*n))
            .ClearAndFocus();
        FUZZ_CHECK(window_.ops == expected_);
        FUZZ_CHECK(dialogue_.Tag == 1 && dialogue_.EqCount == *n);
        texts_.clear();
    }

    // Stores into table (table_ unless named) as the step should into its own table.
    bool Accepts(const std::string& s, Position at) { return Accepts(s, at, table_); }
    bool Accepts(const std::string& s, Position at, tebrisol::CoefficientTable& table)
    {
        const auto value = tebrisol::ParseRealNumber(s, dialogue_.DecimalSeparator());
        if (!value)
            return false;
        try {
            table[at.column][at.equation].Store(*value);
        } catch (const tebrisol::FloatingPointOverflow&) {
            return false;
        }
        return true;
    }

    void CheckValue(const Before& before, Position at, const std::string& s, bool accepted)
    {
        const int n = before.count;
        // The position is worked out before the text is read, so a refused value leaves it
        // naming the value that was refused.
        FUZZ_CHECK(dialogue_.CurColumn == at.column && dialogue_.CurEquation == at.equation);
        FUZZ_CHECK(dialogue_.EqCount == before.count);
        // Accepted, the value is in the cell the prompt named; refused, the cell is as it was.
        FUZZ_CHECK(SameCell(at));
        if (!accepted) {
            CheckRefused(before, texts::BadValue(s));
            return;
        }
        // The prompt's text is checked after every step.
        expected_.Clear();
        expected_.Add("log", ValueLine(at, n, s)).Add("prompt", window_.prompt).ClearAndFocus();
        FUZZ_CHECK(window_.ops == expected_);
        FUZZ_CHECK(dialogue_.Tag == before.tag + 1);
        texts_.push_back(s);
    }

    void CheckFinal(const Before& before, const std::string& s, bool accepted, bool overflow)
    {
        const int n = before.count;
        FUZZ_CHECK(before.tag == n * (n + 1));
        FUZZ_CHECK(dialogue_.CurColumn == before.column);
        FUZZ_CHECK(dialogue_.CurEquation == before.equation);
        FUZZ_CHECK(dialogue_.EqCount == before.count);
        if (!accepted) {
            FUZZ_CHECK(SameCell({ n + 1, n }));
            CheckRefused(before, texts::BadValue(s));
            return;
        }
        FUZZ_CHECK(dialogue_.Tag == 0);
        entered_table_ = table_;
        texts_.push_back(s);
        expected_.Clear();
        expected_.Add("log", texts::FreeTermLine(n, s));
        ExpectSolve(n, overflow);
        expected_.ClearAndFocus();
        FUZZ_CHECK(window_.ops == expected_);
    }

    // Adds what a solve of n equations logs, from the caption on, to expected_, and checks the
    // view's outcome and the results.
    void ExpectSolve(int n, bool overflow)
    {
        // The elimination rewrites the table; the next system starts from what it left.
        table_ = dialogue_.Matrix;
        const tebrisol::SystemView view(dialogue_);
        expected_.Add("caption", texts::kThinking);
        if (overflow)
            FUZZ_CHECK(view.Outcome() == tebrisol::SolveOutcome::kNone);
        if (!overflow) {
            expected_.Add("log");
            if (window_.last_log_line == texts::kUndefinedSolution) {
                expected_.Add("log", texts::kUndefinedSolution);
                FUZZ_CHECK(view.Outcome() == tebrisol::SolveOutcome::kUndefined);
            } else {
                FUZZ_CHECK(view.Outcome() == tebrisol::SolveOutcome::kSolved);
                // The listing shows the solution column of the reduced table.
                for (int m = 1; m <= n; ++m) {
                    const std::string text
                        = tebrisol::FormatResult(dialogue_.Matrix.At(n + 1, m).Load());
                    expected_.Add("log", texts::UnknownLine(m, text));
                    FUZZ_CHECK(view.Result(m) == tebrisol::TrimBlanks(text));
                }
                FUZZ_CHECK(dialogue_.ResultText
                    == tebrisol::FormatResult(dialogue_.Matrix.At(n + 1, n).Load()));
            }
        }
        expected_.Add("caption", texts::kTitle).Add("prompt", texts::kCountPrompt);
    }

    ScreenWindow window_;
    tebrisol::EntryDialogue dialogue_ { window_ };
    // The table as it should be: the cells the accepted values went to, the rest as the last
    // elimination left them.
    tebrisol::CoefficientTable table_;
    // table_ as the last solve found it: the system as entered, which corrections change.
    tebrisol::CoefficientTable entered_table_;
    // The texts of the values the system being entered (or last solved) has taken.
    std::vector<std::string> texts_;
    Ops expected_;
};

// Texts of the value codes; "S" stands for the decimal separator.
constexpr std::string_view kValueTexts[15] = { "0", "1", "-1", "2", "3", "0S5", "-7S25", "1e-30",
    "1e30", "1S7e38", "-1e38", "1e-39", "1e39", "x", "  " };

// One value code of a fill record, with its number's two bytes for code 15.
struct Code {
    unsigned char code;
    signed char mantissa;
    signed char scale;
};

// The code's text in round r of its fill. A number's mantissa grows by one each round, so the
// rows of a long system are not copies of each other (a periodic fill has a low rank).
std::string CodeText(const Code& c, int round, const std::string& separator)
{
    std::string text;
    if ((c.code & 0xF) == 15) {
        // Mantissa digits, a decimal and an exponent over the whole Real6 range and past it.
        text = std::to_string(c.mantissa + round) + "S" + std::to_string(c.scale & 7) + "e"
            + std::to_string(c.scale / 3);
    } else {
        text = kValueTexts[c.code & 0xF];
    }
    for (std::size_t at = text.find('S'); at != std::string::npos; at = text.find('S', at))
        text.replace(at, 1, separator);
    return text;
}

// A fill record: its codes typed in turn until the system is solved or a round does nothing.
void Fill(Session& session, const std::vector<Code>& codes, const std::string& separator)
{
    if (codes.empty())
        return;
    bool entering = session.Tag() != 0;
    for (int round = 0;; ++round) {
        const std::int32_t round_start = session.Tag();
        for (const Code& c : codes) {
            const std::string text = CodeText(c, round, separator);
            for (int repeat = (c.code >> 4) + 1; repeat > 0; --repeat) {
                session.Type(text);
                if (session.Tag() != 0)
                    entering = true;
                else if (entering)
                    return; // solved, undefined or overflowed: back at the count
            }
        }
        if (session.Tag() == round_start)
            return;
    }
}

// A value code and, for code 15, its number's two bytes, taken off the input.
Code TakeCode(std::string_view& input, unsigned char code)
{
    Code c { code, 0, 0 };
    if ((c.code & 0xF) == 15) {
        c.mantissa = static_cast<signed char>(input.size() > 0 ? input[0] : 0);
        c.scale = static_cast<signed char>(input.size() > 1 ? input[1] : 0);
        input.remove_prefix(std::min<std::size_t>(2, input.size()));
    }
    return c;
}

// A correction record after its 0x7F, c, 0xFF: the value's two bytes, then its text.
void Mend(Session& session, std::string_view& input, const std::string& separator)
{
    const auto byte = [&input]() -> unsigned char {
        if (input.empty())
            return 0;
        const auto b = static_cast<unsigned char>(input.front());
        input.remove_prefix(1);
        return b;
    };
    const unsigned lo = byte();
    const unsigned pick = lo + 256u * byte();
    const unsigned char t = byte();
    if (t >= 0x80) {
        session.Correct(pick, CodeText(TakeCode(input, t), 0, separator));
        return;
    }
    const std::size_t length = std::min<std::size_t>(t, input.size());
    session.Correct(pick, input.substr(0, length));
    input.remove_prefix(length);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    std::string_view input = tebrisol::fuzz::AsText(data, size);
    // Two tables of 60 KB: too much for the stack under the sanitizers, and as a fresh heap
    // block per input they would be mapped and unmapped every time.
    static std::optional<Session> session;
    const std::string separator = tebrisol::fuzz::TakeSeparator(input);
    session.emplace(separator);
    while (!input.empty()) {
        const auto op = static_cast<unsigned char>(input.front());
        input.remove_prefix(1);
        if (op < 0x80) {
            std::size_t length = op;
            if (op == 0x7F) {
                const auto lo = static_cast<unsigned char>(input.size() > 0 ? input[0] : 0);
                const auto hi = static_cast<unsigned char>(input.size() > 1 ? input[1] : 0);
                input.remove_prefix(std::min<std::size_t>(2, input.size()));
                if (hi == 0xFF && (lo & 4) != 0) {
                    if ((lo & 1) == 0)
                        session->Reopen();
                    else
                        Mend(*session, input, separator);
                    continue;
                }
                if (hi == 0xFF) {
                    if ((lo & 1) == 0)
                        session->TakeBack();
                    else
                        session->Abandon((lo & 2) != 0);
                    continue;
                }
                length = lo + 256u * hi;
            }
            length = std::min(length, input.size());
            session->Type(input.substr(0, length));
            input.remove_prefix(length);
            continue;
        }
        std::vector<Code> codes;
        for (int k = (op & 0x7F) + 1; k > 0 && !input.empty(); --k) {
            const auto code = static_cast<unsigned char>(input.front());
            input.remove_prefix(1);
            codes.push_back(TakeCode(input, code));
        }
        Fill(*session, codes, separator);
    }
    session->Finish();
    return 0;
}
