// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/document_reader.hpp"

#include <algorithm>
#include <new>
#include <string_view>

#include "documents/odt_text.hpp"
#include "documents/os_error.hpp"
#include "documents/plain_text.hpp"

namespace vacillon {

namespace {

bool has_odt_suffix(std::string_view path)
{
    constexpr std::string_view SUFFIX = ".odt";
    return path.size() >= SUFFIX.size() &&
           std::equal(SUFFIX.begin(), SUFFIX.end(), path.end() - SUFFIX.size(),
                      [](char wanted, char found) {
                          return wanted ==
                                 (found >= 'A' && found <= 'Z' ? found - 'A' + 'a' : found);
                      });
}

}  // namespace

std::u32string read_text_file(const std::string& path)
{
    try {
        return has_odt_suffix(path) ? extract_odt_text(path) : read_plain_text(path);
    } catch (const std::bad_alloc&) {
        // The caller shows one kind of failure, in a sentence.
        throw out_of_memory();
    }
}

}  // namespace vacillon
