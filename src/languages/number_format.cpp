// SPDX-License-Identifier: GPL-3.0-or-later
#include "languages/number_format.hpp"

#include "languages/translation.hpp"

namespace vacillon {

std::string ecrire_nombre(std::uint64_t value)
{
    // TRANSLATORS: the separator between groups of three digits in a number,
    // as in 1 000 000; French uses a narrow no-break space (U+202F).
    const std::string separator = _("\u202f");
    const std::string digits = std::to_string(value);
    // Grouped by hand: a std::locale's numpunct gives a separator of one
    // byte, and several languages' separators take more in UTF-8.
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += separator;
        grouped += digits[i];
    }
    return grouped;
}

}  // namespace vacillon
