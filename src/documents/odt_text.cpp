// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/odt_text.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "documents/odt_archive.hpp"
#include "documents/reading_limits.hpp"
#include "documents/text_output.hpp"
#include "documents/xml_parser.hpp"
#include "documents/xml_tree.hpp"

namespace vacillon {

namespace {

// The namespace of the count attribute of a space run.
constexpr std::string_view ODF_TEXT_NS = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";

constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";

// A decimal whole number with white space about it and an optional sign.
// Magnitudes past MAX_SPACE_RUN all read as MAX_SPACE_RUN + 1: no run may
// have that many spaces, and no such number needs to be held.
std::optional<long long> read_count(std::string_view value)
{
    const std::size_t first = value.find_first_not_of(WHITE_SPACE);
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    value = value.substr(first, value.find_last_not_of(WHITE_SPACE) - first + 1);
    const bool negative = value.front() == '-';
    if (value.front() == '-' || value.front() == '+') {
        value.remove_prefix(1);
    }
    if (value.empty()) {
        return std::nullopt;
    }
    long long magnitude = 0;
    for (const char digit : value) {
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        magnitude = std::min(magnitude * 10 + (digit - '0'), MAX_SPACE_RUN + 1);
    }
    return negative ? -magnitude : magnitude;
}

// The attribute "c" of the text namespace, else the one of no namespace; an
// empty one counts as absent, and a count that does not read counts as 1.
long long space_count(const XmlElement& run)
{
    std::string_view value = run.attribute(ODF_TEXT_NS, "c").value_or("");
    if (value.empty()) {
        value = run.attribute("", "c").value_or("");
    }
    return value.empty() ? 1 : read_count(value).value_or(1);
}

// The local name of the element, its name without the namespace.
std::string_view _tag(const XmlElement& node)
{
    return node.name->local;
}

// Appends the content of `node` (its own text, its child elements and their
// trailing texts) to `out`; elements are told apart by local name alone.
void _extract_node_text(const XmlElement& node, TextOutput& out)
{
    if (!node.text.empty()) {
        out.append(node.text);
    }
    for (const XmlElement* child = node.first_child; child != nullptr;
         child = child->next_sibling) {
        const std::string_view tag = _tag(*child);
        if (tag == "line-break") {
            out.append(U'\n');
        } else if (tag == "tab") {
            out.append(U'\t');
        } else if (tag == "s") {
            out.append_spaces(space_count(*child));
        } else if (tag == "p" || tag == "h") {
            _extract_node_text(*child, out);
            out.append(U'\n');
        } else {
            _extract_node_text(*child, out);
        }
        if (!child->tail.empty()) {
            out.append(child->tail);
        }
    }
}

}  // namespace

std::u32string extract_odt_text(const std::string& path)
{
    const XmlTree tree = parse_xml_tree(read_content_xml(path));
    TextOutput out;
    // Every byte of text and every element give one code point at most,
    // space runs aside: the text then seldom has to move as it grows.
    out.reserve(tree.text_bytes() + tree.element_count());
    _extract_node_text(tree.root(), out);
    return std::move(out).take();
}

}  // namespace vacillon
