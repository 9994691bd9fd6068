// SPDX-License-Identifier: GPL-3.0-or-later
#include "distortion/look_alikes.hpp"

#include <algorithm>
#include <string_view>

#include <glib.h>
#include <hunspell/hunspell.h>

#include "text/utf8.hpp"

namespace vacillon {

namespace {

// The letters each lower-case letter is often confused with.
std::u32string_view confusable_with(char32_t lower)
{
    switch (lower) {
    case U'b':
        return U"dpq";
    case U'd':
        return U"bpq";
    case U'p':
        return U"bdq";
    case U'q':
        return U"bdp";
    case U'm':
        return U"n";
    case U'n':
        return U"mu";
    case U'u':
        return U"n";
    case U'i':
        return U"l";
    case U'l':
        return U"i";
    case U'f':
        return U"t";
    case U't':
        return U"f";
    case U'a':
        return U"o";
    case U'o':
        return U"a";
    case U'e':
        return U"c";
    case U'c':
        return U"e";
    default:
        return {};
    }
}

// Beyond it the remembered words are forgotten, so that a long text read
// for hours holds no more than a few megabytes of them.
constexpr std::size_t REMEMBERED_MAX = 50'000;

}  // namespace

std::vector<std::u32string> look_alike_candidates(std::u32string_view word)
{
    std::vector<std::u32string> candidates;
    const auto add = [&](std::u32string candidate) {
        if (candidate != word &&
            std::find(candidates.begin(), candidates.end(), candidate) == candidates.end())
            candidates.push_back(std::move(candidate));
    };
    for (std::size_t i = 0; i < word.size(); ++i) {
        const bool upper = word[i] >= U'A' && word[i] <= U'Z';
        const char32_t lower = upper ? word[i] + (U'a' - U'A') : word[i];
        for (const char32_t other : confusable_with(lower)) {
            std::u32string candidate(word);
            candidate[i] = upper ? other - (U'a' - U'A') : other;
            add(std::move(candidate));
        }
    }
    for (std::size_t i = 0; i + 1 < word.size(); ++i) {
        std::u32string candidate(word);
        std::swap(candidate[i], candidate[i + 1]);
        add(std::move(candidate));
    }
    return candidates;
}

struct LookAlikes::Handle {
    Hunhandle* hunspell;
    // The dictionary's own encoding, which its lookups take.
    std::string encoding;
};

LookAlikes::LookAlikes(const std::string& stem)
    : handle(std::make_unique<Handle>(
          Handle{Hunspell_create((stem + ".aff").c_str(), (stem + ".dic").c_str()), {}}))
{
    handle->encoding = Hunspell_get_dic_encoding(handle->hunspell);
}

LookAlikes::~LookAlikes()
{
    Hunspell_destroy(handle->hunspell);
}

bool LookAlikes::accepts(std::u32string_view word) const
{
    const std::string utf8 = to_utf8(word);
    if (handle->encoding == "UTF-8")
        return Hunspell_spell(handle->hunspell, utf8.c_str()) != 0;
    // A word the dictionary's encoding cannot hold is none of its words.
    gsize written = 0;
    gchar* converted = g_convert(utf8.data(), static_cast<gssize>(utf8.size()),
                                 handle->encoding.c_str(), "UTF-8", nullptr, &written, nullptr);
    if (!converted)
        return false;
    const bool accepted = Hunspell_spell(handle->hunspell, converted) != 0;
    g_free(converted);
    return accepted;
}

const std::vector<std::u32string>& LookAlikes::of(const std::u32string& word)
{
    if (const auto* found = remembered(word))
        return *found;
    if (known.size() >= REMEMBERED_MAX)
        known.clear();
    std::vector<std::u32string> real;
    for (std::u32string& candidate : look_alike_candidates(word))
        if (accepts(candidate))
            real.push_back(std::move(candidate));
    return known.emplace(word, std::move(real)).first->second;
}

const std::vector<std::u32string>* LookAlikes::remembered(const std::u32string& word) const
{
    const auto found = known.find(word);
    return found == known.end() ? nullptr : &found->second;
}

}  // namespace vacillon
