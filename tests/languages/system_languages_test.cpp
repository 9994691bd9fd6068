// SPDX-License-Identifier: GPL-3.0-or-later
#include "languages/system_languages.hpp"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/files.hpp"
#include "support/language_support.hpp"

namespace vacillon {
namespace {

using support::LocaleEnvironment;
using Environment = std::vector<std::pair<std::string, std::string>>;
using Codes = std::vector<std::string>;

struct Case {
    Environment environment;  // variables not named are unset
    Codes codes;
};

const Case CASES[] = {
    {{{"LANG", "fr_FR.UTF-8"}}, {"fr"}},
    {{{"LANGUAGE", "en_GB:en"}, {"LANG", "de_DE.UTF-8"}}, {"en", "de"}},
    {{{"LANGUAGE", "fr"}, {"LANG", "en_US.UTF-8"}}, {"fr", "en"}},
    {{{"LC_ALL", "C.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, {"c", "de"}},
    {{{"LANG", "POSIX"}}, {"posix"}},
    {{{"LANG", "de_DE.UTF-8"}, {"LC_CTYPE", "de_DE.UTF-8"}}, {"de"}},
    {{{"LANGUAGE", "pt-BR"}}, {"pt-br"}},
    {{{"LANGUAGE", ":en::"}}, {"en"}},
    {{}, {}},
    // Every variable is gathered, in its fixed order, whatever is set.
    {{{"LC_CTYPE", "lb_LU.UTF-8"},
      {"LANG", "de_DE.UTF-8"},
      {"LC_MESSAGES", "nl_NL.UTF-8"},
      {"LC_ALL", "es_ES.UTF-8"},
      {"LANGUAGE", "it"}},
     {"it", "es", "nl", "de", "lb"}},
    {{{"LANGUAGE", "de"}, {"LC_ALL", "C"}}, {"de", "c"}},
    {{{"LANG", "C.UTF-8"}}, {"c"}},
    // A code met again keeps its first place.
    {{{"LANGUAGE", "de:en:de_AT"}, {"LC_ALL", "en_US.UTF-8"}, {"LANG", "fr_FR.UTF-8"}},
     {"de", "en", "fr"}},
    {{{"LANGUAGE", " EN :  : De_ch"}}, {"en", "de"}},
    {{{"LANGUAGE", "_DE:.UTF-8:ca_ES@valencia:sr@latin"}}, {"ca", "sr@latin"}},
    {{{"LANG", ""}, {"LANGUAGE", ":::"}}, {}},
};

TEST(SystemLanguages, FromTheEnvironment)
{
    for (const Case& c : CASES) {
        std::string trace;
        for (const auto& [name, value] : c.environment)
            trace += name + "=" + value + " ";
        SCOPED_TRACE(trace);
        const LocaleEnvironment environment(c.environment);
        EXPECT_EQ(langues_systeme(), c.codes);
    }
}

TEST(SystemLanguages, ReadAnewAtEveryCall)
{
    const LocaleEnvironment environment({{"LANG", "de_DE.UTF-8"}});
    ASSERT_EQ(langues_systeme(), Codes{"de"});
    setenv("LANGUAGE", "it", 1);
    EXPECT_EQ(langues_systeme(), (Codes{"it", "de"}));
}

}  // namespace
}  // namespace vacillon
