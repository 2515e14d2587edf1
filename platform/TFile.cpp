// Placeholder until the file layer lands.
#include "platform/TFile.h"
namespace { TFolders gFolders; TResourceMap gMap; }
void TResourceMap::Add(const str& name, std::shared_ptr<TResourceSource> source) { mEntries[name] = std::move(source); }
std::shared_ptr<TResourceSource> TResourceMap::Find(const str& name) const { auto it = mEntries.find(name); return it == mEntries.end() ? nullptr : it->second; }
std::vector<str> TResourceMap::List(const str&) const { return {}; }
TFile::~TFile() { Close(); }
bool TFile::Open(const str&, int) { return false; }
bool TFile::IsValid() const { return mValid; }
int64_t TFile::Size() const { return 0; }
uint32_t TFile::Read(void*, uint32_t) { return 0; }
uint32_t TFile::Write(const void*, uint32_t) { return 0; }
int64_t TFile::Tell() const { return 0; }
bool TFile::Seek(int64_t, int) { return false; }
bool TFile::AtEnd() const { return true; }
bool TFile::Close() { return false; }
bool TFile::DeleteFile(const str&) { return false; }
bool TFile::GetNextFile(const str&, str*, bool) { return false; }
void TFile::SetFolders(const TFolders& f) { gFolders = f; }
const TFolders& TFile::GetFolders() { return gFolders; }
str TFile::ResolvePath(const str& name) { return gFolders.data + name; }
TResourceMap& TFile::GetResourceMap() { return gMap; }
void TFile::ScanFolderForResources(const str&) {}
void TFile::SetPackScanner(std::function<void(const str&, TResourceMap&)>) {}
#include <fstream>
#include <sstream>
bool TFile::ReadWholeFile(const str& n, std::string& b) { std::ifstream in(ResolvePath(n), std::ios::binary); if (!in) return false; std::ostringstream ss; ss << in.rdbuf(); b = ss.str(); return true; }
bool TFile::WriteWholeFile(const str&, const std::string&) { return false; }
