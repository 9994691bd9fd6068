// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Parsing "content.xml" into an element tree with expat, namespaces resolved.
// Entities the document declares with a literal value are expanded; nothing
// is ever fetched: an external DTD is not loaded, and a reference to an
// entity defined outside the document makes the parse fail.

#include <string_view>

#include "documents/xml_tree.hpp"

namespace vacillon {

// `document` holds at most MAX_CONTENT_BYTES. Throws ReadError: the
// translated message for a document that is not well-formed or refers to an
// outside entity, a bound's own message for a document nested too deeply or
// growing too much through its entities, the parser's description when
// memory runs out.
XmlTree parse_xml_tree(std::string_view document);

}  // namespace vacillon
