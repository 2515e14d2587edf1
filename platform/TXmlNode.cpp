#include "platform/TXmlNode.h"

#include "platform/TFile.h"
#include "platform/TStrings.h"

#include <pugixml.hpp>

#include <cstring>

namespace {

TXmlNode::Decompressor gDecompressor;

// Deeper documents are refused: the node tree is walked recursively when it
// is copied, written and freed, and no file of the game comes near this.
constexpr int kMaxDepth = 512;

// One entity or numeric reference starting at text[i] ('&'); on success the
// byte and the length of the reference.
bool decodeReference(const str& text, size_t i, char& byte, size_t& length) {
    const size_t semi = text.find(';', i + 1);
    if (semi == str::npos) return false;
    const size_t n = semi - i - 1;
    const char* body = text.data() + i + 1;
    struct Named {
        const char* name;
        char byte;
    };
    static constexpr Named kNamed[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const Named& e : kNamed) {
        if (std::strlen(e.name) == n && std::memcmp(body, e.name, n) == 0) {
            byte = e.byte;
            length = n + 2;
            return true;
        }
    }
    if (n < 2 || body[0] != '#') return false;
    const bool hex = body[1] == 'x' || body[1] == 'X';
    const size_t first = hex ? 2 : 1;
    if (first >= n) return false;
    // Only the low byte counts, so the value is kept modulo 256 as it grows.
    unsigned value = 0;
    for (size_t k = first; k < n; ++k) {
        const char c = body[k];
        unsigned digit;
        if (c >= '0' && c <= '9') digit = unsigned(c - '0');
        else if (hex && c >= 'a' && c <= 'f') digit = unsigned(c - 'a' + 10);
        else if (hex && c >= 'A' && c <= 'F') digit = unsigned(c - 'A' + 10);
        else return false;
        value = (value * (hex ? 16u : 10u) + digit) & 0xffu;
    }
    byte = char(value);
    length = n + 2;
    return true;
}

// The parser leaves references alone; each becomes one byte here, so text
// written one reference per byte reads back to the same bytes.
str decode(const str& text) {
    if (text.find('&') == str::npos) return text;
    str out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char byte;
        size_t length;
        if (text[i] == '&' && decodeReference(text, i, byte, length)) {
            out += byte;
            i += length;
        } else {
            out += text[i++];
        }
    }
    return out;
}

void escape(const str& text, str& out) {
    for (const char c : text) {
        const unsigned char b = static_cast<unsigned char>(c);
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            if (b < 32 || b >= 128) {
                out += "&#";
                out += std::to_string(unsigned(b));
                out += ';';
            } else {
                out += c;
            }
        }
    }
}

// XML names cannot hold references, so they are written as their bytes.
// A byte a name cannot hold there (markup, spaces, control bytes; a digit,
// '-' or '.' first) is written as '_', and an empty name as "_", so that the
// document always reads back; names of other bytes, UTF-8 ones too, read
// back as they were written.
void writeName(const str& name, str& out) {
    if (name.empty()) {
        out += '_';
        return;
    }
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(name[i]);
        const bool start = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || b == '_' || b == ':' || b >= 128;
        const bool inner = start || (b >= '0' && b <= '9') || b == '-' || b == '.';
        out += (i == 0 ? start : inner) ? name[i] : '_';
    }
}

}  // namespace

// Copies a parsed element into a node. Attributes are kept as they stand,
// repeated names too: a lookup finds the first.
struct TXmlNodeBuilder {
    static bool convert(const pugi::xml_node& from, TXmlNode& to, int depth);
};

bool TXmlNodeBuilder::convert(const pugi::xml_node& from, TXmlNode& to, int depth) {
    if (depth > kMaxDepth) return false;
    size_t attributes = 0;
    for (pugi::xml_attribute a = from.first_attribute(); a; a = a.next_attribute()) ++attributes;
    to.mAttributes.reserve(attributes);
    for (pugi::xml_attribute a = from.first_attribute(); a; a = a.next_attribute())
        to.mAttributes.emplace_back(a.name(), decode(a.value()));
    str content;
    for (pugi::xml_node child = from.first_child(); child; child = child.next_sibling()) {
        switch (child.type()) {
        case pugi::node_pcdata:
        case pugi::node_cdata: {
            const str piece = TStrings::trim(child.value());
            if (piece.empty()) break;
            if (!content.empty()) content += ' ';
            // Character data sections are literal: nothing to decode.
            content += child.type() == pugi::node_pcdata ? decode(piece) : piece;
            break;
        }
        case pugi::node_element: {
            auto* node = new TXmlNode(child.name());
            to.AddChild(node);
            if (!convert(child, *node, depth + 1)) return false;
            break;
        }
        default: break;
        }
    }
    to.mContent = content;
    return true;
}

TXmlNode::~TXmlNode() = default;

const char* TXmlNode::GetAttribute(const str& name) const {
    for (const auto& [key, value] : mAttributes)
        if (key == name) return value.c_str();
    return nullptr;
}

