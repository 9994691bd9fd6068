// SPDX-License-Identifier: GPL-3.0-or-later
// read_text_file on a plain-text file of any bytes: it must give the strict
// UTF-8 decoding, or else the ISO-8859-1 one, and never fail.

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

#include <utf8cpp/utf8.h>

#include "documents/document_reader.hpp"
#include "scratch_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = vacillon::fuzzing::write_scratch_file("input.txt", data, size);
    // No failure is allowed: a ReadError escapes and counts as a finding.
    const std::u32string text = vacillon::read_text_file(path);

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::u32string expected;
    if (utf8::is_valid(bytes.begin(), bytes.end())) {
        utf8::utf8to32(bytes.begin(), bytes.end(), std::back_inserter(expected));
    } else {
        expected.assign(data, data + size);
    }
    if (text != expected) {
        std::abort();
    }
    return 0;
}
