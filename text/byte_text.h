#pragma once
// Byte-wise text tests. Every text is a code page 936 byte string; positions are
// 0-based and, like lengths, count bytes, so these tests do not respect character
// boundaries.

#include <string>
#include <string_view>

namespace tessaly {

inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

inline bool BeginsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Removes every byte of value 32 or less from both ends.
inline std::string Trim(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= 32) ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
  return std::string(text.substr(begin, end - begin));
}

// The first `count` bytes, or the whole text when it is shorter.
inline std::string FirstBytes(std::string_view text, std::size_t count) { return std::string(text.substr(0, count)); }

// The bytes from 0-based `index` to the end; empty from the end on.
inline std::string BytesFrom(std::string_view text, std::size_t index) {
  return index >= text.size() ? std::string() : std::string(text.substr(index));
}

inline bool IsDigit(char byte) { return byte >= '0' && byte <= '9'; }

// Non-empty and made of the digits 0 to 9 only.
inline bool IsAllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char byte : text) {
    if (!IsDigit(byte)) return false;
  }
  return true;
}

}  // namespace tessaly
