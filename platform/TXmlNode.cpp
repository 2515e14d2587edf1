// Placeholder until the XML layer lands.
#include "platform/TXmlNode.h"
TXmlNode::~TXmlNode() = default;
const char* TXmlNode::GetAttribute(const str&) const { return nullptr; }
void TXmlNode::SetAttribute(const str& n, const str& v) { mAttributes.emplace_back(n, v); }
TXmlNode* TXmlNode::GetNextChild() { return nullptr; }
TXmlNode* TXmlNode::GetNextChild(const str&) { return nullptr; }
TXmlNode* TXmlNode::GetChild(const str&) const { return nullptr; }
TXmlNode* TXmlNode::GetChildAt(size_t) const { return nullptr; }
void TXmlNode::AddChild(TXmlNode* c) { mChildren.emplace_back(c); }
TXmlNode* TXmlNode::Clone() const { return new TXmlNode(mName); }
void TXmlNode::Clear() {}
str TXmlNode::AsString(int) const { return {}; }
bool TXmlNode::ParseFile(const char*) { return false; }
bool TXmlNode::ParseString(const char*) { return false; }
bool TXmlNode::ParseBytes(const char*, size_t) { return false; }
bool TXmlNode::DecompressAndParse(const char*, size_t) { return false; }
