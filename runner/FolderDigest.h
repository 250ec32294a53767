#pragma once
#include <string>

namespace Runner {

// A short digest (16 hex digits) of the names and contents of the files in `folder`
// ending in `extension`, in name order: two folders with the same files give the same one.
std::string FolderDigest(const std::string& folder, const std::string& extension);

} // namespace Runner
