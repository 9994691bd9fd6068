// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/odt_archive.hpp"

#include <cstdio>
#include <memory>

#include <zip.h>

#include "documents/bounded_read.hpp"
#include "documents/input_file.hpp"
#include "documents/os_error.hpp"
#include "documents/reading_limits.hpp"
#include "documents/zip_directory.hpp"
#include "languages/translation.hpp"

namespace vacillon {

namespace {

constexpr const char* CONTENT_MEMBER = "content.xml";

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct MemberCloser {
    void operator()(zip_file_t* member) const { zip_fclose(member); }
};
using Member = std::unique_ptr<zip_file_t, MemberCloser>;

class ZipError {
public:
    ZipError() { zip_error_init(&error_); }
    ~ZipError() { zip_error_fini(&error_); }
    ZipError(const ZipError&) = delete;
    ZipError& operator=(const ZipError&) = delete;
    zip_error_t* get() { return &error_; }

private:
    zip_error_t error_;
};

ReadError unreadable_archive()
{
    return ReadError(
        _("Impossible de lire content.xml dans le fichier ODT "
          "(fichier corrompu ou format inattendu)."));
}

// Damage to the archive's structure or to the member's data is the one
// message of our own; the system's failures keep their usual form. Two
// members of one name (two "content.xml", say) are damage too: the reader
// refuses the archive as it opens it.
ReadError zip_failure(zip_error_t* error)
{
    switch (zip_error_code_zip(error)) {
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
    case ZIP_ER_TRUNCATED_ZIP:
    case ZIP_ER_CRC:
    case ZIP_ER_EXISTS:
        return unreadable_archive();
    case ZIP_ER_MEMORY:
        return out_of_memory();
    default:
        break;
    }
    if (zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) != 0) {
        return os_error(zip_error_code_system(error));
    }
    return ReadError(zip_error_strerror(error));
}

// The reader takes the table of members and the local headers into memory
// as it opens the archive: their sizes are checked first.
void check_directory(InputFile& file)
{
    const DirectoryClaim claim = largest_directory_claim(
        file.size(),
        [&file](std::uint64_t offset, std::size_t count) { return file.read_at(offset, count); },
        MAX_DIRECTORY_BYTES);
    if (claim.members > MAX_ARCHIVE_MEMBERS) {
        throw too_many_members();
    }
    if (claim.bytes > MAX_DIRECTORY_BYTES) {
        throw directory_too_large();
    }
    if (claim.header_bytes > MAX_HEADER_BYTES) {
        throw headers_too_large();
    }
}

Archive open_archive(InputFile& file)
{
    check_directory(file);
    ZipError error;
    std::FILE* stream = file.release_stream();
    zip_source_t* source = zip_source_filep_create(stream, 0, ZIP_LENGTH_TO_END, error.get());
    if (source == nullptr) {
        std::fclose(stream);
        throw zip_failure(error.get());
    }
    // From here the source owns the stream, and the archive the source.
    zip_t* archive = zip_open_from_source(source, ZIP_CHECKCONS | ZIP_RDONLY, error.get());
    if (archive == nullptr) {
        zip_source_free(source);
        throw zip_failure(error.get());
    }
    return Archive(archive);
}

std::string read_member(zip_t* archive, zip_uint64_t index)
{
    zip_stat_t status;
    zip_stat_init(&status);
    if (zip_stat_index(archive, index, 0, &status) != 0) {
        throw zip_failure(zip_get_error(archive));
    }
    if ((status.valid & ZIP_STAT_SIZE) != 0 && status.size > MAX_CONTENT_BYTES) {
        throw content_too_large();
    }
    const Member member(zip_fopen_index(archive, index, 0));
    if (!member) {
        throw zip_failure(zip_get_error(archive));
    }
    const std::size_t size_hint = (status.valid & ZIP_STAT_SIZE) != 0 ? status.size : 0;
    return read_bounded(
        size_hint, MAX_CONTENT_BYTES,
        [&member](char* into, std::size_t room) {
            const zip_int64_t count = zip_fread(member.get(), into, room);
            if (count < 0) {
                throw zip_failure(zip_file_get_error(member.get()));
            }
            return static_cast<std::size_t>(count);
        },
        content_too_large);
}

}  // namespace

std::string read_content_xml(const std::string& path)
{
    InputFile file(path);
    const Archive archive = open_archive(file);
    const zip_int64_t index = zip_name_locate(archive.get(), CONTENT_MEMBER, ZIP_FL_ENC_RAW);
    if (index < 0) {
        throw unreadable_archive();
    }
    return read_member(archive.get(), static_cast<zip_uint64_t>(index));
}

}  // namespace vacillon
