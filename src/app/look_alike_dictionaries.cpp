// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/look_alike_dictionaries.hpp"

#include "app/background_write.hpp"
#include "app/window_alert.hpp"
#include "languages/spelling_dictionaries.hpp"

namespace vacillon {

void LookAlikeDictionaries::follow_language(const std::string& language, bool unlocked, bool wanted)
{
    text_language = language;
    confused_words_action->set_enabled(unlocked && !installed_dictionary(text_language).empty());
    if (wanted)
        open();
}

void LookAlikeDictionaries::open()
{
    const std::string language = text_language;
    const std::string stem = installed_dictionary(language);
    if (stem.empty() || dictionaries.count(language) || dictionary_opening == language)
        return;
    // Reading a dictionary takes a good part of a second: away from the
    // window, which meanwhile confuses no word.
    dictionary_opening = language;
    auto opened = std::make_shared<std::unique_ptr<LookAlikes>>();
    run_in_background(
        gtk_app,
        [stem, opened] {
            *opened = std::make_unique<LookAlikes>(stem);
            return Failure{};
        },
        while_alive(lifetime, [this, language, opened](const Failure&) {
            dictionaries[language] = std::move(*opened);
            if (dictionary_opening == language)
                dictionary_opening.clear();
        }));
}

std::shared_ptr<LookAlikes> LookAlikeDictionaries::_of(const std::string& language) const
{
    const auto found = dictionaries.find(language);
    return found == dictionaries.end() ? nullptr : found->second;
}

}  // namespace vacillon
