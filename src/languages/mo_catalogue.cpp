// SPDX-License-Identifier: GPL-3.0-or-later
#include "languages/mo_catalogue.hpp"

#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include <glib.h>
#include <utf8cpp/utf8.h>

#include "languages/file_contents.hpp"

namespace vacillon {

namespace {

// The file header: magic, revision, number of strings, offsets of the
// original and translated string tables (then the hash table, unused here:
// the messages go into a map).
constexpr std::uint64_t HEADER_SIZE = 28;
constexpr std::uint64_t OFFSET_REVISION = 4;
constexpr std::uint64_t OFFSET_COUNT = 8;
constexpr std::uint64_t OFFSET_ORIGINALS = 12;
constexpr std::uint64_t OFFSET_TRANSLATIONS = 16;
// A table entry: the string's length, then its offset.
constexpr std::uint64_t ENTRY_SIZE = 8;
constexpr std::uint32_t MAX_MAJOR_REVISION = 1;

constexpr std::string_view MAGIC_LITTLE_ENDIAN = "\xDE\x12\x04\x95";
constexpr std::string_view MAGIC_BIG_ENDIAN = "\x95\x04\x12\xDE";

// Bounds-checked access to the words and strings of a MO file.
class MoFile {
public:
    MoFile(std::string_view data, bool big) : bytes(data), big_endian(big) {}

    std::optional<std::uint32_t> word(std::uint64_t offset) const
    {
        if (offset > bytes.size() || bytes.size() - offset < 4)
            return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const auto byte = static_cast<unsigned char>(bytes[offset + (big_endian ? i : 3 - i)]);
            value = (value << 8) | byte;
        }
        return value;
    }

    bool table_fits(std::uint32_t table, std::uint32_t count) const
    {
        return std::uint64_t{table} + ENTRY_SIZE * count <= bytes.size();
    }

    // String `index` of the table at `table`, with any NUL it holds kept.
    std::optional<std::string_view> entry_text(std::uint32_t table, std::uint32_t index) const
    {
        const std::uint64_t entry = std::uint64_t{table} + ENTRY_SIZE * index;
        const std::optional<std::uint32_t> length = word(entry);
        const std::optional<std::uint32_t> offset = word(entry + 4);
        if (!length || !offset || std::uint64_t{*offset} + *length > bytes.size())
            return std::nullopt;
        return bytes.substr(*offset, *length);
    }

private:
    std::string_view bytes;
    bool big_endian;
};

// The charset named in the header entry; UTF-8 when it names none.
std::string charset_of(std::string_view header)
{
    constexpr std::string_view KEY = "charset=";
    const auto at = header.find(KEY);
    if (at == std::string_view::npos)
        return "UTF-8";
    const std::string_view rest = header.substr(at + KEY.size());
    return std::string(rest.substr(0, rest.find_first_of(" \t\r\n;")));
}

bool is_utf8_name(const std::string& charset)
{
    return g_ascii_strcasecmp(charset.c_str(), "UTF-8") == 0 ||
           g_ascii_strcasecmp(charset.c_str(), "UTF8") == 0;
}

std::optional<std::string> to_utf8(std::string_view text, const std::string& charset)
{
    if (is_utf8_name(charset)) {
        if (!utf8::is_valid(text.begin(), text.end()))
            return std::nullopt;
        return std::string(text);
    }
    gsize written = 0;
    GError* error = nullptr;
    gchar* converted = g_convert(text.data(), static_cast<gssize>(text.size()), "UTF-8",
                                 charset.c_str(), nullptr, &written, &error);
    if (!converted) {
        g_error_free(error);
        return std::nullopt;
    }
    std::string result(converted, written);
    g_free(converted);
    return result;
}

// A message's key, its context converted apart from its message: the EOT
// between them is no character of every charset.
std::optional<std::string> key_to_utf8(std::string_view key, const std::string& charset)
{
    const std::size_t eot = key.find('\x04');
    if (eot == std::string_view::npos)
        return to_utf8(key, charset);
    std::optional<std::string> context = to_utf8(key.substr(0, eot), charset);
    std::optional<std::string> message = to_utf8(key.substr(eot + 1), charset);
    if (!context || !message)
        return std::nullopt;
    return *context + '\x04' + *message;
}

}  // namespace

