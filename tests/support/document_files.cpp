// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/document_files.hpp"

#include <stdexcept>

#include "documents/document_reader.hpp"

namespace vacillon::support {

void write_zip(const std::string& path, const std::vector<ZipMember>& members)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        throw std::runtime_error("cannot create " + path);
    }
    for (const ZipMember& member : members) {
        zip_int64_t index = -1;
        if (member.name.ends_with('/')) {
            index = zip_dir_add(archive, member.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            // The members' data outlive zip_close, which reads them.
            zip_source_t* source =
                zip_source_buffer(archive, member.data.data(), member.data.size(), 0);
            index = zip_file_add(archive, member.name.c_str(), source, ZIP_FL_ENC_UTF_8);
            if (index < 0) {
                zip_source_free(source);
            } else {
                const auto added = static_cast<zip_uint64_t>(index);
                zip_set_file_compression(archive, added, member.method, 0);
                if (member.password != nullptr) {
                    zip_file_set_encryption(archive, added, ZIP_EM_TRAD_PKWARE, member.password);
                }
            }
        }
        if (index < 0) {
            zip_discard(archive);
            throw std::runtime_error("cannot add " + member.name);
        }
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw std::runtime_error("cannot write " + path);
    }
}

void write_odt(const std::string& path, std::string_view xml)
{
    write_zip(path, {{"content.xml", std::string(xml)}});
}

std::string read_failure(const std::string& path)
{
    try {
        read_text_file(path);
    } catch (const ReadError& error) {
        return error.what();
    }
    return "(reading " + path + " succeeded)";
}

}  // namespace vacillon::support
