/*
 * Hashes the matching files of one folder, not of its subfolders, into a single number: for each,
 * first the name, then the content.
 */
#include "runner/FolderDigest.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/core/Files.h"

namespace Runner {
namespace {

// FNV-1a, 64 bits.
void Mix(uint64_t& hash, const std::string& bytes) {
    // The unsigned type matters: a signed char above 0x7f would be sign-extended and change the
    // upper bits of the hash.
    for (const unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    hash = (hash ^ 0xffu) * 1099511628211ull; // ends each part, so "ab"+"c" differs from "a"+"bc"
}

} // namespace

std::string FolderDigest(const std::string& folder, const std::string& extension) {
    std::vector<std::string> names;
    // With an error code, a folder that can't be opened gives an empty loop instead of an
    // exception, and the digest is then the starting value.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // The name must be longer than the extension, or the subtraction below would wrap around.
        if (entry.is_regular_file(ec) && name.size() > extension.size() &&
            name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
            names.push_back(name);
    }
    // Directory order is unspecified, and the hash depends on order.
    std::sort(names.begin(), names.end());
    uint64_t hash = 14695981039346656037ull;
    for (const std::string& name : names) {
        Mix(hash, name);
        // A file that yields no text counts as empty; its name is still mixed in.
        Mix(hash, Platform::Files::ReadText(Platform::Files::Join(folder, name)).value_or(""));
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace Runner
