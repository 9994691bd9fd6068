// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The catalogues found for an ordered list of language codes, consulted in
// turn for each message.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config.h"
#include "languages/mo_catalogue.hpp"

namespace vacillon {

// The program's message domain: its catalogue files are "vacillon.mo".
inline constexpr std::string_view DOMAIN = GETTEXT_PACKAGE;

struct CatalogueChain {
    // The first is the primary catalogue; each later one only fills in what
    // all earlier ones lack. Empty, the chain translates nothing.
    std::vector<std::shared_ptr<const MoCatalogue>> catalogues;

    // The message from the first catalogue that holds it, else the message.
    std::string translate(const std::string& message) const;
    // That translation where the catalogues live, for as long as they do;
    // null when none holds the message.
    const std::string* find(const std::string& message) const;

    // The form for `n` of the first catalogue that holds the message by its
    // singular, as that catalogue's rule chooses it; else the French form:
    // the singular for 0 and 1, the plural from 2.
    std::string translate_plural(const std::string& singular, const std::string& plural,
                                 unsigned long n) const;
    // That form where the catalogues live; null when none holds it.
    const std::string* find_plural(const std::string& singular, unsigned long n) const;
};

// "<locale_dir>/<code>/LC_MESSAGES/<domain>.mo", the program's own domain
// unless another is given.
std::string catalogue_path(const std::string& locale_dir, const std::string& code,
                           std::string_view domain = DOMAIN);

// The chain for the codes, in order: a code without a sound catalogue of
// the domain under `locale_dir` is passed over, and "c" or "posix" in any
// letter case ends the walk there.
CatalogueChain build_catalogue_chain(const std::vector<std::string>& codes,
                                     const std::string& locale_dir,
                                     std::string_view domain = DOMAIN);

}  // namespace vacillon
