#pragma once
// The text helpers shared by the run, the checks and the statement builders.
// All take and return code page 936 byte strings.

#include <string>
#include <string_view>

namespace tessaly {

// A lead byte of a double-byte code page 936 character.
inline bool IsLeadByte(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  return value >= 0x81 && value <= 0xFE;
}

// A byte that can follow a lead byte in a double-byte code page 936 character.
inline bool IsTrailByte(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  return value >= 0x40 && value <= 0xFE && value != 0x7F;
}

// Byte length of the character that starts at `index`: 2 for a lead byte with a
// byte after it, 1 otherwise (a lone lead byte at the end counts as one character).
inline std::size_t CharLength(std::string_view text, std::size_t index) {
  return IsLeadByte(text[index]) && index + 1 < text.size() ? 2 : 1;
}

// ASCII 32..126 to the full-width forms of the width table.
std::string ToFullWidth(std::string_view text);

// Full-width forms back to ASCII and every run of em dashes to one "-"; the inverse
// of ToFullWidth on printable ASCII.
std::string FromFullWidth(std::string_view text);

// Every single quote doubled.
std::string EscapeQuotes(std::string_view text);

// Whether the whole text is a decimal number: leading blanks, a sign, digits with at
// most one ".", an optional exponent; nothing after it.
bool IsNumber(std::string_view text);

// ASCII letters a..z to A..Z; double-byte characters unchanged.
std::string UpperText(std::string_view text);

// A text cut at the first occurrence of a separator, which belongs to neither part.
struct SplitText {
  std::string_view before;  // all of the text when the separator does not occur
  std::string_view after;   // empty when the separator does not occur
};

// Both parts are views into `text`.
SplitText SplitAtFirst(std::string_view text, std::string_view separator);

}  // namespace tessaly