std::optional<MoCatalogue> read_mo_catalogue(std::string_view bytes)
{
    if (bytes.size() < HEADER_SIZE)
        return std::nullopt;
    const std::string_view magic = bytes.substr(0, 4);
    if (magic != MAGIC_LITTLE_ENDIAN && magic != MAGIC_BIG_ENDIAN)
        return std::nullopt;
    const MoFile file(bytes, magic == MAGIC_BIG_ENDIAN);

    const std::uint32_t revision = *file.word(OFFSET_REVISION);
    const std::uint32_t count = *file.word(OFFSET_COUNT);
    const std::uint32_t originals = *file.word(OFFSET_ORIGINALS);
    const std::uint32_t translations = *file.word(OFFSET_TRANSLATIONS);
    if ((revision >> 16) > MAX_MAJOR_REVISION || !file.table_fits(originals, count) ||
        !file.table_fits(translations, count))
        return std::nullopt;

    // The charset is in the header entry, which may come anywhere, so the
    // strings are gathered first and converted afterwards.
    struct Entry {
        std::string_view original;
        std::string_view translation;
        bool plural;
    };
    std::vector<Entry> entries;
    entries.reserve(count);
    std::string_view header;
    // Each string of a sound catalogue has a place of its own in the file:
    // strings laid over one another would make a small file copied into
    // memory over and over again.
    std::uint64_t kept_bytes = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::optional<std::string_view> original = file.entry_text(originals, i);
        const std::optional<std::string_view> translation = file.entry_text(translations, i);
        if (!original || !translation)
            return std::nullopt;
        if (original->empty()) {
            header = *translation;
            continue;
        }
        // A NUL parts a singular from its plural, and the translation's
        // forms from one another. An EOT parts a context from its message:
        // the whole is the key gettext looks such a message up by.
        const std::size_t plural_at = original->find('\0');
        const bool plural = plural_at != std::string_view::npos;
        const std::string_view text =
            plural ? *translation : translation->substr(0, translation->find('\0'));
        if (text.empty())  // an empty translation leaves the message to the next catalogue
            continue;
        const std::string_view key = original->substr(0, plural_at);
        if (key.empty())  // a plural with no singular is no message of this program's
            continue;
        kept_bytes += key.size() + text.size();
        if (kept_bytes > bytes.size())
            return std::nullopt;
        entries.push_back({key, text, plural});
    }

    const std::string charset = charset_of(header);
    MoCatalogue catalogue;
    catalogue.messages.reserve(entries.size());
    catalogue.plural_rule = PluralRule::from_header(header);
    for (const Entry& entry : entries) {
        std::optional<std::string> key = key_to_utf8(entry.original, charset);
        std::optional<std::string> value = to_utf8(entry.translation, charset);
        if (!key || !value)
            return std::nullopt;
        // What converts to nothing, as an empty text does, is no message.
        if (key->empty() || value->empty())
            continue;
        if (!entry.plural) {
            catalogue.messages.emplace(std::move(*key), std::move(*value));
            continue;
        }
        std::vector<std::string> forms;
        for (std::size_t start = 0;;) {
            const std::size_t end = value->find('\0', start);
            forms.push_back(value->substr(start, end - start));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        catalogue.plurals.emplace(std::move(*key), std::move(forms));
    }
    return catalogue;
}

std::shared_ptr<const MoCatalogue> catalogue_from_file(const std::string& path)
{
    // The toolkit may look its words up from a thread of its own.
    static std::mutex reading;
    const std::lock_guard lock(reading);
    static std::map<std::string, std::shared_ptr<const MoCatalogue>> cache;
    const auto [known, inserted] = cache.try_emplace(path);
    if (!inserted)
        return known->second;
    std::string error;
    if (const std::optional<std::string> bytes = read_file_contents(path, error)) {
        if (std::optional<MoCatalogue> catalogue = read_mo_catalogue(*bytes))
            known->second = std::make_shared<const MoCatalogue>(std::move(*catalogue));
    }
    return known->second;
}

}  // namespace vacillon
