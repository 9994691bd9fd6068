// SPDX-License-Identifier: GPL-3.0-or-later
#include "languages/toolkit_catalogues.hpp"

#include <atomic>
#include <clocale>
#include <memory>
#include <mutex>
#include <utility>

#include <dlfcn.h>
#include <glib.h>
#include <libintl.h>

#include "languages/catalogue_chain.hpp"

namespace vacillon {

namespace {

// The chain is made at its first lookup, once the toolkit has bound its
// domain to its folder, which it does as it starts, after the settings
// have given the language.
class ToolkitCatalogues {
public:
    explicit ToolkitCatalogues(std::vector<std::string> languages) : codes(std::move(languages)) {}

    const CatalogueChain& chain() const
    {
        std::call_once(made, [this] {
            const char* folder = bindtextdomain(std::string(TOOLKIT_DOMAIN).c_str(), nullptr);
            if (folder)
                built = build_catalogue_chain(codes, folder, TOOLKIT_DOMAIN);
        });
        return built;
    }

private:
    std::vector<std::string> codes;
    mutable std::once_flag made;
    mutable CatalogueChain built;
};

// Replaced whole at each change of language; the catalogues themselves
// live for the whole run, so a translation handed out stays valid.
std::atomic<std::shared_ptr<const ToolkitCatalogues>> answering;

// The toolkit's catalogues when the lookup is one of its messages, a
// language is given and gettext would not read it; else null, and gettext
// answers. The locale is read at each lookup: the program gives the
// language before the toolkit sets the locale from the environment.
std::shared_ptr<const ToolkitCatalogues> answering_for(const char* domain, int category)
{
    if (!domain || category != LC_MESSAGES || std::string_view(domain) != TOOLKIT_DOMAIN)
        return nullptr;
    std::shared_ptr<const ToolkitCatalogues> catalogues = answering.load();
    if (!catalogues)
        return nullptr;
    const char* locale = std::setlocale(LC_MESSAGES, nullptr);
    return locale && names_a_language(locale) ? nullptr : catalogues;
}

// gettext's own function of that name, which the program's stands before.
template <class Function>
Function* gettext_function(const char* name)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

char* as_result(const std::string& translation)
{
    return const_cast<char*>(translation.c_str());
}

char* lookup(const char* domain, const char* message, int category)
{
    static auto* const next = gettext_function<char*(const char*, const char*, int)>("dcgettext");
    if (const auto catalogues = answering_for(domain, category); catalogues && message) {
        const std::string* found = catalogues->chain().find(message);
        return found ? as_result(*found) : const_cast<char*>(message);
    }
    return next(domain, message, category);
}

char* lookup_plural(const char* domain, const char* singular, const char* plural, unsigned long n,
                    int category)
{
    static auto* const next =
        gettext_function<char*(const char*, const char*, const char*, unsigned long, int)>(
            "dcngettext");
    if (const auto catalogues = answering_for(domain, category); catalogues && singular) {
        if (const std::string* found = catalogues->chain().find_plural(singular, n))
            return as_result(*found);
        // gettext's own answer when no catalogue holds it.
        return const_cast<char*>(n == 1 ? singular : plural);
    }
    return next(domain, singular, plural, n, category);
}

}  // namespace

bool names_a_language(std::string_view locale)
{
    const std::string language(locale.substr(0, locale.find_first_of(".@")));
    return !language.empty() && g_ascii_strcasecmp(language.c_str(), "c") != 0 &&
           g_ascii_strcasecmp(language.c_str(), "posix") != 0;
}

void answer_toolkit_lookups(std::vector<std::string> codes)
{
    answering =
        codes.empty() ? nullptr : std::make_shared<const ToolkitCatalogues>(std::move(codes));
}

}  // namespace vacillon

// gettext's entry points, defined in the program so that they stand before
// the C library's for the toolkit's lookups: no hook of gettext's or the
// toolkit's lets a program give a domain's words under a C locale. GLib's
// g_dgettext and its kin reach the two with a category, as the C library's
// header has optimised C code call them; the others serve other callers.
extern "C" {

char* dgettext(const char* domain, const char* message) noexcept
{
    return vacillon::lookup(domain, message, LC_MESSAGES);
}

char* dcgettext(const char* domain, const char* message, int category) noexcept
{
    return vacillon::lookup(domain, message, category);
}

char* dngettext(const char* domain, const char* singular, const char* plural,
                unsigned long n) noexcept
{
    return vacillon::lookup_plural(domain, singular, plural, n, LC_MESSAGES);
}

char* dcngettext(const char* domain, const char* singular, const char* plural, unsigned long n,
                 int category) noexcept
{
    return vacillon::lookup_plural(domain, singular, plural, n, category);
}

}  // extern "C"
