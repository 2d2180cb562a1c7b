#pragma once
// The core's texts are code page 936; the shells show and write them in UTF-8, and hand
// the core the paths the user chose in code page 936. These are the conversions at that
// edge, the shells' only ones.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tessaly {

// UTF-8 to show or write; bytes that are not code page 936 become U+FFFD.
std::string Utf8Text(std::string_view gbk);

// The file-system path a code page 936 path of the core names: a listed document, an archive.
std::filesystem::path FileSystemPath(std::string_view gbk);

// A path the user chose as the core takes it; nullopt when code page 936 cannot spell it.
std::optional<std::string> ChosenPathText(const std::filesystem::path& path);

// A path as a message names it: characters code page 936 cannot spell become "?".
std::string PathInMessage(const std::filesystem::path& path);

}  // namespace tessaly
