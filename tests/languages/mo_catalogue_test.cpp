// SPDX-License-Identifier: GPL-3.0-or-later
#include "languages/mo_catalogue.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "languages/file_contents.hpp"
#include "support/files.hpp"
#include "support/language_support.hpp"
#include "support/peak_memory.hpp"

namespace vacillon {
namespace {

using support::ChildRun;
using support::fixture_catalogue;
using support::MEMORY_BUDGET_KIB;
using support::read_bytes;
using support::run_in_child;
using support::TempFolder;
using support::write_bytes;
using Messages = std::unordered_map<std::string, std::string>;

// The message with a context in fixture_kinds, as gettext looks it up.
const std::string KINDS_CONTEXT_KEY = "menu\x04Langue";

const Messages ENGLISH = {
    {"Ouvrir…", "Open…"},
    {"Accepter", "Accept"},
    {"Langue du système", "System language"},
};

// The bytes in a block of exactly their size, so that a read past the end
// is a read outside the block, which a memory checker reports.
class ExactBuffer {
public:
    explicit ExactBuffer(const std::string& bytes)
        : size(bytes.size()), data(std::make_unique<char[]>(bytes.size()))
    {
        std::memcpy(data.get(), bytes.data(), bytes.size());
    }

    std::string_view view() const { return {data.get(), size}; }

private:
    std::size_t size;
    std::unique_ptr<char[]> data;
};

std::optional<MoCatalogue> read_exactly(const std::string& bytes)
{
    const ExactBuffer buffer(bytes);
    return read_mo_catalogue(buffer.view());
}

void put_word(std::string& bytes, std::size_t offset, std::uint32_t value, bool big_endian)
{
    for (int i = 0; i < 4; ++i) {
        const int shift = big_endian ? 24 - 8 * i : 8 * i;
        bytes[offset + i] = static_cast<char>((value >> shift) & 0xFF);
    }
}

std::uint32_t get_word(const std::string& bytes, std::size_t offset, bool big_endian)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const int shift = big_endian ? 24 - 8 * i : 8 * i;
        value |= std::uint32_t{static_cast<unsigned char>(bytes[offset + i])} << shift;
    }
    return value;
}

struct Variant {
    const char* file;
    bool big_endian;
};

const Variant BYTE_ORDERS[] = {{"fixture_en.mo", false}, {"fixture_en_big.mo", true}};

TEST(MoCatalogue, ReadsBothByteOrders)
{
    for (const Variant& variant : BYTE_ORDERS) {
        SCOPED_TRACE(variant.file);
        const std::string bytes = read_bytes(fixture_catalogue(variant.file));
        ASSERT_GE(bytes.size(), 4U);
        EXPECT_EQ(bytes.substr(0, 4), variant.big_endian ? "\x95\x04\x12\xDE" : "\xDE\x12\x04\x95");
        const std::optional<MoCatalogue> catalogue = read_exactly(bytes);
        ASSERT_TRUE(catalogue);
        EXPECT_EQ(catalogue->messages, ENGLISH);
    }
}

TEST(MoCatalogue, KeepsMessagesWithTheirContextsAndPluralForms)
{
    const std::optional<MoCatalogue> catalogue =
        read_exactly(read_bytes(fixture_catalogue("fixture_kinds.mo")));
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(catalogue->messages,
              (Messages{{"Accepter", "Accept"}, {KINDS_CONTEXT_KEY, "Language (menu)"}}));
    using Plurals = std::unordered_map<std::string, std::vector<std::string>>;
    EXPECT_EQ(catalogue->plurals, (Plurals{{"Terminer", {"Stop", "Stops"}}}));
    ASSERT_TRUE(catalogue->plural_rule);
    EXPECT_EQ(catalogue->plural_rule->count(), 2u);
    EXPECT_EQ(catalogue->plural_rule->form(1), 0u);
    EXPECT_EQ(catalogue->plural_rule->form(2), 1u);
}

TEST(MoCatalogue, DropsAPluralWithoutItsSingular)
{
    std::string bytes = read_bytes(fixture_catalogue("fixture_kinds.mo"));
    const std::size_t singular = bytes.find(std::string("Terminer\0Terminer (plural)", 27));
    ASSERT_NE(singular, std::string::npos);
    bytes.replace(singular, 8, 8, '\0');
    const std::optional<MoCatalogue> catalogue = read_exactly(bytes);
    ASSERT_TRUE(catalogue);
    EXPECT_TRUE(catalogue->plurals.empty());
    EXPECT_EQ(catalogue->messages,
              (Messages{{"Accepter", "Accept"}, {KINDS_CONTEXT_KEY, "Language (menu)"}}));
}