void TXmlNode::SetAttribute(const str& name, const str& value) {
    for (auto& [key, current] : mAttributes) {
        if (key == name) {
            current = value;
            return;
        }
    }
    mAttributes.emplace_back(name, value);
}

TXmlNode* TXmlNode::GetNextChild() {
    if (mNextChild >= mChildren.size()) return nullptr;
    return mChildren[mNextChild++].get();
}

TXmlNode* TXmlNode::GetNextChild(const str& name) {
    while (mNextChild < mChildren.size()) {
        TXmlNode* child = mChildren[mNextChild++].get();
        if (child->mName == name) return child;
    }
    return nullptr;
}

TXmlNode* TXmlNode::GetChild(const str& name) const {
    for (const auto& child : mChildren)
        if (child->mName == name) return child.get();
    return nullptr;
}

TXmlNode* TXmlNode::GetChildAt(size_t index) const {
    return index < mChildren.size() ? mChildren[index].get() : nullptr;
}

void TXmlNode::AddChild(TXmlNode* child) {
    if (child && child != this) mChildren.emplace_back(child);
}

TXmlNode* TXmlNode::Clone() const {
    auto* copy = new TXmlNode(mName);
    copy->mAttributes = mAttributes;
    copy->mContent = mContent;
    copy->mChildren.reserve(mChildren.size());
    for (const auto& child : mChildren) copy->mChildren.emplace_back(child->Clone());
    return copy;
}

void TXmlNode::Clear() {
    mName.clear();
    mAttributes.clear();
    mContent.clear();
    mChildren.clear();
    mNextChild = 0;
}

str TXmlNode::AsString(int depth) const {
    str out;
    if (mName.empty()) {
        for (const auto& child : mChildren) out += child->AsString(depth);
        return out;
    }
    const str indent(size_t(depth < 0 ? 0 : depth) * 4, ' ');
    out += indent;
    out += '<';
    writeName(mName, out);
    for (const auto& [name, value] : mAttributes) {
        out += '\n';
        out += indent;
        out += "    ";
        writeName(name, out);
        out += "=\"";
        escape(value, out);
        out += '"';
    }
    out += ">\n";
    if (!mContent.empty()) {
        out += indent;
        // The reader trims the layout's white space around text, so spaces
        // at the text's own ends go as references.
        const size_t first = mContent.find_first_not_of(' ');
        const size_t last = mContent.find_last_not_of(' ');
        if (first == str::npos) {
            for (size_t i = 0; i < mContent.size(); ++i) out += "&#32;";
        } else {
            for (size_t i = 0; i < first; ++i) out += "&#32;";
            escape(mContent.substr(first, last - first + 1), out);
            for (size_t i = last + 1; i < mContent.size(); ++i) out += "&#32;";
        }
        out += '\n';
    }
    for (const auto& child : mChildren) out += child->AsString(depth + 1);
    out += indent;
    out += "</";
    writeName(mName, out);
    out += ">\n";
    return out;
}

bool TXmlNode::ParseFile(const char* name) {
    Clear();
    std::string bytes;
    if (!name || !TFile::ReadWholeFile(name, bytes)) return false;
    return ParseBytes(bytes.data(), bytes.size());
}

bool TXmlNode::ParseString(const char* text) {
    if (!text) {
        Clear();
        return false;
    }
    return ParseBytes(text, std::strlen(text));
}

bool TXmlNode::ParseBytes(const char* bytes, size_t length) {
    if (bytes && length >= 4 && std::memcmp(bytes, "ZXML", 4) == 0) return DecompressAndParse(bytes, length);
    return parseText(bytes, length);
}

bool TXmlNode::DecompressAndParse(const char* bytes, size_t length) {
    Clear();
    std::string text;
    if (!bytes || !gDecompressor || !gDecompressor(bytes, length, text)) return false;
    // The inflated text is parsed as it is: a container inside a container
    // is not unpacked again.
    return parseText(text.data(), text.size());
}

void TXmlNode::SetDecompressor(Decompressor decompressor) { gDecompressor = std::move(decompressor); }

bool TXmlNode::parseText(const char* text, size_t length) {
    Clear();
    if (!text || length == 0) return false;
    pugi::xml_document doc;
    // The bytes are taken as they are (no re-encoding from a declared
    // character set); references are decoded by us, one byte each.
    const unsigned options = pugi::parse_default & ~pugi::parse_escapes;
    const pugi::xml_parse_result result = doc.load_buffer(text, length, options, pugi::encoding_utf8);
    if (!result) return false;
    TXmlNode parsed;
    bool ok = true;
    for (pugi::xml_node child = doc.first_child(); ok && child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        auto* node = new TXmlNode(child.name());
        parsed.AddChild(node);
        ok = TXmlNodeBuilder::convert(child, *node, 1);
    }
    if (!ok || parsed.mChildren.empty()) return false;
    mChildren = std::move(parsed.mChildren);
    return true;
}
