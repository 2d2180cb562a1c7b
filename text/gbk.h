#pragma once
// Conversions between code page 936 (GBK), used for all text inside the program,
// and UTF-8, used by the terminal and the file system.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tessaly {

// Strict conversions: nullopt when the input cannot be represented exactly.
std::optional<std::string> GbkToUtf8(std::string_view gbk);
std::optional<std::string> Utf8ToGbk(std::string_view utf8);

// For display: bytes that are not valid code page 936 become U+FFFD.
std::string GbkToUtf8Lossy(std::string_view gbk);

// The file-system path named by a code page 936 path text.
std::filesystem::path GbkPath(std::string_view gbk);

// The code page 936 text of a path; nullopt when code page 936 cannot spell it.
std::optional<std::string> PathToGbk(const std::filesystem::path& path);

// The code page 936 text of a path for messages; characters that code page 936
// cannot spell become "?".
std::string PathText(const std::filesystem::path& path);

// Code page 936 text from a UTF-8 literal in the source; the literal must be representable.
std::string Gbk(std::string_view utf8);

}  // namespace tessaly
