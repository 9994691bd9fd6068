// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The element tree of an XML document as the OpenDocument reader sees it:
// namespaced names, attributes, each element's own text and each child's
// trailing text. Comments and processing instructions leave no trace.

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace vacillon {

// A namespace-qualified name; `ns` is empty for a name in no namespace.
struct XmlName {
    std::string_view ns;
    std::string_view local;
};

struct XmlAttribute {
    const XmlName* name;
    std::string_view value;
};

// Every view points into the tree that holds the element. Texts are UTF-8.
struct XmlElement {
    const XmlName* name = nullptr;
    std::span<const XmlAttribute> attributes;
    std::string_view text;  // between the start tag and the first child element
    std::string_view tail;  // between this element's end tag and the next tag
    const XmlElement* first_child = nullptr;
    const XmlElement* next_sibling = nullptr;

    // The value of the attribute of that name, if the element has it.
    std::optional<std::string_view> attribute(std::string_view ns, std::string_view local) const;
};

// Owns every element, name and text of one document in one arena: the tree
// is made of many small pieces that all go at once.
class XmlTree {
public:
    XmlTree(std::unique_ptr<std::pmr::monotonic_buffer_resource> arena, const XmlElement& root,
            std::size_t element_count, std::size_t text_bytes)
        : arena_(std::move(arena)),
          root_(&root),
          element_count_(element_count),
          text_bytes_(text_bytes)
    {
    }

    const XmlElement& root() const { return *root_; }
    std::size_t element_count() const { return element_count_; }
    // The bytes of all own and trailing texts together.
    std::size_t text_bytes() const { return text_bytes_; }

private:
    std::unique_ptr<std::pmr::monotonic_buffer_resource> arena_;
    const XmlElement* root_;
    std::size_t element_count_;
    std::size_t text_bytes_;
};

}  // namespace vacillon
