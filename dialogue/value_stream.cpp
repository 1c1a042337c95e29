// Splitting a text that arrives in pieces.
#include "dialogue/value_stream.h"

#include <utility>

namespace tebrisol {

// decimal_ is 0 unless the separator is one byte, so only a one-byte separator is kept from
// splitting a value.
StreamValues::StreamValues(TextPieces& text, std::string_view separator, std::function<bool()> stop)
    : text_(text)
    , decimal_(DecimalByte(separator))
    , stop_(std::move(stop))
{ }

void StreamValues::SkipSeparators()
{
    for (; at_ < piece_.size() && SeparatesValues(piece_[at_], decimal_); ++at_) {
        const char c = piece_[at_];
        // A CR always counts a line, and an LF only when no CR came just before it, so "\r\n"
        // counts once; afterCr_ outlives the piece, so a CR ending one piece and an LF starting
        // the next still count once.
        if (c == '\n' ? !afterCr_ : c == '\r')
            ++line_;
        afterCr_ = c == '\r';
    }
}

std::optional<std::string_view> StreamValues::Next()
{
    // A value given out of value_ was valid only until this call, so it is dropped before the next
    // one is gathered.
    if (valueGiven_) {
        value_.clear();
        valueGiven_ = false;
    }
    if (ended_ != TextPieces::Read::kPiece)
        return std::nullopt;
    for (;;) {
        // Separators are skipped only when no cut value is pending; skipping them at the start of
        // the next piece would join the cut value to the value after it.
        if (value_.empty())
            SkipSeparators();
        std::size_t end = at_;
        while (end < piece_.size() && !SeparatesValues(piece_[end], decimal_))
            ++end;
        if (end > at_) {
            if (value_.empty())
                valueLine_ = line_;
            // Value characters break a CR from a later LF: in "\r5\n" both the CR and the LF end a
            // line.
            afterCr_ = false;
        }
        if (end < piece_.size()) {
            // Whole: a separator follows it in this piece.
            const std::size_t start = at_;
            at_ = end;
            // A value that lies wholly inside one piece is given as a view into piece_, without
            // copying.
            if (value_.empty())
                return std::string_view(piece_).substr(start, end - start);
            value_.append(piece_, start, end - start);
            valueGiven_ = true;
            return value_;
        }
        value_.append(piece_, at_, end - at_);
        at_ = end;
        TextPieces::Read read;
        // kWaiting is retried until a piece, the end or an error comes, or stop_ says true, which
        // leaves kWaiting as the ending.
        while ((read = text_.Next(piece_)) == TextPieces::Read::kWaiting && !stop_())
            continue;
        at_ = 0;
        if (read == TextPieces::Read::kPiece)
            continue;
        piece_.clear();
        // From here on, every call returns nothing at the ended_ check.
        ended_ = read;
        // The end of the text ends the last value; an error or a stop drops it unfinished.
        if (read == TextPieces::Read::kEnd && !value_.empty()) {
            valueGiven_ = true;
            return value_;
        }
        value_.clear();
        return std::nullopt;
    }
}

} // namespace tebrisol
