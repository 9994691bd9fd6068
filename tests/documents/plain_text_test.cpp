// SPDX-License-Identifier: GPL-3.0-or-later
// Plain text: the whole file as strict UTF-8, or else the whole file as
// ISO-8859-1, with nothing removed or translated.

#include <string>

#include <gtest/gtest.h>

#include "documents/document_reader.hpp"
#include "support/document_files.hpp"
#include "support/files.hpp"

namespace vacillon {
namespace {

using namespace std::string_literals;

struct DecodingCase {
    const char* label;
    std::string bytes;
    std::u32string text;
};

class PlainText : public ::testing::TestWithParam<DecodingCase> {};

TEST_P(PlainText, DecodesTheBytes)
{
    const support::TempFolder dir;
    const std::string path = dir / "texte.txt";
    support::write_bytes(path, GetParam().bytes);
    EXPECT_EQ(read_text_file(path), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, PlainText,
    ::testing::Values(
        DecodingCase{"Empty", "", U""}, DecodingCase{"Ascii", "Le chat", U"Le chat"},
        DecodingCase{"AccentsAndAstral", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
                     U"\u00E9t\u00E9 \u20AC \U0001F600"},
        DecodingCase{"BomKept", "\xEF\xBB\xBFmot", U"\uFEFFmot"},
        DecodingCase{"LineEndsKept", "a\r\nb\rc\n", U"a\r\nb\rc\n"},
        DecodingCase{"NulKept", "a\0b\0"s, U"a\0b\0"s},
        DecodingCase{"ControlsKept", "\x01\x1B\x7F", U"\x01\x1B\x7F"},
        DecodingCase{"BoundariesOfEachLength",
                     "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF"
                     "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
                     U"\x7F\u0080\u07FF\u0800\uD7FF\uE000\uFFFF\U00010000\U0010FFFF"},
        // One invalid byte anywhere makes every byte its own character.
        DecodingCase{"InvalidLastByte", "caf\xC3\xA9\xFF", U"caf\u00C3\u00A9\u00FF"},
        DecodingCase{"InvalidFirstByte", "\xE9t\xC3\xA9", U"\u00E9t\u00C3\u00A9"},
        DecodingCase{"BomOfLatin1File", "\xEF\xBB\xBF\xE9", U"\u00EF\u00BB\u00BF\u00E9"},
        DecodingCase{"C1ControlsNotWindows1252", "\x80\x85\x8A\x9F\xA0",
                     U"\u0080\u0085\u008A\u009F\u00A0"},
        DecodingCase{"Utf16LittleEndianWithBom",
                     "\xFF\xFE"
                     "a\0b\0"s,
                     U"\u00FF\u00FE"
                     "a\0b\0"s},
        DecodingCase{"Utf16BigEndianWithBom", "\xFE\xFF\0a\0b"s, U"\u00FE\u00FF\0a\0b"s},
        DecodingCase{"StrayContinuation", "a\x80z", U"a\u0080z"},
        DecodingCase{"OverlongTwoBytes", "\xC0\xAF", U"\u00C0\u00AF"},
        DecodingCase{"OverlongTwoBytesC1", "\xC1\xBF", U"\u00C1\u00BF"},
        DecodingCase{"OverlongThreeBytes", "\xE0\x9F\xBF", U"\u00E0\u009F\u00BF"},
        DecodingCase{"OverlongFourBytes", "\xF0\x8F\xBF\xBF", U"\u00F0\u008F\u00BF\u00BF"},
        DecodingCase{"OverlongNul", "a\xC0\x80", U"a\u00C0\u0080"},
        DecodingCase{"HighSurrogate", "\xED\xA0\x80", U"\u00ED\u00A0\u0080"},
        DecodingCase{"LowSurrogate", "\xED\xBF\xBF", U"\u00ED\u00BF\u00BF"},
        DecodingCase{"SurrogatePairAsCesu8", "\xED\xA0\xBD\xED\xB8\x80",
                     U"\u00ED\u00A0\u00BD\u00ED\u00B8\u0080"},
        DecodingCase{"AboveMaximum", "\xF4\x90\x80\x80", U"\u00F4\u0090\u0080\u0080"},
        DecodingCase{"LeadF5", "\xF5\x80\x80\x80", U"\u00F5\u0080\u0080\u0080"},
        DecodingCase{"FiveByteForm", "\xF8\x88\x80\x80\x80", U"\u00F8\u0088\u0080\u0080\u0080"},
        DecodingCase{"TruncatedInside", "\xE2\x82z", U"\u00E2\u0082z"},
        DecodingCase{"TruncatedAtEnd", "ok\xF0\x9F\x98", U"ok\u00F0\u009F\u0098"}),
    [](const ::testing::TestParamInfo<DecodingCase>& param) { return param.param.label; });

}  // namespace
}  // namespace vacillon
