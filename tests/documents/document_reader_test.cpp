// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the reader by name, and the failures of the system in their form.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "documents/document_reader.hpp"
#include "documents/reading_limits.hpp"
#include "documents/utf8.hpp"
#include "languages/translation.hpp"
#include "support/document_files.hpp"
#include "support/files.hpp"

namespace vacillon {
namespace {

using support::read_failure;
using support::TempFolder;
using support::UNREADABLE_ODT;
using support::write_bytes;

struct NameCase {
    const char* name;
    bool odt;
};

class ReaderChoice : public ::testing::TestWithParam<NameCase> {};

// The file holds plain text whatever its name: the OpenDocument reader can
// only fail on it, the plain-text reader gives it back.
TEST_P(ReaderChoice, FollowsTheNameAlone)
{
    const TempFolder dir;
    const std::string path = dir / GetParam().name;
    write_bytes(path, "texte simple");
    if (GetParam().odt) {
        EXPECT_EQ(read_failure(path), UNREADABLE_ODT);
    } else {
        EXPECT_EQ(read_text_file(path), U"texte simple");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, ReaderChoice,
    ::testing::Values(NameCase{"lettre.odt", true}, NameCase{"lettre.ODT", true},
                      NameCase{"lettre.oDt", true}, NameCase{".odt", true},
                      NameCase{"lettre.txt", false}, NameCase{"lettre.TXT", false},
                      NameCase{"lettre.odt.txt", false}, NameCase{"lettre.odtx", false},
                      NameCase{"lettre", false}, NameCase{"odt", false}));

// The details a failed reading gives, in the display language of the
// moment: a catalogue installed after the program started is followed.
struct DetailCase {
    const char* langue;
    const char* unreadable_odt;
    const char* invalid_xml;
    const char* text_too_long;
};

class FailureDetail : public ::testing::TestWithParam<DetailCase> {
protected:
    void TearDown() override { installer_traduction(Config{"fr"}); }
};

TEST_P(FailureDetail, ComesInTheDisplayLanguage)
{
    installer_traduction(Config{GetParam().langue}, support::build_root() + "/locales");
    const TempFolder dir;
    write_bytes(dir / "abime.odt", "pas une archive");
    EXPECT_EQ(read_failure(dir / "abime.odt"), GetParam().unreadable_odt);
    support::write_odt(dir / "mal_forme.odt", "<d><p>");
    EXPECT_EQ(read_failure(dir / "mal_forme.odt"), GetParam().invalid_xml);
    write_bytes(dir / "long.txt", std::string(MAX_TEXT_LENGTH + 1, 'a'));
    EXPECT_EQ(read_failure(dir / "long.txt"), GetParam().text_too_long);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, FailureDetail,
    ::testing::Values(
        DetailCase{"fr", UNREADABLE_ODT.c_str(), support::INVALID_XML.c_str(),
                   "Document trop volumineux : son texte dépasse 1\u202f000\u202f000 caractères."},
        DetailCase{"en",
                   "Could not read content.xml in the ODT file (corrupted file or unexpected "
                   "format).",
                   "Invalid XML in the ODT document",
                   "Document too large: its text exceeds 1,000,000 characters."},
        DetailCase{"de",
                   "Aus der ODT-Datei konnte content.xml nicht gelesen werden (beschädigte Datei "
                   "oder unerwartetes Format).",
                   "Ungültiges XML im ODT-Dokument",
                   "Dokument zu groß: Sein Text umfasst mehr als 1.000.000 Zeichen."}),
    [](const auto& test) { return std::string(test.param.langue); });

TEST(ReadTextFile, EmptyPlainFileIsTheEmptyText)
{
    const TempFolder dir;
    write_bytes(dir / "vide.txt", "");
    EXPECT_EQ(read_text_file(dir / "vide.txt"), U"");
}

TEST(ReadTextFile, OdtArchiveNamedTxtIsReadAsLatin1Bytes)
{
    const TempFolder dir;
    support::write_odt(dir / "lettre.odt", "<d><p>Été</p></d>");
    std::filesystem::rename(dir / "lettre.odt", dir / "lettre.txt");
    const std::string bytes = support::read_bytes(dir / "lettre.txt");
    const std::u32string text = read_text_file(dir / "lettre.txt");
    EXPECT_EQ(text, decode_latin1(bytes));
    EXPECT_EQ(text.substr(0, 4), U"PK\3\4");
}

struct SystemFailureCase {
    const char* name;
    bool folder;  // else the path does not exist
    const char* description;
    int error_number;
};

class SystemFailure : public ::testing::TestWithParam<SystemFailureCase> {};

TEST_P(SystemFailure, NamesErrnoDescriptionAndPath)
{
    const TempFolder dir;
    const std::string path = dir / GetParam().name;
    if (GetParam().folder) {
        std::filesystem::create_directory(path);
    }
    EXPECT_EQ(read_failure(path), "[Errno " + std::to_string(GetParam().error_number) + "] " +
                                      GetParam().description + ": '" + path + "'");
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SystemFailure,
    ::testing::Values(SystemFailureCase{"absent.txt", false, "No such file or directory", 2},
                      SystemFailureCase{"absent.odt", false, "No such file or directory", 2},
                      SystemFailureCase{"dossier.txt", true, "Is a directory", 21},
                      SystemFailureCase{"dossier.odt", true, "Is a directory", 21},
                      SystemFailureCase{"dossier", true, "Is a directory", 21}));

TEST(ReadTextFile, RefusedPermissionNamesThePath)
{
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not hold for the superuser";
    }
    const TempFolder dir;
    for (const char* name : {"interdit.txt", "interdit.odt"}) {
        const std::string path = dir / name;
        write_bytes(path, "secret");
        std::filesystem::permissions(path, std::filesystem::perms::none);
        EXPECT_EQ(read_failure(path), "[Errno 13] Permission denied: '" + path + "'");
    }
}

}  // namespace
}  // namespace vacillon
