#pragma once
// The documents a user hands over all at once, by dropping files and folders on the
// list or naming them on the command line, as the list takes them.

#include <filesystem>
#include <vector>

namespace tessaly {

// A folder stands for the .doc files right in it (the extension in any letter case), in
// name order; everything else stays as given, for the list to take or refuse. A folder
// without any stays as given too, so the user hears that the list cannot take it.
std::vector<std::filesystem::path> DocumentsIn(const std::vector<std::filesystem::path>& given);

}  // namespace tessaly
