#pragma once
// The core's texts are code page 936; the shells show and write them in UTF-8. Paths go
// between the shells and the core as the file system names them; the window's list
// keeps each document's code page 936 spelling. These are the conversions at that edge,
// the shells' only ones.

#include <filesystem>
#include <string>
#include <string_view>

namespace tessaly {

// UTF-8 to show or write; bytes that are not code page 936 become U+FFFD.
std::string Utf8Text(std::string_view gbk);

// The file-system path a code page 936 spelling names: a document as the window's list keeps it.
std::filesystem::path FileSystemPath(std::string_view gbk);

// Whether code page 936 can spell a path the user chose: the receiving side reads only such.
bool SpelledInCodePage936(const std::filesystem::path& path);

// A path as a message names it: characters code page 936 cannot spell become "?".
std::string PathInMessage(const std::filesystem::path& path);

}  // namespace tessaly
