// Fuzz target: blank trimming and the whole-number conversion, the latter against a reference
// built on std::from_chars.
#include "fuzz/fuzz_support.h"
#include "solver/number_text.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>

namespace {

bool IsBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

void CheckTrim(std::string_view text)
{
    const std::string_view trimmed = tebrisol::TrimBlanks(text);
    const std::size_t head = static_cast<std::size_t>(trimmed.data() - text.data());
    FUZZ_CHECK(head + trimmed.size() <= text.size());
    FUZZ_CHECK(text.substr(head, trimmed.size()) == trimmed);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i < head || i >= head + trimmed.size())
            FUZZ_CHECK(IsBlank(text[i]));
    }
    if (!trimmed.empty())
        FUZZ_CHECK(!IsBlank(trimmed.front()) && !IsBlank(trimmed.back()));
}

// Unsigned from_chars takes no sign and no "0x", so only the "$" and the sign are ours to read.
template <int Base> std::optional<std::uint32_t> Digits(std::string_view digits)
{
    std::uint32_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value, Base);
    if (error != std::errc {} || stop != end)
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> ReferenceWhole(std::string_view text)
{
    if (text.starts_with('$')) {
        // Out of range for uint32 is exactly "more than 8 digits after the leading zeros".
        const auto pattern = Digits<16>(text.substr(1));
        if (!pattern)
            return std::nullopt;
        return static_cast<std::int32_t>(*pattern);
    }
    bool negative = false;
    if (text.starts_with('+') || text.starts_with('-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const auto magnitude = Digits<10>(text);
    if (!magnitude || *magnitude > 2147483647u)
        return std::nullopt;
    const auto value = static_cast<std::int32_t>(*magnitude);
    return negative ? -value : value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view text = tebrisol::fuzz::AsText(data, size);
    CheckTrim(text);
    FUZZ_CHECK(tebrisol::ParseWholeNumber(text) == ReferenceWhole(text));
    // The dialogue parses the trimmed text.
    const std::string_view trimmed = tebrisol::TrimBlanks(text);
    FUZZ_CHECK(tebrisol::ParseWholeNumber(trimmed) == ReferenceWhole(trimmed));
    return 0;
}
