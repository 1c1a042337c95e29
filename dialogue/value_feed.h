// Many values at once: a text split into values, and the values fed to the entry dialogue, one
// step each, as if each had been typed and confirmed. The window's batch entry (a paste, a drop,
// a file) and the command-line mode both feed values through here.
#pragma once

#include "dialogue/entry_dialogue.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tebrisol {

// Whether a character ends a value: those with codes 0..32 (blanks, tabs, line breaks of any
// kind), ";" and ","; but never the decimal separator, `decimal` when it is one byte, else 0.
//   (' ', '.') -> true;  (',', '.') -> true;  (',', ',') -> false;  ('5', '.') -> false
constexpr bool SeparatesValues(char c, char decimal)
{
    if (c == decimal)
        return false;
    return static_cast<unsigned char>(c) <= 32 || c == ';' || c == ',';
}

// The byte SeparatesValues() keeps from separating for a decimal separator: only a one-byte
// one can clash with ";" or ",".
constexpr char DecimalByte(std::string_view separator)
{
    return separator.size() == 1 ? separator.front() : '\0';
}

// The values of a text, in order, split where SeparatesValues() says. Empty fields are skipped.
// The views point into `text`.
//   "2\n1\r\n1\t3" -> {"2", "1", "1", "3"}    "1;2;;3" -> {"1", "2", "3"}
//   "1,5 2" with "," -> {"1,5", "2"}          "1,5 2" with "." -> {"1", "5", "2"}
std::vector<std::string_view> SplitValues(std::string_view text, std::string_view separator);

// The line a place in a text is on, from 1: LF, CR and CR LF each end a line.
//   ("1\n2", 2) -> 2;  ("1\r\n2", 3) -> 2;  ("1\r2", 2) -> 2;  ("1 2", 2) -> 1
std::size_t LineAt(std::string_view text, std::size_t offset);

// Where the values of a batch come from, one at a time.
class ValueSource {
public:
    virtual ~ValueSource() = default;
    // The next value, or none when there are no more; it stays valid until the next call.
    virtual std::optional<std::string_view> Next() = 0;
    // How many values are left after the last one Next() gave: known for a text in memory,
    // none for a stream.
    virtual std::optional<std::size_t> Left() const = 0;
    // A line saying where the last value came from, for a refusal's box; empty for none.
    virtual std::string Place() const { return {}; }
};

// The values of a text in memory (SplitValues()); `place`, if given, says where value i (from
// 0) came from.
class TextValues final : public ValueSource {
public:
    explicit TextValues(std::span<const std::string_view> values,
        std::function<std::string(std::size_t index)> place = {})
        : values_(values)
        , place_(std::move(place))
    { }

    std::optional<std::string_view> Next() override;
    std::optional<std::size_t> Left() const override { return values_.size() - next_; }
    std::string Place() const override;

private:
    std::span<const std::string_view> values_;
    std::function<std::string(std::size_t)> place_;
    std::size_t next_ = 0;
};

struct FeedOutcome {
    enum class End {
        kAll, // every value was fed
        kRefused, // a value was refused (its message named the values left)
        kOverflow, // a solve overflowed; `error` holds the error's message
        kFailed, // another error escaped a step (out of memory); `error` holds its message
        kCancelled, // progress said stop
    };
    End end = End::kAll;
    std::size_t fed = 0; // values handed to the dialogue, a refused one included
    std::size_t left = 0; // values after those, not fed (0 for a stream, which does not know)
    std::string error;
};

// Called between steps, every kFeedProgressInterval values and after the last, with the values
// fed so far and the total (0 for a stream); returning false cancels the batch after the step
// just done.
using FeedProgress = std::function<bool(std::size_t fed, std::size_t total)>;
inline constexpr std::size_t kFeedProgressInterval = 256;

// Feeds the values to the dialogue one step each. A refused value stops the batch; its message
// gets a line saying how many values were left (none when it was the last, or for a stream)
// and the source's Place() line. An overflow in a solve stops it too, after the dialogue has
// returned to the count prompt, and so does any other error that escapes a step; the caller
// says so (FeedEndMessage) and can name outcome.left.
FeedOutcome FeedValues(
    EntryDialogue& dialogue, ValueSource& values, const FeedProgress& progress = {});
// The same for values in memory, without a place.
FeedOutcome FeedValues(EntryDialogue& dialogue, std::span<const std::string_view> values,
    const FeedProgress& progress = {});

// What the end of a batch says beyond the dialogue's own boxes; empty for nothing:
//   kAll, kRefused (its box has said it) -> ""
//   kOverflow, left 2 -> "Floating point overflow.\nОстальные значения не приняты: 2."
//   kFailed -> its error's box text, "std::bad_alloc."
//   kCancelled, left 5 -> "Остальные значения не приняты: 5.";  left 0 -> ""
std::string FeedEndMessage(const FeedOutcome& outcome);

// The texts of several files as one batch: a line break between two, so that the last value of
// one does not run into the first of the next, and none while nothing has been joined yet.
// `starts`, if given, gets where each text begins in the result.
//   {"1 2", "3"} -> "1 2\n3", starts {0, 4};  {"1"} -> "1";  {"", "3"} -> "3", starts {0, 0}
//   {"1", "", "3"} -> "1\n\n3", starts {0, 2, 3}
std::string JoinFileTexts(
    std::span<const std::string> texts, std::vector<std::size_t>* starts = nullptr);

// How many values the system under way still needs; 0 at the count prompt.
//   N = 2 just after the count -> 6;  after five of its values -> 1;  solved -> 0
std::size_t ValuesMissing(const EntryDialogue& dialogue);

} // namespace tebrisol
