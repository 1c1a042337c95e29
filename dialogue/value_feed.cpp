// Splitting a batch into values and feeding them to the dialogue.
#include "dialogue/value_feed.h"

#include "dialogue/texts.h"
#include "solver/real6.h"

#include <exception>

namespace tebrisol {

std::vector<std::string_view> SplitValues(std::string_view text, std::string_view separator)
{
    // The decimal separator is one character, so only a one-byte one can clash with ";" or ",".
    const char decimal = separator.size() == 1 ? separator.front() : '\0';
    const auto separates = [decimal](char c) {
        if (c == decimal)
            return false;
        return static_cast<unsigned char>(c) <= 32 || c == ';' || c == ',';
    };
    std::vector<std::string_view> values;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && separates(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !separates(text[i]))
            ++i;
        if (i > start)
            values.push_back(text.substr(start, i - start));
    }
    return values;
}

FeedOutcome FeedValues(
    EntryDialogue& dialogue, std::span<const std::string_view> values, const FeedProgress& progress)
{
    const EntryDialogue::BatchScope scope(dialogue);
    FeedOutcome outcome;
    const std::size_t total = values.size();
    std::string note;
    while (outcome.fed < total) {
        const std::string_view value = values[outcome.fed++];
        outcome.left = total - outcome.fed;
        note = outcome.left > 0 ? texts::BatchStopped(outcome.left) : std::string();
        try {
            if (dialogue.Step(value, note) == EntryDialogue::StepResult::kRefused) {
                outcome.end = FeedOutcome::End::kRefused;
                return outcome;
            }
            const bool report = outcome.fed % kFeedProgressInterval == 0 || outcome.left == 0;
            if (report && progress && !progress(outcome.fed, total) && outcome.left > 0) {
                outcome.end = FeedOutcome::End::kCancelled;
                return outcome;
            }
        } catch (const FloatingPointOverflow& error) {
            outcome.end = FeedOutcome::End::kOverflow;
            outcome.error = error.what();
            return outcome;
        } catch (const std::exception& error) {
            // Not the user's input, but it still ends the batch in words, as for a typed step.
            outcome.end = FeedOutcome::End::kFailed;
            outcome.error = error.what();
            return outcome;
        }
    }
    return outcome;
}

std::string FeedEndMessage(const FeedOutcome& outcome)
{
    switch (outcome.end) {
    case FeedOutcome::End::kOverflow:
        return texts::BatchErrorText(outcome.error, outcome.left);
    case FeedOutcome::End::kFailed:
        return texts::ErrorBoxText(outcome.error);
    case FeedOutcome::End::kCancelled:
        return outcome.left > 0 ? texts::BatchStopped(outcome.left) : std::string();
    case FeedOutcome::End::kAll:
    case FeedOutcome::End::kRefused:
        break;
    }
    return {};
}

std::string JoinFileTexts(std::span<const std::string> texts)
{
    std::string all;
    for (const std::string& text : texts) {
        if (!all.empty())
            all += '\n';
        all += text;
    }
    return all;
}

std::size_t ValuesMissing(const EntryDialogue& dialogue)
{
    if (dialogue.Tag == 0)
        return 0;
    const auto n = static_cast<std::size_t>(dialogue.EqCount);
    return n * (n + 1) - static_cast<std::size_t>(dialogue.Tag) + 1;
}

} // namespace tebrisol
