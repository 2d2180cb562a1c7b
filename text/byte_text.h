#pragma once
// Byte-wise text tests. Every text is a code page 936 byte string; positions and
// lengths count bytes, so these tests do not respect character boundaries.

#include <string>
#include <string_view>

namespace tessaly {

inline bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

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
inline std::string FirstBytes(std::string_view text, std::size_t count) {
  return std::string(text.substr(0, count));
}

// The bytes from 1-based position `position` to the end; empty past the end.
inline std::string BytesFrom(std::string_view text, std::size_t position) {
  if (position == 0) position = 1;
  return position > text.size() ? std::string() : std::string(text.substr(position - 1));
}

// 1-based position of the first occurrence of `part`, 0 when it does not occur.
inline std::size_t PositionOf(std::string_view text, std::string_view part) {
  const auto found = text.find(part);
  return found == std::string_view::npos ? 0 : found + 1;
}

inline bool IsDigit(char byte) { return byte >= '0' && byte <= '9'; }

}  // namespace tessaly
