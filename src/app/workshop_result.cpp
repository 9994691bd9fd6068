// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/workshop_result.hpp"

#include "languages/number_format.hpp"
#include "languages/translation.hpp"

namespace vacillon {

std::string workshop_result(const std::array<RoundTime, WORKSHOP_ROUNDS>& times)
{
    std::string result;
    for (std::size_t i = 0; i < WORKSHOP_ROUNDS; ++i)
        result += filled_in(_n("Manche {}\u00a0: {}\u00a0s, {} caractère par seconde.",
                               "Manche {}\u00a0: {}\u00a0s, {} caractères par seconde.",
                               decimal_plural_count(times[i].per_second)),
                            format_number(i + 1), format_decimal(times[i].seconds),
                            format_decimal(times[i].per_second)) +
                  "\n";
    // The last round, in letters, is the baseline of the three coded ones.
    const RoundTime& plain = times[WORKSHOP_ROUNDS - 1];
    for (std::size_t i = 0; i + 1 < WORKSHOP_ROUNDS; ++i) {
        const double ratio = time_per_character_ratio(times[i], plain);
        result +=
            "\n" + filled_in(_n("Manche {}\u00a0: par caractère, {} fois le temps de la lecture "
                                "en clair.",
                                "Manche {}\u00a0: par caractère, {} fois le temps de la lecture "
                                "en clair.",
                                decimal_plural_count(ratio)),
                             format_number(i + 1), format_decimal(ratio));
    }
    return result;
}

}  // namespace vacillon