// In UTF-7 "++" opens a shift and says nothing: a translation of it
// leaves its message to the next catalogue, as an empty one does.
TEST(MoCatalogue, DropsATranslationThatConvertsToNothing)
{
    std::string bytes = read_bytes(fixture_catalogue("fixture_kinds.mo"));
    const std::size_t charset = bytes.find("charset=UTF-8");
    ASSERT_NE(charset, std::string::npos);
    bytes.replace(charset, 13, "charset=UTF-7");
    const std::size_t accept = bytes.find(std::string("Accept\0", 7));
    ASSERT_NE(accept, std::string::npos);
    bytes.replace(accept, 6, std::string("++\0\0\0\0", 6));
    // UTF-7 has no NUL: the plural's forms become one.
    const std::size_t forms = bytes.find(std::string("Stop\0Stops", 10));
    ASSERT_NE(forms, std::string::npos);
    bytes.replace(forms, 10, "StopsStops");
    const std::optional<MoCatalogue> catalogue = read_exactly(bytes);
    ASSERT_TRUE(catalogue);
    // The context's message stays: its EOT is no UTF-7 of its own.
    EXPECT_EQ(catalogue->messages, (Messages{{KINDS_CONTEXT_KEY, "Language (menu)"}}));
    EXPECT_EQ(catalogue->plurals.size(), 1u);
}

TEST(MoCatalogue, ConvertsTheDeclaredCharsetToUtf8)
{
    const std::string bytes = read_bytes(fixture_catalogue("fixture_latin1.mo"));
    ASSERT_NE(bytes.find("charset=ISO-8859-1"), std::string::npos);
    ASSERT_NE(bytes.find("D\xE9marrer"), std::string::npos);
    const std::optional<MoCatalogue> catalogue = read_exactly(bytes);
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(catalogue->messages,
              (Messages{
                  {"Fréquence de changement des lettres :", "Häufigkeit der Buchstabenänderungen:"},
                  {"Démarrer", "Starten"},
              }));
}

TEST(MoCatalogue, RefusesWhatItCannotTurnIntoUtf8)
{
    const std::string latin1 = read_bytes(fixture_catalogue("fixture_latin1.mo"));
    std::string unknown_charset = latin1;
    const auto at = unknown_charset.find("ISO-8859-1");
    ASSERT_NE(at, std::string::npos);
    unknown_charset.replace(at, 10, "XX-UNKNOWN");  // same length: offsets still hold
    EXPECT_FALSE(read_exactly(unknown_charset));

    std::string bad_utf8 = read_bytes(fixture_catalogue("fixture_en.mo"));
    const auto ellipsis = bad_utf8.find("Open\xE2\x80\xA6");
    ASSERT_NE(ellipsis, std::string::npos);
    bad_utf8[ellipsis + 5] = '\xFF';
    EXPECT_FALSE(read_exactly(bad_utf8));
}

TEST(MoCatalogue, RefusesWhatIsNoCatalogue)
{
    std::string wrong_magic = read_bytes(fixture_catalogue("fixture_en.mo"));
    wrong_magic[0] = 'X';
    EXPECT_FALSE(read_exactly(""));
    EXPECT_FALSE(read_exactly("hello, this is not a catalogue at all"));
    EXPECT_FALSE(read_exactly(wrong_magic));
}

// Majors 0 and 1 are read, whatever their minor; a later major is refused.
TEST(MoCatalogue, ReadsTheMajorRevisionsItKnows)
{
    const struct {
        std::uint32_t revision;
        bool read;
    } cases[] = {
        {0x00000000, true}, {0x00000001, true},  {0x00010000, true},  {0x00010001, true},
        {0x0001FFFF, true}, {0x00020000, false}, {0xFFFF0000, false},
    };
    for (const Variant& variant : BYTE_ORDERS) {
        const std::string bytes = read_bytes(fixture_catalogue(variant.file));
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << variant.file << ", revision 0x" << std::hex << c.revision);
            std::string revised = bytes;
            put_word(revised, 4, c.revision, variant.big_endian);
            const std::optional<MoCatalogue> catalogue = read_exactly(revised);
            ASSERT_EQ(catalogue.has_value(), c.read);
            if (catalogue) {
                EXPECT_EQ(catalogue->messages, ENGLISH);
            }
        }
    }
}

