// The values of a text that arrives in pieces (a pipe, a terminal, a large file), as they come,
// each with the line it starts on.
#pragma once

#include "dialogue/value_feed.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tebrisol {

// A text read a piece at a time, in UTF-8.
class TextPieces {
public:
    enum class Read {
        kPiece, // `piece` holds the next piece, not empty, ending at a whole character
        kEnd, // the text has ended
        kError, // it cannot be read on (the reader says why)
        kWaiting, // no text yet, for a while or since a signal came; reading may go on
    };
    virtual ~TextPieces() = default;
    virtual Read Next(std::string& piece) = 0;
    // After kError: why, in words for the user.
    virtual std::string Problem() const { return {}; }
};

// SplitValues() over a text in pieces: each value as soon as it is whole, that is once a
// separator or the end follows it, so that a value cut by a piece's end waits for the next
// piece. Holds the piece under way and at most one value besides, of any length.
//   pieces "2 1", "0 3\n4" -> "2" (line 1), "10" (line 1), "3" (line 1), "4" (line 2)
class StreamValues final : public ValueSource {
public:
    // While the text keeps it waiting, `stop` says whether to end there (true) or to wait on.
    StreamValues(TextPieces& text, std::string_view separator, std::function<bool()> stop);

    std::optional<std::string_view> Next() override;
    std::optional<std::size_t> Left() const override { return std::nullopt; }

    // The line the last value given starts on, from 1; LF, CR and CR LF each end a line.
    std::size_t Line() const { return valueLine_; }
    // Why Next() found no more values: kEnd, kError, or kWaiting when `stop` ended it; kPiece
    // while it has not.
    TextPieces::Read Ended() const { return ended_; }

private:
    // Steps over the separators at at_, counting the lines they end.
    void SkipSeparators();

    TextPieces& text_;
    const char decimal_;
    std::function<bool()> stop_;
    std::string piece_;
    std::size_t at_ = 0;
    std::string value_; // a value that a piece's end cut, or that was given from here
    bool valueGiven_ = false;
    std::size_t line_ = 1;
    bool afterCr_ = false; // the last separator was a CR, whose LF is not a second line break
    std::size_t valueLine_ = 0;
    TextPieces::Read ended_ = TextPieces::Read::kPiece;
};

} // namespace tebrisol
