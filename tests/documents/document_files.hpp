// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files for the reader tests: a temporary folder, plain files, ZIP archives
// built member by member, and the failure text a reading ends with.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <zip.h>

namespace vacillon::document_files {

inline const std::string UNREADABLE_ODT =
    "Impossible de lire content.xml dans le fichier ODT (fichier corrompu ou format inattendu).";
inline const std::string INVALID_XML = "XML du document ODT invalide";

// A fresh folder, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string path(std::string_view name) const;

private:
    std::filesystem::path root_;
};

void write_file(const std::string& path, std::string_view bytes);
std::string read_file(const std::string& path);

struct ZipMember {
    std::string name;  // a name ending in "/" makes a folder entry
    std::string data;
    zip_int32_t method = ZIP_CM_DEFLATE;
    const char* password = nullptr;  // encrypts the member the traditional way
};

void write_zip(const std::string& path, const std::vector<ZipMember>& members);

// An archive whose only member "content.xml" holds `xml`.
void write_odt(const std::string& path, std::string_view xml);

// What read_text_file throws for `path`; the test fails when it succeeds.
std::string read_failure(const std::string& path);

}  // namespace vacillon::document_files
