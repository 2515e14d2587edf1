#pragma once
// An XML node: a document (no name; its children are the top-level elements)
// or an element with its attributes in order, its text and its children.
// The parser decodes the five named entities and numeric references in text
// and values, each reference giving one byte, so that AsString's output reads
// back to the same bytes. A "ZXML" container is inflated before parsing.
#include "platform/str.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TXmlNode {
public:
    TXmlNode() = default;
    explicit TXmlNode(const str& name) : mName(name) {}
    ~TXmlNode();
    TXmlNode(const TXmlNode&) = delete;
    TXmlNode& operator=(const TXmlNode&) = delete;

    const str& GetName() const { return mName; }
    void SetName(const str& name) { mName = name; }

    // The first attribute of that exact name; null when there is none.
    const char* GetAttribute(const str& name) const;
    // Replaces the value where the attribute stands, or appends it.
    void SetAttribute(const str& name, const str& value);
    const std::vector<std::pair<str, str>>& GetAttributes() const { return mAttributes; }

    // The element's text: its text pieces joined by single spaces.
    const str& GetContent() const { return mContent; }
    void SetContent(const str& content) { mContent = content; }

    // Child iteration; the position belongs to the node.
    void ResetChildren() { mNextChild = 0; }
    TXmlNode* GetNextChild();
    TXmlNode* GetNextChild(const str& name);
    TXmlNode* GetChild(const str& name) const;
    size_t GetChildCount() const { return mChildren.size(); }
    TXmlNode* GetChildAt(size_t index) const;
    // Takes ownership.
    void AddChild(TXmlNode* child);
    // A deep copy (iteration positions reset).
    TXmlNode* Clone() const;

    // Empties the node: name, attributes, text and children.
    void Clear();

    // The element in the saved-file layout: no declaration, each attribute on
    // its own line four spaces deeper than its tag, children four spaces
    // deeper; in text and values, bytes below 32 and from 128 up as numeric
    // references. Names are written as their bytes (a byte no XML name can
    // hold there as '_'), so they read back as written. A document node
    // writes its children.
    str AsString(int depth = 0) const;

    // Parse into this node as a document. False (and the node empty) when the
    // text does not parse.
    bool ParseFile(const char* name);
    bool ParseString(const char* text);
    bool ParseBytes(const char* bytes, size_t length);
    bool DecompressAndParse(const char* bytes, size_t length);

    // Inflates a whole "ZXML" container into its XML text; false when it
    // cannot. Installed by whoever owns the container format; without one,
    // containers do not parse.
    using Decompressor = std::function<bool(const char* bytes, size_t length, std::string& text)>;
    static void SetDecompressor(Decompressor decompressor);

private:
    friend struct TXmlNodeBuilder;
    bool parseText(const char* text, size_t length);

    str mName;
    std::vector<std::pair<str, str>> mAttributes;
    str mContent;
    std::vector<std::unique_ptr<TXmlNode>> mChildren;
    size_t mNextChild = 0;
};
