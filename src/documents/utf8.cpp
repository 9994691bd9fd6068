// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/utf8.hpp"

#include <cstdint>
#include <cstring>
#include <iterator>

#include <utf8cpp/utf8.h>

namespace vacillon {

namespace {

// The number of code points of well-formed UTF-8: one for every byte that
// is not a continuation byte (10xxxxxx), taken eight bytes at a time.
std::size_t count_code_points(std::string_view well_formed)
{
    constexpr std::uint64_t HIGH_BITS = 0x8080808080808080u;
    std::size_t continuations = 0;
    std::size_t at = 0;
    for (std::uint64_t word = 0; well_formed.size() - at >= sizeof word; at += sizeof word) {
        std::memcpy(&word, well_formed.data() + at, sizeof word);
        // A 1 in each byte whose bit 7 is set and bit 6 is not, then the sum
        // of the eight bytes in the top one.
        const std::uint64_t ones = (word & ~(word << 1) & HIGH_BITS) >> 7;
        continuations += static_cast<std::size_t>((ones * 0x0101010101010101u) >> 56);
    }
    for (; at < well_formed.size(); ++at) {
        continuations += (static_cast<unsigned char>(well_formed[at]) & 0xC0) == 0x80;
    }
    return well_formed.size() - continuations;
}

// Writes the code points of well-formed UTF-8 from `out` on; returns the end.
char32_t* decode(std::string_view well_formed, char32_t* out)
{
    const char* at = well_formed.data();
    const char* const end = at + well_formed.size();
    while (at != end) {
        const auto byte = static_cast<unsigned char>(*at);
        if (byte < 0x80) {
            *out++ = byte;
            ++at;
        } else {
            *out++ = utf8::unchecked::next(at);
        }
    }
    return out;
}

}  // namespace

std::string to_utf8(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    utf8::utf32to8(text.begin(), text.end(), std::back_inserter(out));
    return out;
}

std::optional<std::size_t> well_formed_utf8_length(std::string_view bytes)
{
    if (!utf8::is_valid(bytes.data(), bytes.data() + bytes.size())) {
        return std::nullopt;
    }
    return count_code_points(bytes);
}

std::u32string decode_utf8(std::string_view well_formed, std::size_t length)
{
    std::u32string text(length, U'\0');
    decode(well_formed, text.data());
    return text;
}

void append_utf8(std::u32string& text, std::string_view well_formed)
{
    // Room for one code point a byte, the most there can be, then cut to size.
    const std::size_t old_size = text.size();
    text.resize(old_size + well_formed.size());
    const char32_t* const end = decode(well_formed, text.data() + old_size);
    text.resize(static_cast<std::size_t>(end - text.data()));
}

std::u32string decode_latin1(std::string_view bytes)
{
    const auto* const first = reinterpret_cast<const unsigned char*>(bytes.data());
    return std::u32string(first, first + bytes.size());
}

}  // namespace vacillon
