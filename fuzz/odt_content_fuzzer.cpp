// SPDX-License-Identifier: GPL-3.0-or-later
// read_text_file on a sound ".odt" archive whose "content.xml" holds any
// bytes: the XML parser, the tree and the walk. Every failure must be a
// ReadError with a text, and a text read must hold only valid code points,
// since the display turns it back into UTF-8.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <zip.h>

#include "documents/document_reader.hpp"
#include "scratch_file.hpp"

namespace {

// An archive of one stored member, so that the time goes to the XML.
std::string write_archive(const std::uint8_t* data, std::size_t size)
{
    const std::string path = vacillon::fuzzing::scratch_path("input.odt");
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    zip_source_t* source = archive ? zip_source_buffer(archive, data, size, 0) : nullptr;
    const zip_int64_t index =
        source ? zip_file_add(archive, "content.xml", source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0 || zip_set_file_compression(archive, index, ZIP_CM_STORE, 0) != 0 ||
        zip_close(archive) != 0) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::abort();
    }
    return path;
}

bool is_code_point(char32_t c)
{
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = write_archive(data, size);
    try {
        for (const char32_t c : vacillon::read_text_file(path)) {
            if (!is_code_point(c)) {
                std::abort();
            }
        }
    } catch (const vacillon::ReadError& failure) {
        if (std::string(failure.what()).empty()) {
            std::abort();
        }
    }
    return 0;
}
