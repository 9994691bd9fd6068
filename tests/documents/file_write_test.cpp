// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a chosen file: the bytes as given, or a reason and nothing left
// behind.

#include "documents/file_write.hpp"

#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "support/files.hpp"

namespace vacillon {
namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

using support::read_bytes;
using support::TempFolder;
using support::write_bytes;

std::set<std::string> names_in(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.insert(entry.path().string());
    return names;
}

TEST(FileWrite, PutsTheBytesInPlaceOfTheOldFile)
{
    const TempFolder dir;
    const std::string path = dir / "image.png";
    write_bytes(path, "une ancienne image, plus longue que la nouvelle");
    const std::string bytes = "\x89PNG\0\r\n\xFF"s;
    write_file_whole(path, bytes);
    EXPECT_EQ(read_bytes(path), bytes);
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{path});
}

TEST(FileWrite, AFailureSaysWhyAndLeavesNothing)
{
    const TempFolder dir;
    write_bytes((dir / "fichier"), "contenu");
    fs::create_directory(dir / "dossier");
    fs::create_directory(dir / "dossier/plein");
    const std::set<std::string> before = names_in(dir.path());
    struct Case {
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {"absent/image.png", "Le dossier choisi n'existe pas."},
        {"fichier/image.png", "Le dossier choisi n'existe pas."},
        {"dossier", "Un dossier porte déjà ce nom."},
        {"dossier/plein", "Un dossier porte déjà ce nom."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            write_file_whole((dir / c.path), "octets");
            ADD_FAILURE() << "the write succeeded";
        } catch (const WriteError& error) {
            EXPECT_STREQ(error.what(), c.reason);
        }
        EXPECT_EQ(names_in(dir.path()), before);
        EXPECT_EQ(read_bytes(dir / "fichier"), "contenu");
    }
}

}  // namespace
}  // namespace vacillon
