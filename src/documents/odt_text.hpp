// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// OpenDocument text: every piece of character data of "content.xml" in
// document order, with a line feed after each paragraph and heading and the
// line breaks, tabs and space runs written out.

#include <string>
#include <string_view>

#include "documents/text_output.hpp"
#include "documents/xml_tree.hpp"

namespace vacillon {

// The namespace of the count attribute of a space run.
inline constexpr std::string_view ODF_TEXT_NS = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";

// The text of the OpenDocument text at `path`. Throws ReadError.
std::u32string extract_odt_text(const std::string& path);

// Appends the content of `node` (its own text, its child elements and their
// trailing texts) to `out`; elements are told apart by local name alone.
void _extract_node_text(const XmlElement& node, TextOutput& out);

// The local name of the element, its name without the namespace.
std::string_view _tag(const XmlElement& node);

}  // namespace vacillon
