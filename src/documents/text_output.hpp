// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text of a document as the walk appends it piece by piece, held within
// the bounds on its length and on its spaces.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace vacillon {

class TextOutput {
public:
    // Makes room at once for a text of about that length, within the bound.
    void reserve(std::size_t length);
    // Character data, in UTF-8 as the parser gives it.
    void append(std::string_view well_formed_utf8);
    void append(char32_t character);
    // A space run: nothing for a count of zero or less.
    void append_spaces(long long count);

    std::u32string take() && { return std::move(text_); }

private:
    void make_room(std::size_t length) const;

    std::u32string text_;
    std::size_t spaces_ = 0;  // spaces of all runs so far
};

}  // namespace vacillon
