/*
 * Works on code page 936 strings, in which the second byte of a double-byte character can equal an
 * ASCII letter. The width and case conversions therefore step by whole characters, while quote
 * doubling and number parsing go byte by byte. One table, built at compile time, serves both width
 * conversions: indexed by character one way, searched by byte pair the other.
 */
#include "text/text_helpers.h"

#include <array>

#include "text/byte_text.h"

namespace tessaly {
namespace {

// The full-width form of every ASCII character from 32 to 126, as two GBK bytes.
struct FullWidth {
  unsigned char lead;
  unsigned char trail;
};

// The usual form is 0xA3 and the character plus 0x80: 'A' (65) becomes 0xA3 0xC1 at index 33. The
// cases below have their own pairs. No pair may occur twice, or the way back would find only the
// first.
constexpr std::array<FullWidth, 95> MakeWidthTable() {
  std::array<FullWidth, 95> table{};
  for (int ascii = 32; ascii <= 126; ++ascii) {
    FullWidth form{0xA3, static_cast<unsigned char>(ascii + 0x80)};
    switch (ascii) {
      case ' ':
        form = {0xA1, 0xA1};
        break;
      case '"':
        form = {0xA1, 0xB0};
        break;
      case '$':
        form = {0xA1, 0xE7};
        break;
      case '.':
        form = {0xA1, 0xA3};
        break;
      case '~':
        form = {0xA1, 0xAB};
        break;
      default:
        break;
    }
    table[static_cast<std::size_t>(ascii - 32)] = form;
  }
  return table;
}

constexpr auto kWidthTable = MakeWidthTable();
constexpr unsigned char kEmDashLead = 0xA1;
constexpr unsigned char kEmDashTrail = 0xAA;

// The ASCII character whose full-width form is the two bytes, or 0 when none is.
char HalfWidthOf(unsigned char lead, unsigned char trail) {
  for (std::size_t i = 0; i < kWidthTable.size(); ++i) {
    if (kWidthTable[i].lead == lead && kWidthTable[i].trail == trail) return static_cast<char>(32 + i);
  }
  return 0;
}

// The bounds check lets FromFullWidth ask about the position after the last character.
bool IsEmDashAt(std::string_view text, std::size_t index) {
  return index + 1 < text.size() && static_cast<unsigned char>(text[index]) == kEmDashLead &&
         static_cast<unsigned char>(text[index + 1]) == kEmDashTrail;
}

}  // namespace

std::string ToFullWidth(std::string_view text) {
  std::string result;
  result.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = CharLength(text, i);
    const auto byte = static_cast<unsigned char>(text[i]);
    if (length == 1 && byte >= 32 && byte <= 126) {
      const FullWidth form = kWidthTable[byte - 32];
      result += static_cast<char>(form.lead);
      result += static_cast<char>(form.trail);
    } else {
      result.append(text.substr(i, length));
    }
    i += length;
  }
  return result;
}

std::string FromFullWidth(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = CharLength(text, i);
    if (length == 2) {
      if (IsEmDashAt(text, i)) {
        // Only the last dash of a run writes: for 0xA1 0xAA 0xA1 0xAA the first sees another dash
        // behind it and adds nothing, the second adds '-'.
        if (!IsEmDashAt(text, i + 2)) result += '-';
      } else if (const char ascii =
                     HalfWidthOf(static_cast<unsigned char>(text[i]), static_cast<unsigned char>(text[i + 1]))) {
        result += ascii;
      } else {
        result.append(text.substr(i, 2));
      }
    } else {
      result += text[i];
    }
    i += length;
  }
  return result;
}

std::string EscapeQuotes(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (const char byte : text) {
    result += byte;
    // A quote is 0x27, below the lowest trail byte 0x40, so it cannot be half of a double-byte
    // character.
    if (byte == '\'') result += '\'';
  }
  return result;
}

bool IsNumber(std::string_view text) {
  std::size_t i = 0;
  // Gives '\0' past the end, which matches no test below, so the scans stop there without bounds
  // checks of their own.
  const auto at = [&](std::size_t index) { return index < text.size() ? text[index] : '\0'; };
  while (at(i) == ' ') ++i;
  if (at(i) == '+' || at(i) == '-') ++i;
  const std::size_t mantissa_start = i;
  bool seen_point = false;
  while (IsDigit(at(i)) || (at(i) == '.' && !seen_point)) {
    if (at(i) == '.') seen_point = true;
    ++i;
  }
  if (i == mantissa_start) return false;
  if (at(i) == 'E' || at(i) == 'e') {
    ++i;
    if (at(i) == '+' || at(i) == '-') ++i;
    const std::size_t exponent_start = i;
    while (IsDigit(at(i))) ++i;
    if (i == exponent_start) return false;
  }
  // " -1.5E+3" arrives here at its full length of 8; "12 " stops at 2 of 3 and is refused.
  return i == text.size();
}

std::string UpperText(std::string_view text) {
  std::string result(text);
  // Stepping by character keeps a trail byte such as 0x61 from being changed as if it were 'a'.
  for (std::size_t i = 0; i < result.size(); i += CharLength(result, i)) {
    if (result[i] >= 'a' && result[i] <= 'z') result[i] = static_cast<char>(result[i] - 'a' + 'A');
  }
  return result;
}

SplitText SplitAtFirst(std::string_view text, std::string_view separator) {
  const std::size_t found = text.find(separator);
  // The empty second part still points at the end of `text`.
  if (found == std::string_view::npos) return {text, text.substr(text.size())};
  return {text.substr(0, found), text.substr(found + separator.size())};
}

}  // namespace tessaly
