// Splitting a batch into values and feeding them to the dialogue.
#include "dialogue/value_feed.h"

#include "dialogue/texts.h"
#include "solver/real6.h"

#include <exception>

namespace tebrisol {

std::vector<std::string_view> SplitValues(std::string_view text, std::string_view separator)
{
    const char decimal = DecimalByte(separator);
    std::vector<std::string_view> values;
    std::size_t i = 0;
    while (i < text.size()) {
        // Separator bytes are skipped, then a run of other bytes is taken. Leading, trailing or
        // repeated separators yield no empty values.
        while (i < text.size() && SeparatesValues(text[i], decimal))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !SeparatesValues(text[i], decimal))
            ++i;
        if (i > start)
            values.push_back(text.substr(start, i - start));
    }
    return values;
}

std::size_t LineAt(std::string_view text, std::size_t offset)
{
    std::size_t line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        // CR LF is one line break, counted at its LF.
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++line;
    }
    return line;
}

std::optional<std::string_view> TextValues::Next()
{
    if (next_ == values_.size())
        return std::nullopt;
    return values_[next_++];
}

std::string TextValues::Place() const
{
    // The place is asked for the value that Next() last returned; before any, the place is empty.
    return place_ && next_ > 0 ? place_(next_ - 1) : std::string();
}

FeedOutcome FeedValues(EntryDialogue& dialogue, ValueSource& values, const FeedProgress& progress)
{
    // The scope keeps take-back, abandon, correction and reopen blocked on every way out of the
    // feed.
    const EntryDialogue::BatchScope scope(dialogue);
    FeedOutcome outcome;
    // Made only for a refusal's box: a line for the values left, then the source's place.
    const std::function<std::string()> note = [&values, &outcome] {
        // outcome.left is set before each step, so a refusal's box tells how many values followed
        // the refused one.
        std::string text = outcome.left > 0 ? texts::BatchStopped(outcome.left) : std::string();
        const std::string place = values.Place();
        if (!text.empty() && !place.empty())
            text += '\r';
        return text + place;
    };
    try {
        while (const std::optional<std::string_view> value = values.Next()) {
            ++outcome.fed;
            const std::optional<std::size_t> left = values.Left();
            // A source that cannot tell how many values are left reports 0 and gives progress a
            // total of 0.
            outcome.left = left.value_or(0);
            if (dialogue.Step(*value, note) == EntryDialogue::StepResult::kRefused) {
                outcome.end = FeedOutcome::End::kRefused;
                return outcome;
            }
            const bool last = left && *left == 0;
            const bool report = outcome.fed % kFeedProgressInterval == 0 || last;
            const std::size_t total = left ? outcome.fed + *left : 0;
            // Progress is asked every kFeedProgressInterval values and at the last one. A false
            // answer cancels the feed except at the last value, which ends the feed as kAll
            // anyway.
            if (report && progress && !progress(outcome.fed, total) && !last) {
                outcome.end = FeedOutcome::End::kCancelled;
                return outcome;
            }
        }
    } catch (const FloatingPointOverflow& error) {
        // The overflow comes from an elimination, after which the dialogue is already back at the
        // count prompt.
        outcome.end = FeedOutcome::End::kOverflow;
        outcome.error = error.what();
    } catch (const std::exception& error) {
        // Not the user's input, but it still ends the batch in words, as for a typed step.
        outcome.end = FeedOutcome::End::kFailed;
        outcome.error = error.what();
    }
    return outcome;
}

FeedOutcome FeedValues(
    EntryDialogue& dialogue, std::span<const std::string_view> values, const FeedProgress& progress)
{
    TextValues source(values);
    return FeedValues(dialogue, source, progress);
}

std::string FeedEndMessage(const FeedOutcome& outcome)
{
    switch (outcome.end) {
    case FeedOutcome::End::kOverflow:
        return texts::BatchErrorText(outcome.error, outcome.left);
    case FeedOutcome::End::kFailed:
        return texts::ErrorBoxText(outcome.error);
    case FeedOutcome::End::kCancelled:
        // A cancel with nothing left gives no message.
        return outcome.left > 0 ? texts::BatchStopped(outcome.left) : std::string();
    case FeedOutcome::End::kAll:
    case FeedOutcome::End::kRefused:
        break;
    }
    return {};
}

std::string JoinFileTexts(std::span<const std::string> texts, std::vector<std::size_t>* starts)
{
    std::string all;
    for (const std::string& text : texts) {
        // Texts are joined with one newline between them, and starts records where each begins;
        // e.g. {"1 2", "3"} gives "1 2\n3" with starts {0, 4}.
        if (!all.empty())
            all += '\n';
        if (starts)
            starts->push_back(all.size());
        all += text;
    }
    return all;
}

std::size_t ValuesMissing(const EntryDialogue& dialogue)
{
    if (dialogue.Tag == 0)
        return 0;
    const auto n = static_cast<std::size_t>(dialogue.EqCount);
    // Tag is the number of the value wanted next, so Tag through N(N+1) are missing; e.g. N = 2,
    // Tag 4 gives 6 - 4 + 1 = 3.
    return n * (n + 1) - static_cast<std::size_t>(dialogue.Tag) + 1;
}

} // namespace tebrisol