// Cut anywhere, a catalogue is either refused or read whole: nothing past
// the cut is ever taken.
TEST(MoCatalogue, TruncatedAtEveryLength)
{
    for (const Variant& variant : BYTE_ORDERS) {
        SCOPED_TRACE(variant.file);
        const std::string bytes = read_bytes(fixture_catalogue(variant.file));
        // Where the text of the last string in the file ends.
        std::size_t end = 0;
        const std::uint32_t count = get_word(bytes, 8, variant.big_endian);
        for (const std::size_t table : {12, 16}) {
            const std::uint32_t start = get_word(bytes, table, variant.big_endian);
            for (std::uint32_t i = 0; i < count; ++i) {
                const std::size_t entry = start + std::size_t{8} * i;
                end = std::max(end, std::size_t{get_word(bytes, entry + 4, variant.big_endian)} +
                                        get_word(bytes, entry, variant.big_endian));
            }
        }
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            SCOPED_TRACE(length);
            const std::optional<MoCatalogue> catalogue = read_exactly(bytes.substr(0, length));
            if (length < end) {
                EXPECT_FALSE(catalogue);
            } else if (catalogue) {
                EXPECT_EQ(catalogue->messages, ENGLISH);
            }
        }
    }
}

// Hostile values in every word of the header and of both string tables:
// never a crash, never a read outside the bytes.
TEST(MoCatalogue, CorruptedWords)
{
    for (const Variant& variant : BYTE_ORDERS) {
        SCOPED_TRACE(variant.file);
        const std::string bytes = read_bytes(fixture_catalogue(variant.file));
        const auto size = static_cast<std::uint32_t>(bytes.size());
        const std::uint32_t count = get_word(bytes, 8, variant.big_endian);
        const std::size_t tables_end = std::max(get_word(bytes, 12, variant.big_endian),
                                                get_word(bytes, 16, variant.big_endian)) +
                                       std::size_t{8} * count;
        const std::uint32_t hostile[] = {0,        1,          3,          size - 1,   size,
                                         size + 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFF8, 0xFFFFFFFF};
        for (std::size_t offset = 4; offset + 4 <= tables_end; offset += 4) {
            for (const std::uint32_t value : hostile) {
                SCOPED_TRACE(testing::Message() << "word at " << offset << " = " << value);
                std::string corrupted = bytes;
                put_word(corrupted, offset, value, variant.big_endian);
                const std::optional<MoCatalogue> catalogue = read_exactly(corrupted);
                if (catalogue) {
                    for (const auto& [original, translation] : catalogue->messages)
                        EXPECT_FALSE(original.empty() || translation.empty());
                }
            }
        }
    }
}

// A little-endian catalogue of `count` messages "m0", "m1"…, translated by
// strings of `length` bytes: one string for all of them when `shared`, else
// a string each.
std::string catalogue_of(std::uint32_t count, std::size_t length, bool shared)
{
    std::string originals;
    std::vector<std::pair<std::size_t, std::size_t>> original_places;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string message = "m" + std::to_string(i);
        original_places.emplace_back(message.size(), originals.size());
        originals += message + '\0';
    }
    const std::size_t strings = 28 + std::size_t{16} * count;
    const std::string translation = std::string(length, 'x') + '\0';
    std::string bytes(strings, '\0');
    put_word(bytes, 0, 0x950412DE, false);
    put_word(bytes, 8, count, false);
    put_word(bytes, 12, 28, false);
    put_word(bytes, 16, 28 + 8 * count, false);
    bytes += originals;
    std::size_t shared_place = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        put_word(bytes, 28 + 8 * i, original_places[i].first, false);
        put_word(bytes, 32 + 8 * i, strings + original_places[i].second, false);
        if (!shared || i == 0) {
            shared_place = bytes.size();
            bytes += translation;
        }
        put_word(bytes, 28 + 8 * (count + i), length, false);
        put_word(bytes, 32 + 8 * (count + i), shared_place, false);
    }
    return bytes;
}

