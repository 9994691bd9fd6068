#include "documents/utf8.hpp"

#include <iterator>

#include <utf8cpp/utf8.h>

namespace vacillon {

std::string to_utf8(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    utf8::utf32to8(text.begin(), text.end(), std::back_inserter(out));
    return out;
}

}  // namespace vacillon
