// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// GNU gettext MO catalogues, read by the program itself rather than through
// libintl: a catalogue chain consults several catalogues side by side under
// rules of its own, and the language menu's system entry is looked up in a
// chain apart from the installed one, none of which fits libintl's single
// process-wide binding of a domain to one language.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "languages/plural_rule.hpp"

namespace vacillon {

// One catalogue's messages, in UTF-8: those of one form, from the source
// message to its translation, and those with plural forms, from the
// singular to the forms in the catalogue's order, which its header's rule
// chooses from. A message with a context is under gettext's key for it,
// the context, an EOT, then the message; none of this program's has one,
// the toolkit's have.
struct MoCatalogue {
    std::unordered_map<std::string, std::string> messages;
    std::unordered_map<std::string, std::vector<std::string>> plurals;
    std::optional<PluralRule> plural_rule;
};

// The catalogue held in the bytes of a MO file of either byte order, its
// strings converted to UTF-8 from the charset its header declares. Nothing
// when the bytes are no sound catalogue: a short or damaged file, an offset
// or length past the end, strings laid over one another beyond the size of
// the file, a charset that cannot be converted.
std::optional<MoCatalogue> read_mo_catalogue(std::string_view bytes);

// The catalogue of the file, read on its first request and then shared for
// the whole run; null when the file cannot be read or is no sound catalogue.
std::shared_ptr<const MoCatalogue> catalogue_from_file(const std::string& path);

}  // namespace vacillon
