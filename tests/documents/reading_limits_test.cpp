// SPDX-License-Identifier: GPL-3.0-or-later
// Each bound on a document: just within it reads, just past it fails with
// the bound's own message, and nothing crashes, hangs or runs out of memory.

#include <filesystem>
#include <format>
#include <string>

#include <gtest/gtest.h>

#include "documents/document_reader.hpp"
#include "documents/reading_limits.hpp"
#include "support/document_files.hpp"
#include "support/files.hpp"

namespace vacillon {
namespace {

using support::read_failure;
using support::TempFolder;

std::string message(const ReadError& error)
{
    return error.what();
}

std::string odt_failure(const TempFolder& dir, const std::string& xml)
{
    support::write_odt(dir / "lettre.odt", xml);
    return read_failure(dir / "lettre.odt");
}

std::u32string odt_text(const TempFolder& dir, const std::string& xml)
{
    support::write_odt(dir / "lettre.odt", xml);
    return read_text_file(dir / "lettre.odt");
}

// Only an archive can be that large and still hold a text within its bound:
// pictures and the like take the room, stored beside "content.xml".
TEST(FileSizeBound, ArchiveJustWithinTheBoundReads)
{
    const TempFolder dir;
    const std::string path = dir / "photos.odt";
    constexpr std::size_t ROOM_FOR_THE_ARCHIVE = 4096;
    support::write_zip(
        path, {{"content.xml", "<d><p>Légende</p></d>"},
               {"Pictures/photo.bin", std::string(MAX_FILE_BYTES - ROOM_FOR_THE_ARCHIVE, 'x'),
                ZIP_CM_STORE}});
    ASSERT_LE(std::filesystem::file_size(path), MAX_FILE_BYTES);
    ASSERT_GT(std::filesystem::file_size(path), MAX_FILE_BYTES - 2 * ROOM_FOR_THE_ARCHIVE);
    EXPECT_EQ(read_text_file(path), U"Légende\n");
}

TEST(FileSizeBound, LargerFileFailsBeforeItIsRead)
{
    const TempFolder dir;
    for (const char* name : {"large.txt", "large.odt"}) {
        const std::string path = dir / name;
        support::write_bytes(path, "");
        std::filesystem::resize_file(path, MAX_FILE_BYTES + 1);
        EXPECT_EQ(read_failure(path), message(file_too_large())) << name;
    }
}

TEST(FileSizeBound, HoldsForAFileWithoutASize)
{
    if (!std::filesystem::exists("/dev/zero")) {
        GTEST_SKIP() << "no /dev/zero here";
    }
    EXPECT_EQ(read_failure("/dev/zero"), message(file_too_large()));
}

TEST(ContentSizeBound, ContentAtTheBoundReads)
{
    const TempFolder dir;
    const std::string open = "<d><!--";
    const std::string close = "--></d>";
    const std::string xml =
        open + std::string(MAX_CONTENT_BYTES - open.size() - close.size(), 'x') + close;
    EXPECT_EQ(odt_text(dir, xml), U"");
}

// The costliest tree for its size: nothing but empty elements.
TEST(ContentSizeBound, EmptyElementsUpToTheBoundRead)
{
    const TempFolder dir;
    // Elements that contribute nothing, so that the text's own bound stays out.
    std::string xml = "<d>";
    while (xml.size() + 4 <= MAX_CONTENT_BYTES - 8) {
        xml += "<a/>";
    }
    xml += "<p/></d>";
    EXPECT_EQ(odt_text(dir, xml), U"\n");
}

TEST(ContentSizeBound, LargerContentFails)
{
    const TempFolder dir;
    EXPECT_EQ(odt_failure(dir, "<d>" + std::string(MAX_CONTENT_BYTES, ' ') + "</d>"),
              message(content_too_large()));
}

std::string space_run(const std::string& count)
{
    return "<s c=\"" + count + "\"/>";
}

TEST(SpaceRunBound, RunAtTheBoundReads)
{
    const TempFolder dir;
    EXPECT_EQ(odt_text(dir, "<d>" + space_run(std::to_string(MAX_SPACE_RUN)) + "</d>"),
              std::u32string(MAX_SPACE_RUN, U' '));
}

TEST(SpaceRunBound, LongerRunFails)
{
    const TempFolder dir;
    for (const std::string& count :
         {std::to_string(MAX_SPACE_RUN + 1), std::string("99999999999999999999999999")}) {
        EXPECT_EQ(odt_failure(dir, "<d>" + space_run(count) + "</d>"),
                  message(space_run_too_long()))
            << count;
    }
}

TEST(SpacesTotalBound, RunsUpToTheBoundRead)
{
    const TempFolder dir;
    std::string xml = "<d>";
    for (std::size_t i = 0; i < MAX_SPACES_TOTAL / MAX_SPACE_RUN; ++i) {
        xml += space_run(std::to_string(MAX_SPACE_RUN));
    }
    EXPECT_EQ(odt_text(dir, xml + "</d>").size(), MAX_SPACES_TOTAL);
    EXPECT_EQ(odt_failure(dir, xml + "<s/></d>"), message(too_many_spaces()));
}

std::string nested(std::size_t depth)
{
    std::string xml;
    for (std::size_t i = 0; i < depth; ++i) {
        xml += "<e>";
    }
    xml += "fond";
    for (std::size_t i = 0; i < depth; ++i) {
        xml += "</e>";
    }
    return xml;
}

TEST(DepthBound, NestingAtTheBoundReads)
{
    const TempFolder dir;
    EXPECT_EQ(odt_text(dir, nested(MAX_DEPTH)), U"fond");
}

TEST(DepthBound, DeeperNestingFails)
{
    const TempFolder dir;
    for (const std::size_t depth : {MAX_DEPTH + 1, std::size_t{2'000'000}}) {
        EXPECT_EQ(odt_failure(dir, nested(depth)), message(nested_too_deeply())) << depth;
    }
}

// `count` distinct names: the root "d", then elements or attributes each
// named anew, then "d" again, which costs nothing more.
std::string named_anew(std::size_t count, bool attributes)
{
    std::string xml = "<d";
    for (std::size_t i = 1; i < count; ++i) {
        xml += attributes ? std::format(" a{}=\"\"", i) : std::format("><e{}/", i);
    }
    return xml + "><d/></d>";
}

TEST(NameBound, NamesUpToTheBoundRead)
{
    const TempFolder dir;
    for (const bool attributes : {false, true}) {
        EXPECT_EQ(odt_text(dir, named_anew(MAX_NAMES, attributes)), U"") << attributes;
    }
}

TEST(NameBound, OneNameMoreFails)
{
    const TempFolder dir;
    for (const bool attributes : {false, true}) {
        EXPECT_EQ(odt_failure(dir, named_anew(MAX_NAMES + 1, attributes)),
                  message(too_many_names()))
            << attributes;
    }
}

TEST(TextLengthBound, PlainTextAtTheBoundReads)
{
    const TempFolder dir;
    support::write_bytes(dir / "long.txt", std::string(MAX_TEXT_LENGTH, 'a'));
    EXPECT_EQ(read_text_file(dir / "long.txt").size(), MAX_TEXT_LENGTH);
}

TEST(TextLengthBound, LongerPlainTextFails)
{
    const TempFolder dir;
    // Valid UTF-8 with characters of two bytes, and ISO-8859-1.
    std::string utf8;
    for (std::size_t i = 0; i <= MAX_TEXT_LENGTH; ++i) {
        utf8 += "\xC3\xA9";
    }
    for (const std::string& bytes : {utf8, std::string(MAX_TEXT_LENGTH + 1, '\xE9')}) {
        support::write_bytes(dir / "long.txt", bytes);
        EXPECT_EQ(read_failure(dir / "long.txt"), message(text_too_long()));
    }
}

TEST(TextLengthBound, OdtTextAtTheBoundReads)
{
    const TempFolder dir;
    const std::string xml = "<d>" + std::string(MAX_TEXT_LENGTH - 3, 'a') + "<p/><p/><p/></d>";
    EXPECT_EQ(odt_text(dir, xml).size(), MAX_TEXT_LENGTH);
}

TEST(TextLengthBound, LongerOdtTextFails)
{
    const TempFolder dir;
    // Past the bound in the character data alone, and only once the line
    // feeds of the paragraphs are counted.
    for (const std::string& xml :
         {"<d>" + std::string(MAX_TEXT_LENGTH + 1, 'a') + "</d>",
          "<d>" + std::string(MAX_TEXT_LENGTH - 3, 'a') + "<p/><p/><p/><p/></d>"}) {
        EXPECT_EQ(odt_failure(dir, xml), message(text_too_long()));
    }
}

// Ten levels of ten references each: 10^10 copies of a short text.
std::string laughs(const std::string& use)
{
    std::string xml = "<!DOCTYPE d [<!ENTITY l0 \"ha\">";
    for (int level = 1; level <= 10; ++level) {
        xml += "<!ENTITY l" + std::to_string(level) + " \"";
        for (int copy = 0; copy < 10; ++copy) {
            xml += "&l" + std::to_string(level - 1) + ";";
        }
        xml += "\">";
    }
    return xml + "]>" + use;
}

TEST(EntityBound, ExpansionBombsFail)
{
    const TempFolder dir;
    for (const char* use : {"<d>&l10;</d>", "<d a=\"&l10;\"/>"}) {
        EXPECT_EQ(odt_failure(dir, laughs(use)), message(entities_too_large())) << use;
    }
}

TEST(EntityBound, BombAfterALongDocumentFails)
{
    const TempFolder dir;
    // The content already read must not widen what the entities may add.
    const std::string padding = "<!--" + std::string(MAX_CONTENT_BYTES - 4096, 'x') + "-->";
    EXPECT_EQ(odt_failure(dir, laughs("<d>" + padding + "<e a=\"&l10;\"/></d>")),
              message(entities_too_large()));
}

TEST(EntityBound, ModestEntitiesRead)
{
    const TempFolder dir;
    EXPECT_EQ(odt_text(dir, laughs("<d>&l3;</d>")).size(), 2000u);
}

}  // namespace
}  // namespace vacillon
