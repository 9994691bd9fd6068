// SPDX-License-Identifier: GPL-3.0-or-later
#include "languages/catalogue_chain.hpp"

#include <filesystem>
#include <system_error>

#include <glib.h>

namespace vacillon {

namespace {

bool is_c_locale(const std::string& code)
{
    return g_ascii_strcasecmp(code.c_str(), "c") == 0 ||
           g_ascii_strcasecmp(code.c_str(), "posix") == 0;
}

// A code from the settings file names a folder under the catalogue tree and
// nothing else: one that would climb out of it or go deeper finds nothing.
bool is_folder_name(const std::string& code)
{
    return !code.empty() && code != "." && code != ".." && code.find('/') == std::string::npos &&
           code.find('\0') == std::string::npos;
}

}  // namespace

std::string CatalogueChain::translate(const std::string& message) const
{
    const std::string* found = find(message);
    return found ? *found : message;
}

const std::string* CatalogueChain::find(const std::string& message) const
{
    for (const auto& catalogue : catalogues) {
        const auto found = catalogue->messages.find(message);
        if (found != catalogue->messages.end())
            return &found->second;
    }
    return nullptr;
}

std::string CatalogueChain::translate_plural(const std::string& singular, const std::string& plural,
                                             unsigned long n) const
{
    if (const std::string* found = find_plural(singular, n))
        return *found;
    // The source messages are French, whose rule is not the C locale's
    // "n != 1" that gettext falls back on.
    return n > 1 ? plural : singular;
}

const std::string* CatalogueChain::find_plural(const std::string& singular, unsigned long n) const
{
    for (const auto& catalogue : catalogues) {
        const auto found = catalogue->plurals.find(singular);
        if (found == catalogue->plurals.end())
            continue;
        // Without a rule, gettext's own default: the first form for one.
        const std::size_t form = catalogue->plural_rule ? catalogue->plural_rule->form(n) : n != 1;
        // A form the catalogue lacks, or left empty, is not a translation.
        if (form < found->second.size() && !found->second[form].empty())
            return &found->second[form];
    }
    return nullptr;
}

std::string catalogue_path(const std::string& locale_dir, const std::string& code,
                           std::string_view domain)
{
    return locale_dir + "/" + code + "/LC_MESSAGES/" + std::string(domain) + ".mo";
}

CatalogueChain build_catalogue_chain(const std::vector<std::string>& codes,
                                     const std::string& locale_dir, std::string_view domain)
{
    CatalogueChain chain;
    for (const std::string& code : codes) {
        if (is_c_locale(code))
            break;
        if (!is_folder_name(code))
            continue;
        const std::string path = catalogue_path(locale_dir, code, domain);
        std::error_code status_error;
        if (!std::filesystem::is_regular_file(path, status_error))
            continue;
        // An unreadable or damaged file counts as no catalogue.
        if (auto catalogue = catalogue_from_file(path))
            chain.catalogues.push_back(std::move(catalogue));
    }
    return chain;
}

}  // namespace vacillon
