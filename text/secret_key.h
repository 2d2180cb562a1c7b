#pragma once
// A key only the current user can read, kept in a private folder: what marks the files a
// run writes as the user's own, so that another user who may write in a shared working
// folder cannot forge them.

#include <filesystem>
#include <string>

namespace tessaly {

// The key in the file `name` of the private `folder` (text/private_folder.h), made with
// fresh random bytes the first time; runs at the same time get the same key. The file
// must be a plain file of the user's, not a link, that no one else may read or write.
// Throws std::filesystem::filesystem_error naming the file and the reason.
std::string SecretKey(const std::filesystem::path& folder, const std::string& name);

}  // namespace tessaly
