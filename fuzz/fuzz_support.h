// What the fuzz targets share: a check that aborts, and a decimal separator taken from the input.
#pragma once

#include "solver/extended.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

namespace tebrisol::fuzz {

// A violated invariant must crash: libFuzzer then keeps the input, and the corpus replay fails.
inline void Check(bool ok, const char* what, int line)
{
    if (!ok) {
        std::fprintf(stderr, "invariant violated (line %d): %s\n", line, what);
        std::abort();
    }
}

#define FUZZ_CHECK(condition) ::tebrisol::fuzz::Check((condition), #condition, __LINE__)

// The first byte of the input picks the separator and is removed: an ASCII byte is the
// separator itself (so a seed file reads ".1.5" or ",1,5"), any other byte picks one of a
// few multi-byte ones, since a regional setting may name any character.
inline std::string TakeSeparator(std::string_view& data)
{
    static constexpr std::string_view kWide[] = { "\u066B", "\u00B7", "\uFF0C" };
    if (data.empty())
        return ".";
    const auto first = static_cast<unsigned char>(data.front());
    data.remove_prefix(1);
    if (first < 0x80)
        return std::string(1, static_cast<char>(first));
    return std::string(kWide[first % std::size(kWide)]);
}

// The fuzzer's bytes as text.
inline std::string_view AsText(const unsigned char* data, std::size_t size)
{
    return { reinterpret_cast<const char*>(data), size };
}

// The C library's long double as reference: the fuzz targets run where there is an x87.
static_assert(TEBRISOL_HAVE_X87, "the fuzz targets compare with the x87's long double");

inline long double ToLongDouble(Extended x)
{
    return X87Extended::FromBits(x.SignExponent(), x.Significand()).Value();
}

} // namespace tebrisol::fuzz
