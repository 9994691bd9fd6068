// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/xml_tree.hpp"

namespace vacillon {

std::optional<std::string_view> XmlElement::attribute(std::string_view ns,
                                                      std::string_view local) const
{
    for (const XmlAttribute& attribute : attributes) {
        if (attribute.name->local == local && attribute.name->ns == ns) {
            return attribute.value;
        }
    }
    return std::nullopt;
}

}  // namespace vacillon
