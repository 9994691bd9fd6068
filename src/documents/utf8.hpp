#pragma once
// Conversions between the program's texts (code points) and UTF-8.

#include <string>
#include <string_view>

namespace vacillon {

// The UTF-8 form of a text; its code points are valid by construction.
std::string to_utf8(std::u32string_view text);

}  // namespace vacillon
