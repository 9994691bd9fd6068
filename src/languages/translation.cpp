// SPDX-License-Identifier: GPL-3.0-or-later
#include "languages/translation.hpp"

#include <vector>

#include "languages/catalogue_chain.hpp"
#include "languages/system_languages.hpp"

namespace vacillon {

namespace {

constexpr const char* LIBELLE_SYSTEME = N_("Langue du système");

// Replaced as a whole at each installation; empty until the first.
CatalogueChain installed_chain;

std::string catalogue_root;

}  // namespace

const std::string& LOCALE_DIR()
{
    return catalogue_root;
}

void set_locale_dir(const std::string& folder)
{
    catalogue_root = folder;
}

std::string _(const std::string& message)
{
    return installed_chain.traduire(message);
}

void installer_traduction(const Config& config)
{
    installer_traduction(config, LOCALE_DIR());
}

void installer_traduction(const Config& config, const std::string& locale_dir)
{
    // French is the source language: nothing to look for.
    if (config.langue == "fr") {
        installed_chain = CatalogueChain();
        return;
    }
    const std::vector<std::string> codes =
        config.langue == "systeme" ? langues_systeme() : std::vector<std::string>{config.langue};
    installed_chain = construire_chaine(codes, locale_dir);
}

std::string libelle_langue_systeme()
{
    return libelle_langue_systeme(LOCALE_DIR());
}

std::string libelle_langue_systeme(const std::string& locale_dir)
{
    return construire_chaine(langues_systeme(), locale_dir).traduire(LIBELLE_SYSTEME);
}

}  // namespace vacillon
