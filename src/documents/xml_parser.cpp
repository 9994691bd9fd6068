// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/xml_parser.hpp"

#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

// The library is built with DTD support, which its header must be told of
// to declare the guard against entity expansion.
#define XML_DTD 1
#include <expat.h>

#include "documents/reading_limits.hpp"
#include "languages/translation.hpp"

namespace vacillon {

namespace {

// Stands between a namespace and a local name in the names expat reports;
// it cannot occur in a well-formed document, not even as a reference.
constexpr char NAMESPACE_SEPARATOR = '\x1F';

struct ParserFree {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};
using Parser = std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserFree>;

ReadError invalid_xml()
{
    return ReadError(_("XML du document ODT invalide"));
}

// Builds the tree from expat's events. The character data between two tags
// gathers in `pending_` (expat hands it over in several pieces, and a comment
// splits nothing) and goes to an element when the next tag comes.
class XmlTreeBuilder {
public:
    explicit XmlTreeBuilder(XML_Parser parser) : parser_(parser)
    {
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, on_start_element, on_end_element);
        XML_SetCharacterDataHandler(parser, on_character_data);
        XML_SetSkippedEntityHandler(parser, on_skipped_entity);
        XML_SetExternalEntityRefHandler(parser, refuse_external_entity);
    }

    // Throws what a handler met, if it stopped the parse.
    void rethrow_failure() const
    {
        if (failure_) {
            std::rethrow_exception(failure_);
        }
    }

    XmlTree take_tree() { return XmlTree(std::move(arena_), *root_, element_count_, text_bytes_); }

private:
    struct OpenElement {
        XmlElement* element;
        XmlElement* last_child;
    };

    // Runs a handler's work; a failure stops the parse and waits for
    // rethrow_failure, since it must not unwind through the parser.
    template <typename Work>
    static void guarded(void* data, Work work)
    {
        auto& self = *static_cast<XmlTreeBuilder*>(data);
        if (self.failure_) {
            return;
        }
        try {
            work(self);
        } catch (...) {
            self.failure_ = std::current_exception();
            XML_StopParser(self.parser_, XML_FALSE);
        }
    }

    static void XMLCALL on_start_element(void* data, const XML_Char* name,
                                         const XML_Char** attributes)
    {
        guarded(data, [&](XmlTreeBuilder& self) { self.start_element(name, attributes); });
    }

    static void XMLCALL on_end_element(void* data, const XML_Char*)
    {
        guarded(data, [](XmlTreeBuilder& self) { self.end_element(); });
    }

    static void XMLCALL on_character_data(void* data, const XML_Char* text, int length)
    {
        guarded(data, [&](XmlTreeBuilder& self) {
            self.character_data(std::string_view(text, static_cast<std::size_t>(length)));
        });
    }

    // An entity whose value lies outside the document, which is never read.
    static void XMLCALL on_skipped_entity(void* data, const XML_Char*, int)
    {
        guarded(data, [](XmlTreeBuilder&) { throw invalid_xml(); });
    }

    static int XMLCALL refuse_external_entity(XML_Parser, const XML_Char*, const XML_Char*,
                                              const XML_Char*, const XML_Char*)
    {
        return XML_STATUS_ERROR;
    }

    void start_element(const XML_Char* raw_name, const XML_Char** raw_attributes)
    {
        settle_pending_text();
        if (open_.size() == MAX_DEPTH) {
            throw nested_too_deeply();
        }
        auto* element = allocator_.new_object<XmlElement>();
        ++element_count_;
        element->name = intern(raw_name);
        element->attributes = store_attributes(raw_attributes);
        if (open_.empty()) {
            root_ = element;
        } else {
            OpenElement& parent = open_.back();
            (parent.last_child ? parent.last_child->next_sibling : parent.element->first_child) =
                element;
            parent.last_child = element;
        }
        open_.push_back({element, nullptr});
    }

    void end_element()
    {
        settle_pending_text();
        open_.pop_back();
    }

    void character_data(std::string_view text) { pending_.append(text); }

    // The pending text is the own text of the innermost open element, or the
    // trailing text of its last child element.
    void settle_pending_text()
    {
        if (pending_.empty() || open_.empty()) {
            return;
        }
        const OpenElement& innermost = open_.back();
        (innermost.last_child ? innermost.last_child->tail : innermost.element->text) =
            store(pending_);
        text_bytes_ += pending_.size();
        pending_.clear();
    }

    std::span<const XmlAttribute> store_attributes(const XML_Char** raw)
    {
        std::size_t count = 0;
        while (raw[2 * count] != nullptr) {
            ++count;
        }
        if (count == 0) {
            return {};
        }
        auto* attributes = allocator_.allocate_object<XmlAttribute>(count);
        for (std::size_t i = 0; i < count; ++i) {
            attributes[i] = XmlAttribute{intern(raw[2 * i]), store(raw[2 * i + 1])};
        }
        return {attributes, count};
    }

    std::string_view store(std::string_view text)
    {
        if (text.empty()) {
            return {};
        }
        char* copy = allocator_.allocate_object<char>(text.size());
        std::memcpy(copy, text.data(), text.size());
        return {copy, text.size()};
    }

    // Names repeat all through a document: each is kept once.
    const XmlName* intern(std::string_view raw)
    {
        const auto known = names_.find(raw);
        if (known != names_.end()) {
            return known->second;
        }
        if (names_.size() == MAX_NAMES) {
            throw too_many_names();
        }
        const std::string_view kept = store(raw);
        const std::size_t separator = kept.find(NAMESPACE_SEPARATOR);
        const XmlName* name = separator == std::string_view::npos
                                  ? allocator_.new_object<XmlName>(std::string_view{}, kept)
                                  : allocator_.new_object<XmlName>(kept.substr(0, separator),
                                                                   kept.substr(separator + 1));
        names_.emplace(kept, name);
        return name;
    }

    XML_Parser parser_;
    std::unique_ptr<std::pmr::monotonic_buffer_resource> arena_ =
        std::make_unique<std::pmr::monotonic_buffer_resource>();
    std::pmr::polymorphic_allocator<> allocator_{arena_.get()};
    std::unordered_map<std::string_view, const XmlName*> names_;
    std::vector<OpenElement> open_;
    XmlElement* root_ = nullptr;
    std::string pending_;
    std::size_t element_count_ = 0;
    std::size_t text_bytes_ = 0;
    std::exception_ptr failure_;
};

}  // namespace

XmlTree parse_xml_tree(std::string_view document)
{
    const Parser parser(XML_ParserCreateNS(nullptr, NAMESPACE_SEPARATOR));
    if (!parser) {
        throw std::bad_alloc();
    }
    // Expat keeps its guard against entity expansion on; ours is tighter,
    // since the whole of an attribute value is expanded inside expat.
    XML_SetBillionLaughsAttackProtectionMaximumAmplification(parser.get(),
                                                             MAX_ENTITY_AMPLIFICATION);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    XmlTreeBuilder builder(parser.get());
    if (XML_Parse(parser.get(), document.data(), static_cast<int>(document.size()), XML_TRUE) ==
        XML_STATUS_OK) {
        return builder.take_tree();
    }
    builder.rethrow_failure();
    switch (XML_GetErrorCode(parser.get())) {
    case XML_ERROR_AMPLIFICATION_LIMIT_BREACH:
        throw entities_too_large();
    case XML_ERROR_NO_MEMORY:
        throw ReadError(XML_ErrorString(XML_ERROR_NO_MEMORY));
    default:
        throw invalid_xml();
    }
}

}  // namespace vacillon
