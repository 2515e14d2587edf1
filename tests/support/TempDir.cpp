#include "support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nomlix-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    mPath = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(mPath, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    // A link's target is not the folder's to change: only its own entries.
    for (auto& entry : std::filesystem::recursive_directory_iterator(mPath, ec))
        if (!entry.is_symlink(ec))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(mPath, ec);
}

void TempDir::write(const std::string& relative, const std::string& bytes) const {
    // Never through a link: a file or folder linked in from elsewhere (a
    // built data set) would take the bytes in place of the folder.
    std::filesystem::path at = mPath;
    for (const auto& part : std::filesystem::path(relative)) {
        at /= part;
        if (std::filesystem::is_symlink(at))
            throw std::runtime_error(at.string() + " is a link: writing there would change what it points to");
    }
    const auto file = mPath / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

std::string TempDir::read(const std::string& relative) const {
    std::ifstream in(mPath / relative, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool TempDir::exists(const std::string& relative) const { return std::filesystem::exists(mPath / relative); }