std::string outcome_of(const std::string& bytes)
{
    const std::optional<MoCatalogue> catalogue = read_mo_catalogue(bytes);
    return catalogue ? std::to_string(catalogue->messages.size()) + " messages" : "no catalogue";
}

// Strings that a catalogue lays over one another would be copied once per
// message: beyond the size of the file, the catalogue is refused, and the
// refusal costs next to nothing.
TEST(MoCatalogue, StringsLaidOverOneAnother)
{
    const struct {
        const char* name;
        std::string bytes;
        const char* outcome;
    } cases[] = {
        {"a string each", catalogue_of(3, 10, false), "3 messages"},
        {"one string for a few", catalogue_of(3, 10, true), "3 messages"},
        {"one string copied to more than the budget", catalogue_of(4000, 300'000, true),
         "no catalogue"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChildRun run = run_in_child([&] { return outcome_of(c.bytes); });
        EXPECT_EQ(run.result, c.outcome);
        EXPECT_LT(run.peak_kib, MEMORY_BUDGET_KIB);
    }
}

// Up to the bound on small files a catalogue file is read, at the cost of
// as many messages as fit; past it the file is not read at all.
TEST(MoCatalogue, FileSizeBound)
{
    constexpr std::uint32_t MANY = 35'000;
    const std::string many = catalogue_of(MANY, 1, false);
    ASSERT_LE(many.size(), MAX_SMALL_FILE_BYTES);
    ASSERT_GT(many.size(), MAX_SMALL_FILE_BYTES * 3 / 4);
    const std::string english = read_bytes(fixture_catalogue("fixture_en.mo"));
    const struct {
        const char* name;
        std::string bytes;
        std::string outcome;
    } cases[] = {
        {"many messages near the bound", many, std::to_string(MANY) + " messages"},
        {"padded to the bound", english + std::string(MAX_SMALL_FILE_BYTES - english.size(), '\0'),
         "3 messages"},
        {"padded past the bound",
         english + std::string(MAX_SMALL_FILE_BYTES + 1 - english.size(), '\0'), "no catalogue"},
    };
    TempFolder folder;
    int file_number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A path of its own each time: a path's catalogue is read only once.
        const std::string path = folder / (std::to_string(++file_number) + ".mo");
        write_bytes(path, c.bytes);
        const ChildRun run = run_in_child([&] {
            const std::shared_ptr<const MoCatalogue> catalogue = catalogue_from_file(path);
            return catalogue ? std::to_string(catalogue->messages.size()) + " messages"
                             : std::string("no catalogue");
        });
        EXPECT_EQ(run.result, c.outcome);
        EXPECT_LT(run.peak_kib, MEMORY_BUDGET_KIB);
    }
}

TEST(MoCatalogue, FileIsReadOnceAndShared)
{
    TempFolder folder;
    const std::string path = folder / "vacillon.mo";
    write_bytes(path, read_bytes(fixture_catalogue("fixture_en.mo")));
    const std::shared_ptr<const MoCatalogue> first = catalogue_from_file(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->messages, ENGLISH);

    write_bytes(path, read_bytes(fixture_catalogue("fixture_de.mo")));
    EXPECT_EQ(catalogue_from_file(path), first);
}

TEST(MoCatalogue, FileThatIsNoCatalogue)
{
    TempFolder folder;
    write_bytes(folder / "garbage.mo", "garbage");
    EXPECT_FALSE(catalogue_from_file(folder / "garbage.mo"));
    EXPECT_FALSE(catalogue_from_file(folder / "missing.mo"));
}

// A named pipe or a device in a catalogue's place is no catalogue, and is
// refused without waiting for a writer that never comes: the child that
// tries is stopped by an alarm if it waits.
TEST(MoCatalogue, PipeOrDeviceInItsPlaceIsRefusedAtOnce)
{
    TempFolder folder;
    const std::string pipe = folder / "vacillon.mo";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {pipe, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        const ChildRun run = run_in_child([&] {
            ::alarm(20);
            std::string error;
            const bool read = read_file_contents(path, error).has_value();
            return std::string(read ? "read" : "refused") +
                   (catalogue_from_file(path) ? ", a catalogue" : ", no catalogue");
        });
        EXPECT_EQ(run.result, "refused, no catalogue");
    }
}

}  // namespace
}  // namespace vacillon
