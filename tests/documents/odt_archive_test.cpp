// SPDX-License-Identifier: GPL-3.0-or-later
// The ZIP side of OpenDocument reading: which archives give "content.xml",
// and what a damaged, foreign or unusual one ends in.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "documents/document_reader.hpp"
#include "support/document_files.hpp"
#include "support/files.hpp"

namespace vacillon {
namespace {

using support::read_failure;
using support::TempFolder;
using support::UNREADABLE_ODT;
using support::write_zip;
using support::ZipMember;

const std::string CONTENT = "<d><p>Bonjour</p></d>";

TEST(OdtArchive, ReadsContentXmlAndNoOtherMember)
{
    const TempFolder dir;
    for (const zip_int32_t method : {ZIP_CM_DEFLATE, ZIP_CM_STORE}) {
        const std::string path = dir / "lettre.odt";
        write_zip(path, {{"mimetype", "text/plain", ZIP_CM_STORE},
                         {"META-INF/", ""},
                         {"META-INF/manifest.xml", "<pas du XML"},
                         {"content.xml", CONTENT, method},
                         {"styles.xml", "<pas du XML"}});
        EXPECT_EQ(read_text_file(path), U"Bonjour\n") << "method " << method;
    }
}

TEST(OdtArchive, EmptyFileIsNoArchive)
{
    const TempFolder dir;
    support::write_bytes(dir / "vide.odt", "");
    EXPECT_EQ(read_failure(dir / "vide.odt"), UNREADABLE_ODT);
}

TEST(OdtArchive, ArchiveWithoutMembersHasNoContent)
{
    const TempFolder dir;
    // Nothing but the end record of the table of members.
    support::write_bytes(dir / "vide.odt", std::string("PK\5\6") + std::string(18, '\0'));
    EXPECT_EQ(read_failure(dir / "vide.odt"), UNREADABLE_ODT);
}

class MissingContent : public ::testing::TestWithParam<std::vector<std::string>> {};

// The member counts only under its exact name at the top of the archive.
TEST_P(MissingContent, IsTheArchiveMessage)
{
    const TempFolder dir;
    std::vector<ZipMember> members;
    for (const std::string& name : GetParam()) {
        members.push_back({name, CONTENT});
    }
    write_zip(dir / "lettre.odt", members);
    EXPECT_EQ(read_failure(dir / "lettre.odt"), UNREADABLE_ODT);
}

INSTANTIATE_TEST_SUITE_P(
    Names, MissingContent,
    ::testing::Values(std::vector<std::string>{"mimetype", "styles.xml", "meta.xml"},
                      std::vector<std::string>{"Text/", "Text/content.xml"},
                      std::vector<std::string>{"./content.xml"},
                      std::vector<std::string>{"Content.xml"},
                      std::vector<std::string>{"CONTENT.XML"},
                      std::vector<std::string>{"content.xml/"},
                      std::vector<std::string>{"content.xml.bak", " content.xml"}));

// libzip makes no two members of one name: the second is renamed in place.
TEST(OdtArchive, TwoMembersNamedContentXmlAreTheArchiveMessage)
{
    const TempFolder dir;
    const std::string path = dir / "lettre.odt";
    write_zip(path, {{"content.xml", CONTENT}, {"content.xmm", "<d><p>Autre</p></d>"}});
    std::string bytes = support::read_bytes(path);
    for (std::size_t at; (at = bytes.find("content.xmm")) != std::string::npos;) {
        bytes[at + 10] = 'l';
    }
    support::write_bytes(path, bytes);
    EXPECT_EQ(read_failure(path), UNREADABLE_ODT);
}

// A valid archive of one stored member, then damaged in place.
std::string stored_archive(const TempFolder& dir)
{
    write_zip(dir / "modele.odt", {{"content.xml", CONTENT, ZIP_CM_STORE}});
    return support::read_bytes(dir / "modele.odt");
}

struct DamageCase {
    const char* label;
    std::function<void(std::string&)> damage;
};

class DamagedArchive : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedArchive, IsTheArchiveMessage)
{
    const TempFolder dir;
    std::string bytes = stored_archive(dir);
    GetParam().damage(bytes);
    support::write_bytes(dir / "lettre.odt", bytes);
    EXPECT_EQ(read_failure(dir / "lettre.odt"), UNREADABLE_ODT);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedArchive,
    ::testing::Values(
        DamageCase{"CentralDirectorySignature",
                   [](std::string& b) { b[b.find("PK\1\2") + 3] = '\x09'; }},
        DamageCase{"CentralDirectoryOffset",
                   [](std::string& b) { b[b.find("PK\5\6") + 16] ^= 0x5A; }},
        DamageCase{"EndRecordCutOff", [](std::string& b) { b.resize(b.size() - 22); }},
        DamageCase{"CutInTheMiddle", [](std::string& b) { b.resize(b.size() / 2); }},
        DamageCase{"LocalNameDisagrees",
                   [](std::string& b) { b[b.find("content.xml") + 10] = 'm'; }},
        DamageCase{"LocalSizeDisagrees", [](std::string& b) { b[22] ^= 0x01; }},
        DamageCase{"CrcMismatch", [](std::string& b) { b[b.find("Bonjour")] = 'b'; }}),
    [](const ::testing::TestParamInfo<DamageCase>& param) { return param.param.label; });

std::string libzip_description(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string description = zip_error_strerror(&error);
    zip_error_fini(&error);
    return description;
}

// Sets the compression method of the first member in both of its headers.
void set_method(std::string& bytes, char method)
{
    bytes[8] = method;
    bytes[bytes.find("PK\1\2") + 10] = method;
}

TEST(OdtArchive, MemberBeyondTheReaderKeepsTheReadersWords)
{
    const TempFolder dir;
    const std::string path = dir / "lettre.odt";

    write_zip(path, {{"content.xml", CONTENT, ZIP_CM_DEFLATE, "secret"}});
    EXPECT_EQ(read_failure(path), libzip_description(ZIP_ER_NOPASSWD));

    std::string bytes = stored_archive(dir);
    set_method(bytes, 6);  // imploded, which the reader does not handle
    support::write_bytes(path, bytes);
    EXPECT_EQ(read_failure(path), libzip_description(ZIP_ER_COMPNOTSUPP));
}

TEST(OdtArchive, DataThatDoesNotInflateKeepsTheReadersWords)
{
    const TempFolder dir;
    const std::string path = dir / "lettre.odt";
    write_zip(path, {{"content.xml", CONTENT, ZIP_CM_DEFLATE}});
    std::string bytes = support::read_bytes(path);
    // A first block of the reserved type.
    bytes[30 + std::string_view("content.xml").size()] = '\xFF';
    support::write_bytes(path, bytes);
    EXPECT_EQ(read_failure(path), "Zlib error: data error");
}

}  // namespace
}  // namespace vacillon
