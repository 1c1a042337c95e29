// Many values at once: a text split into values, and the values fed to the entry dialogue, one
// step each, as if each had been typed and confirmed. The window's batch entry (a paste, a drop,
// a file) and the command-line mode both feed values through here.
#pragma once

#include "dialogue/entry_dialogue.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tebrisol {

// The values of a text, in order. Fields are separated by runs of characters with codes 0..32
// (blanks, tabs, line breaks of any kind), ";" and ","; a character that is the decimal
// separator never separates. Empty fields are skipped. The views point into `text`.
//   "2\n1\r\n1\t3" -> {"2", "1", "1", "3"}    "1;2;;3" -> {"1", "2", "3"}
//   "1,5 2" with "," -> {"1,5", "2"}          "1,5 2" with "." -> {"1", "5", "2"}
std::vector<std::string_view> SplitValues(std::string_view text, std::string_view separator);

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
    std::size_t left = 0; // values after those, not fed
    std::string error;
};

// Called between steps, every kFeedProgressInterval values and after the last, with the values
// fed so far and the total; returning false cancels the batch after the step just done.
using FeedProgress = std::function<bool(std::size_t fed, std::size_t total)>;
inline constexpr std::size_t kFeedProgressInterval = 256;

// Feeds the values to the dialogue one step each. A refused value stops the batch; its message
// gets a line saying how many values were left (none when it was the last). An overflow in a
// solve stops it too, after the dialogue has returned to the count prompt, and so does any other
// error that escapes a step; the caller says so (FeedEndMessage) and can name outcome.left.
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
//   {"1 2", "3"} -> "1 2\n3";  {"1"} -> "1";  {"", "3"} -> "3";  {"1", "", "3"} -> "1\n\n3"
std::string JoinFileTexts(std::span<const std::string> texts);

// How many values the system under way still needs; 0 at the count prompt.
//   N = 2 just after the count -> 6;  after five of its values -> 1;  solved -> 0
std::size_t ValuesMissing(const EntryDialogue& dialogue);

} // namespace tebrisol
